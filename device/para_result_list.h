#pragma once
// The results of a parameter-list restore: one entry per parameter, shown in the restore
// result dialog and exported with it.

#include "device/owning_list.h"

#include <string>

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
class TParaResultList : public TOwningList<TParaResultListObj>
{
};
