// The time tab: the ways of setting the unit's clock (PC time, typed time, IP time server,
// time-server call) and the row shown for the chosen one, the synchronisation run of its
// button and the three time parameters.
#include "ui/window/main_window.h"

#include "device/device_access.h"
#include "device/time_sync.h"
#include "foundation/date_time_text.h"
#include "foundation/latin1_text.h"
#include "platform/clock.h"
#include "ui/shared/field_formats.h"
#include "ui/shared/field_writer.h"

#include <QAbstractButton>

namespace
{
// One way of synchronising: its radio button and its result row.
struct TTimeWay
{
  const char* Radio;
  const char* ResultBox;
  const char* ResultPanel;
};

constexpr TTimeWay WayPC{"rbZeitSynchPC", "cbpc", "pZeitSynchPCResult"};
constexpr TTimeWay WayTyped{"rbZeitSynchGeraet", "cbGer", "pZeitSynchGeraetResult"};
constexpr TTimeWay WayIP{"rbZeitSynchIP", "cbip", "pZeitSynchIPResult"};
constexpr TTimeWay WayCall{"rbZeitSynchAnruf", "cbAnruf", "pZeitSynchAnrufResult"};
constexpr const TTimeWay* Ways[] = {&WayPC, &WayTyped, &WayIP, &WayCall};

// The fields of the tab the run writes, in the colour they start from.
constexpr const char* WrittenFields[] = {"eIPTimeZeitSynch", "ePortTimeZeitSynch", "eRufNrTimeZeitSynch",
                                         "EGMTDiff",         "eZyklusTime",        "eRasterGP"};

const TTimeWay& SelectedWay(const IWindowOps& AWindow)
{
  for (const TTimeWay* Way : Ways)
    if (AWindow.GetControlChecked(Way->Radio))
      return *Way;
  return WayPC;
}

// One field written the write-button way; the time tab's fields start from clWindow.
bool WriteField(TDeviceAccess& ADevice, IWindowOps& AWindow, const char* AControl, const std::string& ANr,
                TFieldWrite::TFormat AFormat, uint32_t APauseMs)
{
  TFieldWrite Field(AControl, ANr, std::move(AFormat));
  Field.Before = TControlColor::clWindow;
  return WriteFields(ADevice, AWindow, {Field}, APauseMs);
}

// The GPRS unit's TCP-listen mode before a time-server way: a failed write is shown and the
// run goes on; False only when the line is lost (the sender has reported it).
bool WriteTcpListen(TDeviceAccess& ADevice, IWindowOps& AWindow, std::string AValue)
{
  int ErrCode = 0;
  const bool Confirmed = ADevice.WriteParameter(ADevice.FParamNr.GPRSTCPListen, AValue, ErrCode);
  if (ADevice.FLineGone)
    return false;
  if (!Confirmed)
  {
    AWindow.SetHourglass(false);
    AWindow.MessageBox(TMsgType::Fehler, TMsgButtons::Ok, "Fehler beim Setzen des Parameters \"TCP-Listen\"");
    AWindow.SetHourglass(true);
  }
  return true;
}

// How the synchronisation part of a run ended.
struct TSyncRun
{
  bool Ok = false;
  bool Stop = false; // the handler ends here: a lost line (reported) or an unreadable typed time
  bool ShowResult = true;
};

// PC time or typed time: the date and time written from one reading.
TSyncRun SyncFromTime(TDeviceAccess& ADevice, IWindowOps& AWindow, bool ATyped)
{
  TSyncRun Run;
  TDateTime Time = 0;
  if (ATyped)
  {
    AWindow.AddMonitorLine(Latin1(" - Starte Zeitsynchronisation mit Geräte-Zeit"));
    const std::string Text = AWindow.GetControlText("EDevZeitInfo");
    if (!TryDisplayStrToDateTime(Text, Time))
    {
      AWindow.SetHourglass(false);
      AWindow.MessageBox(TMsgType::Fehler, TMsgButtons::Ok, InvalidDateTimeMessage(Text));
      Run.Stop = true;
      Run.ShowResult = false;
      return Run;
    }
  }
  else
  {
    AWindow.AddMonitorLine(" - Starte Zeitsynchronisation mit PC-Zeit");
    Time = Clock().Now();
  }
  const TTimeSyncOutcome Out = WriteDeviceDateTime(ADevice, AWindow, Time);
  Run.Ok = Out.Ok;
  Run.Stop = Out.LineLost;
  Run.ShowResult = !Out.LineLost;
  return Run;
}

// IP time server or time-server call: the way's fields, then the unit's own synchronisation.
TSyncRun SyncByServer(TDeviceAccess& ADevice, IWindowOps& AWindow, const std::string& ASavedTCPListen, bool AIP,
                      bool ADeferred)
{
  TSyncRun Run;
  // Until the way's writes went through: a lost line ends the handler without a result.
  Run.Stop = true;
  Run.ShowResult = false;
  const bool GprsNewer = AWindow.GetControlVisible("gbGPRS") && !ADevice.FOldGeneration;
  if (AIP)
  {
    AWindow.AddMonitorLine(Latin1(" - Starte Zeitsynchronisation über IP-Server"));
    if (GprsNewer && !WriteTcpListen(ADevice, AWindow, TcpListenValueForIpWay(ASavedTCPListen)))
      return Run;
    if (!WriteField(ADevice, AWindow, "eIPTimeZeitSynch", ADevice.FParamNr.IPTim, {}, FieldPauseMs))
      return Run;
    if (AWindow.GetControlVisible("ePortTimeZeitSynch") &&
        !WriteField(ADevice, AWindow, "ePortTimeZeitSynch", ADevice.FParamNr.NTPPort,
                    [](const std::string& AText) { return PortValue(AText, 5); }, FieldPauseMs))
      return Run;
  }
  else
  {
    AWindow.AddMonitorLine(Latin1(" - Starte Zeitsynchronisation über Server-Anruf"));
    if (GprsNewer && !WriteTcpListen(ADevice, AWindow, "+00000"))
      return Run;
    if (!WriteField(ADevice, AWindow, "eRufNrTimeZeitSynch", ADevice.FParamNr.RufNrZeitserver, {}, FieldPauseMs))
      return Run;
  }
  const TTimeSyncOutcome Out = ADevice.FOldGeneration ? StartTimeSyncOldGeneration(ADevice, AWindow, ADeferred)
                                                      : StartTimeSyncNewGeneration(ADevice, ADeferred);
  Run.Ok = Out.Ok && !Out.LineLost;
  // A deferred call is announced only when the unit confirmed it; otherwise its row shows the
  // failure. A line lost while polling still shows the failed result, then the run ends.
  Run.ShowResult = !ADeferred || !Run.Ok;
  Run.Stop = Out.LineLost;
  return Run;
}

void ShowResult(IWindowOps& AWindow, const TTimeWay& AWay, bool AOk)
{
  AWindow.SetControlChecked(AWay.ResultBox, AOk);
  AWindow.SetControlText(AWay.ResultPanel, AOk ? "OK" : "Fehler");
  AWindow.SetControlColor(AWay.ResultPanel, AOk ? TControlColor::clLime : TControlColor::clRed);
}

void ResetResults(IWindowOps& AWindow)
{
  for (const TTimeWay* Way : Ways)
  {
    AWindow.SetControlChecked(Way->ResultBox, false);
    AWindow.SetControlText(Way->ResultPanel, "");
    AWindow.SetControlColor(Way->ResultPanel, TControlColor::clBtnFace);
  }
  for (const char* Field : WrittenFields)
    AWindow.SetControlColor(Field, TControlColor::clWindow);
}

// The three time parameters, written whether or not the clock was synchronised. False when
// the line was lost.
bool WriteTimeParameters(TDeviceAccess& ADevice, IWindowOps& AWindow)
{
  const TParamNrMap& Nr = ADevice.FParamNr;
  return WriteField(ADevice, AWindow, "EGMTDiff", Nr.GMTDiff, {}, FieldPauseMs) &&
         WriteField(ADevice, AWindow, "eZyklusTime", Nr.ZSZyklus, {}, FieldPauseMs) &&
         WriteField(ADevice, AWindow, "eRasterGP", Nr.DSfGGPRaster, {}, 0);
}
} // namespace

