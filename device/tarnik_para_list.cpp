/*
 * Sets the fields of one parameter entry, each text cut to its field width, and finds an entry by
 * its parameter number.
 */
#include "device/tarnik_para_list.h"

void TDTarnikDfueParaListObj::SetData(int ANr, const std::string& AWert, int AMaxLen,
                                      const std::string& ABezeichnung, bool AAenderbar,
                                      const std::string& ATyp, const std::string& AAttribut,
                                      const std::string& AListTexte, const std::string& AListWerte)
{
  Nr = ANr;
  // A value longer than WertLen is cut to its first 40 bytes; Nr, MaxLen and Aenderbar are stored
  // unchanged.
  Wert = CutToWidth(AWert, WertLen);
  MaxLen = AMaxLen;
  Bezeichnung = CutToWidth(ABezeichnung, BezeichnungLen);
  Aenderbar = AAenderbar;
  Typ = CutToWidth(ATyp, TypLen);
  Attribut = CutToWidth(AAttribut, AttributLen);
  ListTexte = CutToWidth(AListTexte, ListTexteLen);
  ListWerte = CutToWidth(AListWerte, ListWerteLen);
}

// A linear walk over the owned items in list order, so with duplicate numbers the earliest entry
// wins.
TDTarnikDfueParaListObj* TDTarnikDfueParaList::FindByParaNr(int ANr) const
{
  for (const auto& Item : FItems)
    if (Item->Nr == ANr) return Item.get();
  return nullptr;
}
