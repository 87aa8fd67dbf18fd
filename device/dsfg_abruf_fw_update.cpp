/*
 * Runs the DSfG firmware update for an interactive caller. It reads the device info, reports it
 * through OnGeraeteInfo, builds the firmware file name from the unit's type and runs
 * FirmwareUpdate. OnConfirm asks in a yes/no box whether an older image may still be flashed.
 */
#include "device/abruf.h"

#include "device/window_ops.h"
#include "foundation/error_catalog.h"
#include "foundation/latin1_text.h"

TDSfGAbruf_FwUpdate::TDSfGAbruf_FwUpdate(int32_t ALineNr, TDSfGCommObj* AComm, const TAbrufTimeouts& ATimeouts,
                                         std::string ALogDir, std::string AFwDir, TOnStatus AOnStatus,
                                         TOnGeraeteInfo AOnGeraeteInfo, IWindowOps* AWindow)
  : TDSfGAbruf(ALineNr, AComm, ATimeouts, std::move(ALogDir), std::move(AFwDir)),
    OnGeraeteInfo(std::move(AOnGeraeteInfo)), FWindow(AWindow)
{
  OnStatus = std::move(AOnStatus);
  OnConfirm = [this] { return ConfirmOlderFirmware(); };
}

bool TDSfGAbruf_FwUpdate::ConfirmOlderFirmware()
{
  // Without a window there is no one to ask, so the answer counts as no.
  return FWindow &&
         FWindow->MessageBox(TMsgType::Warnung, TMsgButtons::JaNein,
                             Latin1("Firmware-Updatedatei enthält ältere Version als Gerät. Trotzdem updaten ?")) ==
           TMsgResult::Ja;
}

bool TDSfGAbruf_FwUpdate::DoFirmwareUpdate(const std::string& ASaveFile, TFwUpdateInfoData& AResult)
{
  AResult = TFwUpdateInfoData{};
  // Error and line state from an earlier run are cleared, so any failure reported now belongs to
  // this run.
  SetFehler(0, 0);
  FLineGone = false;
  // The new-numbered factory data are read first, then the device info, whose type names the file.
  if (!ReadFabrikationsdaten(true) || !ReadGeraeteInfo()) return false;
  if (OnGeraeteInfo) OnGeraeteInfo(GeraeteInfo.GeraeteTyp, GeraeteInfo.Version, GeraeteInfo.BuildDate);
  // The unit's type becomes part of a file name: only digits may.
  const std::string FileName = GetFirmwareFileName("W", GeraeteInfo.GeraeteTyp, FFwDir);
  if (FileName.empty())
    return Fail(Latin1("Firmware-Binärdatendatei prüfen"), FwUpdErrorGroup, FwUpdError::DeviceTypeInvalid);
  return FirmwareUpdate(FileName, ASaveFile, AResult);
}
