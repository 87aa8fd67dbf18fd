#pragma once
// The results of a parameter-list restore: one entry per parameter, shown in the restore
// result dialog and exported with it.

#include <memory>
#include <string>
#include <vector>

class TParaResultListObj
{
public:
  // Status values.
  static constexpr int StatusWritten = 0;
  static constexpr int StatusWriteFailed = 1;
  static constexpr int StatusNotInFile = 2;

  void SetData(int ANr, const std::string& AWertAlt, const std::string& AWertNeu,
               const std::string& ABezeichnung, int AStatus);

  int Nr = 0;
  std::string WertAlt; // value in the unit before the restore
  std::string WertNeu; // value from the file
  std::string Bezeichnung;
  int Status = 0;
};

// Owns its items.
class TParaResultList
{
public:
  virtual ~TParaResultList() = default;
  virtual void Clear();
  virtual void DeleteAndFree(int Index); // out-of-range index: nothing happens

  TParaResultListObj* Add(std::unique_ptr<TParaResultListObj> AItem);
  int Count() const { return static_cast<int>(FItems.size()); }
  TParaResultListObj* Items(int Index) const; // out of range: none

private:
  std::vector<std::unique_ptr<TParaResultListObj>> FItems;
};
