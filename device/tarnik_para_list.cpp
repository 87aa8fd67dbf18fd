#include "device/tarnik_para_list.h"

void TDTarnikDfueParaListObj::SetData(int ANr, const std::string& AWert, int AMaxLen,
                                      const std::string& ABezeichnung, bool AAenderbar,
                                      const std::string& ATyp, const std::string& AAttribut,
                                      const std::string& AListTexte, const std::string& AListWerte)
{
  Nr = ANr;
  Wert = CutToWidth(AWert, WertLen);
  MaxLen = AMaxLen;
  Bezeichnung = CutToWidth(ABezeichnung, BezeichnungLen);
  Aenderbar = AAenderbar;
  Typ = CutToWidth(ATyp, TypLen);
  Attribut = CutToWidth(AAttribut, AttributLen);
  ListTexte = CutToWidth(AListTexte, ListTexteLen);
  ListWerte = CutToWidth(AListWerte, ListWerteLen);
}

void TDTarnikDfueParaList::Clear() { FItems.clear(); }

void TDTarnikDfueParaList::DeleteAndFree(int Index)
{
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
}

TDTarnikDfueParaListObj* TDTarnikDfueParaList::FindByParaNr(int ANr) const
{
  for (const auto& Item : FItems)
    if (Item->Nr == ANr) return Item.get();
  return nullptr;
}

TDTarnikDfueParaListObj* TDTarnikDfueParaList::Add(std::unique_ptr<TDTarnikDfueParaListObj> AItem)
{
  if (!AItem) return nullptr;
  FItems.push_back(std::move(AItem));
  return FItems.back().get();
}

TDTarnikDfueParaListObj* TDTarnikDfueParaList::Items(int Index) const
{
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
}
