#include "device/parameter_list_restore.h"

#include "device/device_access.h"

#include <cstdio>

namespace {

// The clock's time and date: the unit keeps them itself; an old file must never set them back.
bool IsClockParameter(int ANr) { return ANr == 1 || ANr == 2; }

} // namespace

std::string ParaNrText(int ANr)
{
  char Buffer[16];
  std::snprintf(Buffer, sizeof(Buffer), "%.3d", ANr);
  return Buffer;
}

bool RestoreParameterDifferences(TDeviceAccess& ADevice, const TDTarnikDfueParaList& AUnit,
                                 const TDTarnikDfueParaList& AFile, TParaResultList& AResults)
{
  bool LineLost = false;
  for (int I = 0; I < AUnit.Count(); ++I) {
    const TDTarnikDfueParaListObj* Unit = AUnit.Items(I);
    if (!Unit->Aenderbar || IsClockParameter(Unit->Nr)) continue;
    const TDTarnikDfueParaListObj* File = AFile.FindByParaNr(Unit->Nr);
    if (File && File->Wert == Unit->Wert) continue;
    auto Entry = std::make_unique<TParaResultListObj>();
    Entry->SetData(Unit->Nr, Unit->Wert, std::string(), Unit->Bezeichnung, TParaResultListObj::StatusNotInFile);
    if (File && !LineLost) {
      std::string Value = File->Wert;
      int ErrCode = 0;
      if (ADevice.WriteParameter(ParaNrText(Unit->Nr), Value, ErrCode)) {
        Entry->WertNeu = File->Wert;
        Entry->Status = TParaResultListObj::StatusWritten;
      } else {
        Entry->Status = TParaResultListObj::StatusWriteFailed;
      }
      // The sender has reported the loss once; the rest is not tried over the dead line.
      LineLost = ADevice.FLineGone;
    }
    AResults.Add(std::move(Entry));
  }
  return !LineLost;
}
