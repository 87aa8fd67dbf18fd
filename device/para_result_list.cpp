#include "device/para_result_list.h"

void TParaResultListObj::SetData(int ANr, const std::string& AWertAlt, const std::string& AWertNeu,
                                 const std::string& ABezeichnung, int AStatus)
{
  Nr = ANr;
  WertAlt = AWertAlt;
  WertNeu = AWertNeu;
  Bezeichnung = ABezeichnung;
  Status = AStatus;
}

void TParaResultList::Clear() { FItems.clear(); }

void TParaResultList::DeleteAndFree(int Index)
{
  if (Index < 0 || Index >= Count()) return;
  FItems.erase(FItems.begin() + Index);
}

TParaResultListObj* TParaResultList::Add(std::unique_ptr<TParaResultListObj> AItem)
{
  if (!AItem) return nullptr;
  FItems.push_back(std::move(AItem));
  return FItems.back().get();
}

TParaResultListObj* TParaResultList::Items(int Index) const
{
  if (Index < 0 || Index >= Count()) return nullptr;
  return FItems[static_cast<size_t>(Index)].get();
}
