#pragma once
// One parameter of the unit as the parameter list shows it, and the owning list of them.
// Filled from a parameter telegram (parameter_telegram.h) completed by the definitions of
// DDfuPara.dat. Texts are bytes; each is cut to its field's width when set.

#include "device/owning_list.h"

#include <cstddef>
#include <string>

class TDTarnikDfueParaListObj
{
public:
  // Field widths, as the unit and the list view expect them.
  static constexpr size_t WertLen = 40;
  static constexpr size_t BezeichnungLen = 100;
  static constexpr size_t TypLen = 1;
  static constexpr size_t AttributLen = 5;
  static constexpr size_t ListTexteLen = 100;
  static constexpr size_t ListWerteLen = 100;

  // Arguments in field order; every text is cut to its width.
  void SetData(int ANr, const std::string& AWert, int AMaxLen, const std::string& ABezeichnung,
               bool AAenderbar, const std::string& ATyp, const std::string& AAttribut,
               const std::string& AListTexte, const std::string& AListWerte);

  int Nr = 0;
  std::string Wert;
  int MaxLen = 0;
  std::string Bezeichnung;
  bool Aenderbar = false;
  std::string Typ;
  std::string Attribut;
  std::string ListTexte; // display texts of a list parameter, ';'-separated
  std::string ListWerte; // their values, ';'-separated
};

// Owns its items: Clear and DeleteAndFree free them.
class TDTarnikDfueParaList : public TOwningList<TDTarnikDfueParaListObj>
{
public:
  // The first item with that number, or none.
  TDTarnikDfueParaListObj* FindByParaNr(int ANr) const;
};

// Cuts a byte text to at most ALen bytes.
inline std::string CutToWidth(const std::string& AText, size_t ALen)
{
  return AText.substr(0, ALen);
}