void TFormMainPendrix::ConnectTimePage()
{
  if (auto* Box = Control<QAbstractButton>("chbZeitSync"))
    connect(Box, &QAbstractButton::clicked, this, &TFormMainPendrix::chbZeitSyncClick);
  if (auto* Button = Control<QAbstractButton>("BtnZeitsynch"))
    connect(Button, &QAbstractButton::clicked, this, &TFormMainPendrix::BtnZeitsynchClick);
}

void TFormMainPendrix::rbZeitSyncClick()
{
  SetShown("pZeitSynchPC", GetControlChecked("rbZeitSynchPC"));
  SetShown("pZeitSynchGeraet", GetControlChecked("rbZeitSynchGeraet"));
  SetShown("pZeitSynchIP", GetControlChecked("rbZeitSynchIP"));
  SetShown("pZeitSynchAnruf", GetControlChecked("rbZeitSynchAnruf"));
  SetShown("LBEther", GetControlChecked("rbZeitSynchIP") && GetControlTag("LBEther") == 1);
}

void TFormMainPendrix::chbZeitSyncClick()
{
  const bool On = GetControlChecked("chbZeitSync");
  SetControlEnabled("rbZeitSynchPC", On);
  SetControlEnabled("rbZeitSynchGeraet", On);
  SetControlEnabled("rbZeitSynchIP", On && GetControlTag("rbZeitSynchIP") == 1);
  SetControlEnabled("rbZeitSynchAnruf", On && GetControlTag("rbZeitSynchAnruf") == 1);
  SetControlText("BtnZeitsynch", Latin1(On ? "Zeit synchronisieren" : "Gerät parametrieren"));
}

void TFormMainPendrix::BtnZeitsynchClick()
{
  if (!FDevice)
    return;
  TDeviceAccess& Device = *FDevice;
  TWriteScope Scope(FPC, *this);
  ResetResults(*this);
  const bool Sync = GetControlChecked("chbZeitSync");
  const TTimeWay& Way = SelectedWay(*this);
  const bool Deferred = Sync && &Way == &WayCall && GetControlChecked("rbStartOnlineModem");

  TSyncRun Run;
  if (!Sync)
  {
    AddMonitorLine(" - Zeiteinstellung: Parametrierung");
    Run.ShowResult = false;
  }
  else if (&Way == &WayPC || &Way == &WayTyped)
    Run = SyncFromTime(Device, *this, &Way == &WayTyped);
  else
    Run = SyncByServer(Device, *this, FSavedTCPListen, &Way == &WayIP, Deferred);

  if (Run.ShowResult)
    ShowResult(*this, Way, Run.Ok);
  if (Run.Stop || !WriteTimeParameters(Device, *this))
    return;
  ReadDeviceData(false, false, false);
  SetHourglass(false);
  if (Deferred && Run.Ok &&
      MessageBox(TMsgType::Bestaetigung, TMsgButtons::JaNein,
                 Latin1("Der Zeitserver-Anruf wurde im Gerät aktiviert und erfolgt nach Beenden der momentan "
                        "bestehenden Modem-Verbindung.\r\rModem-Verbindung jetzt beenden ?")) == TMsgResult::Ja)
  {
    Disconnect();
    UpdateControls(false);
  }
}
