#pragma once
// The plain parameter list the firmware update's backup and restore work with: number,
// value and name as texts, filled from a parameter telegram of type 'a' or 'b'.

#include "device/owning_list.h"

#include <map>
#include <string>
#include <utility>

class TDfueParaListObj
{
public:
  static constexpr size_t KeyLen = 3;
  static constexpr size_t NrLen = 4;
  static constexpr size_t WertLen = 40;
  static constexpr size_t BezeichnungLen = 40;

  // Each text is cut to its width.
  void SetData(const std::string& AKey, const std::string& ANr, const std::string& AWert,
               const std::string& ABezeichnung);

  std::string Key; // always empty in this program
  std::string Nr;
  std::string Wert;
  std::string Bezeichnung;
};

class TDfueParaList : public TOwningList<TDfueParaListObj>
{
public:
  // Walks the telegram from its 3rd character (after STX and the type letter); every record
  // ended by US or ETX gives its number (field 1), name (field 2) and value (field 5).
  // Records without a number are ignored; a repeated number updates the first entry's value.
  void LoadFromAntwort(const std::string& AAntwort, const std::string& AKey);
  // First item whose key and number equal the texts given; none otherwise.
  TDfueParaListObj* FindPara(const std::string& AKey, const std::string& ANr) const;
  // Updates the value of an existing item or appends a new one.
  void SetPara(const std::string& AKey, const std::string& ANr, const std::string& AWert,
               const std::string& ABezeichnung);

  void Clear() override;
  void DeleteAndFree(int Index) override;

private:
  // (key, number) -> first item with them, so a long telegram is loaded and compared in
  // linear time. Rebuilt whenever the items changed behind its back.
  const std::map<std::pair<std::string, std::string>, TDfueParaListObj*>& Index() const;
  mutable std::map<std::pair<std::string, std::string>, TDfueParaListObj*> FIndex;
  mutable int FIndexed = 0;
};
