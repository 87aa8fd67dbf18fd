#pragma once
// One parameter of the unit as the parameter list shows it, and the owning list of them.
// Filled from a parameter telegram (parameter_telegram.h) completed by the definitions of
// DDfuPara.dat. Texts are bytes; each is cut to its field's width when set.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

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
class TDTarnikDfueParaList
{
public:
  virtual ~TDTarnikDfueParaList() = default;
  virtual void Clear();
  virtual void DeleteAndFree(int Index); // out-of-range index: nothing happens
  TDTarnikDfueParaListObj* FindByParaNr(int ANr) const;

  // Takes ownership; returns the item.
  TDTarnikDfueParaListObj* Add(std::unique_ptr<TDTarnikDfueParaListObj> AItem);
  int Count() const { return static_cast<int>(FItems.size()); }
  // Out-of-range index gives none.
  TDTarnikDfueParaListObj* Items(int Index) const;

private:
  std::vector<std::unique_ptr<TDTarnikDfueParaListObj>> FItems;
};

// Cuts a byte text to at most ALen bytes.
inline std::string CutToWidth(const std::string& AText, size_t ALen)
{
  return AText.size() <= ALen ? AText : AText.substr(0, ALen);
}
