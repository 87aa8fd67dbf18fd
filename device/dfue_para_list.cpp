/*
 * Holds a unit's parameters as texts cut to fixed widths, found by key and number. LoadFromAntwort
 * splits a telegram into records and hands each one to SetPara. SetPara looks the pair up through
 * FindPara and either updates the value or appends an item. FindPara reads a map that is built
 * lazily and that Clear and DeleteAndFree throw away.
 */
#include "device/dfue_para_list.h"

#include "device/tarnik_para_list.h"
#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "platform/event_processing.h"

void TDfueParaListObj::SetData(const std::string& AKey, const std::string& ANr,
                               const std::string& AWert, const std::string& ABezeichnung)
{
  Key = CutToWidth(AKey, KeyLen);
  Nr = CutToWidth(ANr, NrLen);
  Wert = CutToWidth(AWert, WertLen);
  Bezeichnung = CutToWidth(ABezeichnung, BezeichnungLen);
}

void TDfueParaList::LoadFromAntwort(const std::string& AAntwort, const std::string& AKey)
{
  std::string Record;
  TEventPacer Events;
  for (size_t I = 2; I < AAntwort.size(); ++I) {
    const char C = AAntwort[I];
    if (C != US && C != ETX) {
      Record += C;
      continue;
    }
    // Fields at RS: 1 number, 2 name, 5 value.
    const std::string Nr = ExtractString(Record, RS, RS, -1);
    if (!Nr.empty()) SetPara(AKey, Nr, ExtractString(Record, RS, RS, 3), ExtractString(Record, RS, RS, 0));
    Record.clear();
    Events.Poll();
  }
}

TDfueParaListObj* TDfueParaList::FindPara(const std::string& AKey, const std::string& ANr) const
{
  const auto& Found = Index();
  const auto It = Found.find({AKey, ANr});
  return It == Found.end() ? nullptr : It->second;
}

const std::map<std::pair<std::string, std::string>, TDfueParaListObj*>& TDfueParaList::Index() const
{
  // Items appended since the last look are added; the first of a pair stays.
  for (; FIndexed < Count(); ++FIndexed) {
    TDfueParaListObj* Item = FItems[static_cast<size_t>(FIndexed)].get();
    FIndex.emplace(std::make_pair(Item->Key, Item->Nr), Item);
  }
  return FIndex;
}

void TDfueParaList::Clear()
{
  TOwningList::Clear();
  // Items may have been freed or moved, so the whole index is dropped and rebuilt from item 0 on
  // the next lookup.
  FIndex.clear();
  FIndexed = 0;
}

void TDfueParaList::DeleteAndFree(int Index)
{
  TOwningList::DeleteAndFree(Index);
  FIndex.clear();
  FIndexed = 0;
}

void TDfueParaList::SetPara(const std::string& AKey, const std::string& ANr, const std::string& AWert,
                            const std::string& ABezeichnung)
{
  // The stored texts are cut to width, so the lookup cuts as well: an over-long number still finds
  // its item instead of adding a second one. Only the value changes; the first entry's name stays.
  if (TDfueParaListObj* Item = FindPara(CutToWidth(AKey, TDfueParaListObj::KeyLen),
                                        CutToWidth(ANr, TDfueParaListObj::NrLen))) {
    Item->Wert = CutToWidth(AWert, TDfueParaListObj::WertLen);
    return;
  }
  auto Item = std::make_unique<TDfueParaListObj>();
  Item->SetData(AKey, ANr, AWert, ABezeichnung);
  Add(std::move(Item));
}
