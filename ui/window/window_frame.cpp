// The frame of the main window: which pages and buttons are shown, the wizard's navigation,
// the entry actions of the pages, the one-second clock and the end page.
#include "ui/window/main_window.h"

#include "device/device_access.h"
#include "platform/clock.h"
#include "ui/shared/accessible_names.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/page_control_lock.h"
#include "ui/pages/parameter_list/parameter_list_page.h"
#include "ui/shared/qt_text.h"

#include <QLabel>

// Reads the three online radio buttons in this order and returns the first one checked; None means
// no online button is checked, which also covers the offline choice.
TStartMode TFormMainPendrix::StartMode() const
{
  if (GetControlChecked("rbStartOnlineSeriell"))
    return TStartMode::Seriell;
  if (GetControlChecked("rbStartOnlineModem"))
    return TStartMode::Modem;
  if (GetControlChecked("rbStartOnlineNetzwerk"))
    return TStartMode::Netzwerk;
  return TStartMode::None;
}

// Every preparation control of the start page and both start buttons are hidden first, then only
// those the chosen mode needs are shown again, so nothing from an earlier mode stays on screen.
// When neither online nor offline is checked, everything stays hidden. AShowEthernetTest shows the
// Ethernet test button whatever the connection boxes say.
void TFormMainPendrix::UpdateControls(bool AShowEthernetTest)
{
  for (const char* Name : {"lStartVorbereitung", "chbStartRS232", "chbStartDevOn", "GBStartSeriell",
                           "chbStartGeraetEthernet", "chbStartPCEthernet", "chbStartGeraetModem", "chbStartPCModem",
                           "GBStartDfueZugang", "btnStartModemKonfig", "BtnStartDevRead", "BtnStartOfflinePara"})
    SetShown(Name, false);

  const TStartMode Mode = StartMode();
  if (Mode != TStartMode::None)
  {
    SetShown("lStartVorbereitung", true);
    if (Mode == TStartMode::Seriell)
    {
      SetShown("chbStartRS232", true);
      SetShown("chbStartDevOn", true);
      SetShown("GBStartSeriell", true);
      // The read button appears only once both preparation boxes of the mode are ticked; the boxes
      // call UpdateControls when toggled, so ticking the second one shows it.
      SetShown("BtnStartDevRead", GetControlChecked("chbStartRS232") && GetControlChecked("chbStartDevOn"));
    }
    else if (Mode == TStartMode::Netzwerk)
    {
      SetShown("chbStartGeraetEthernet", true);
      SetShown("chbStartPCEthernet", true);
      SetShown("GBStartDfueZugang", true);
      // The one label serves both fields: its caption changes with the mode, and NameByLabel ties
      // it to the field that is shown, so the name a screen reader announces matches the caption.
      SetControlText("lStartIPAdresse_Rufnummer", "IP-Adresse");
      NameByLabel("lStartIPAdresse_Rufnummer", "cbStartIPAdresse");
      SetShown("cbStartIPAdresse", true);
      SetShown("lStartPort", true);
      SetShown("eStartPort", true);
      SetShown("cbStartRufnummer", false);
      SetShown("BtnStartDevRead",
               GetControlChecked("chbStartGeraetEthernet") && GetControlChecked("chbStartPCEthernet"));
    }
    else
    {
      SetShown("chbStartGeraetModem", true);
      SetShown("chbStartPCModem", true);
      SetShown("GBStartDfueZugang", true);
      SetShown("btnStartModemKonfig", true);
      SetControlText("lStartIPAdresse_Rufnummer", "Rufnummer");
      NameByLabel("lStartIPAdresse_Rufnummer", "cbStartRufnummer");
      SetShown("cbStartIPAdresse", false);
      SetShown("lStartPort", false);
      SetShown("eStartPort", false);
      SetShown("cbStartRufnummer", true);
      SetShown("BtnStartDevRead", GetControlChecked("chbStartGeraetModem") && GetControlChecked("chbStartPCModem"));
    }

    SetShown("lDSfGTeilnehmer", true);
    SetShown("pDSfGTeilnehmer", true);
    SetControlEnabled("chbParaAenderbare", true);
    SetShown("btnParaOfflineOeffnen", false);
    SetShown("btnParaOfflineSpeichern", false);

    // In network mode the two connection boxes are hidden, and EthernetOk and PCOk below then
    // count them as satisfied.
    const bool NotNetwork = Mode != TStartMode::Netzwerk;
    SetShown("cbEthernetConnected", NotNetwork);
    SetShown("cbPCConnected", NotNetwork);
    SetShown("LBEther", false);

    // Buttons that need a device read; both branches below show or hide the whole list together.
    const char* ReadButtons[] = {"btnParaAendern", "bbtnParaSpeichern", "btnParaBackup",         "btnParaRestore",
                                 "btnParaDatenblatt", "btnFwUpdate", "btnEndeDienstprogramme", "btnEndeDatenblatt"};
    if (DeviceRead())
    {
      SetShown("BtnParaAllg", true);
      SetShown("BtnParaNetz", true);
      SetShown("BtnZeitsynch", true);
      // A hidden box counts as ticked. For example, in serial mode with cbEthernetConnected ticked
      // and cbPCConnected not ticked, PCOk is false and the test button stays as it was, unless
      // AShowEthernetTest turns it on below.
      const bool EthernetOk = GetControlChecked("cbEthernetConnected") || !IsShown("cbEthernetConnected");
      const bool PCOk = GetControlChecked("cbPCConnected") || !IsShown("cbPCConnected");
      if (EthernetOk && PCOk)
        SetShown("BtnTestEthernet", true);
      SetShown("BtnParaNAT", true);
      SetShown("btnNTYAendern", true);
      SetTabVisible("tsDienstprogramme", true);
      for (const char* Name : ReadButtons)
        SetShown(Name, true);
    }
    else
    {
      for (const char* Name : {"BtnParaAllg", "BtnParaNetz", "BtnTestEthernet", "BtnZeitsynch", "BtnParaNAT",
                               "btnNTYAendern"})
        SetShown(Name, false);
      SetTabVisible("tsDienstprogramme", false);
      for (const char* Name : ReadButtons)
        SetShown(Name, false);
    }
    // This runs after both branches, so it overrides either of them.
    if (AShowEthernetTest)
      SetShown("BtnTestEthernet", true);
  }
  else if (GetControlChecked("rbStartOffline"))
  {
    // In offline mode only the parameter list can be edited: every page that needs the device is
    // hidden, and the box for changeable parameters is ticked and then locked, so offline editing
    // is always on.
    SetShown("BtnStartOfflinePara", true);
    for (const char* Sheet : {"tsAllgParameter", "tsNetzwerk_DSfG", "tsZeiteinstellung", "tsNATRouting",
                              "tsNTYMasken", "tsEthernetTest", "tsEnde", "tsDienstprogramme", "tsFwUpdate",
                              "tsMonitor"})
      SetTabVisible(Sheet, false);
    SetShown("lDSfGTeilnehmer", false);
    SetShown("pDSfGTeilnehmer", false);
    SetControlChecked("chbParaAenderbare", true);
    SetControlEnabled("chbParaAenderbare", false);
    SetShown("btnParaAendern", true);
    SetShown("btnParaBackup", false);
    SetShown("btnParaRestore", false);
    SetShown("btnParaDatenblatt", false);
    SetShown("btnParaOfflineOeffnen", true);
    SetShown("btnParaOfflineSpeichern", true);
  }
}

// Looks up both controls by name and hands them to the free function of the same name.
void TFormMainPendrix::NameByLabel(const char* ALabel, const char* AControl)
{
  ::NameByLabel(Control<QLabel>(ALabel), Control<QWidget>(AControl));
}

void TFormMainPendrix::TNChange()
{
  UpdateControls(false);
}

// The page control asks this before a person's page change, and false keeps the current page. The
// only case guarded is leaving the parameter list offline with unsaved changes. Answering yes
// clears the flag, so the next change is not asked again.
bool TFormMainPendrix::PCChanging()
{
  if (GetControlChecked("rbStartOffline") && ActivePageName() == QStringLiteral("tsParameterliste") &&
      FOfflineModified)
  {
    const TMsgResult Answer =
        TDialogService::MessageBox(this, TMsgType::Warnung, TMsgButtons::JaNein,
                                   Txt("Parameter wurden offline geändert ! Änderungen verwerfen ?"));
    if (Answer != TMsgResult::Ja)
      return false;
    FOfflineModified = false;
  }
  return true;
}

void TFormMainPendrix::OnPageChanged(int AIndex)
{
  // A person's change has passed PCChanging before the page changed (the page control asks
  // it); the program's own changes run no entry action.
  if (FInternalPageChange > 0 || AIndex < 0)
    return;
  PCChange();
}

// Runs the entry action of the page now shown. The lock on FPC lasts until the function returns,
// so it covers each device read below. Pages not named here have no entry action.
void TFormMainPendrix::PCChange()
{
  TPageControlLock Lock(FPC);
  const QString Page = ActivePageName();
  const bool Online = StartMode() != TStartMode::None;
  // Online with the device already read, the list is read again and refilled; offline it is
  // cleared. Online without a read, nothing happens.
  if (Page == QStringLiteral("tsParameterliste") && FParameterList)
  {
    if (Online && DeviceRead())
    {
      ReadDeviceData(true, false, false);
      FParameterList->FillParameterListView({}, false);
      FParameterList->ShowDSfGTeilnehmer();
    }
    else if (GetControlChecked("rbStartOffline"))
      FParameterList->ClearParameterListView();
  }
  else if (Page == QStringLiteral("tsNTYMasken"))
  {
    if (DeviceRead() && FDevice)
      ReadNTYPage();
  }
  else if (Page == QStringLiteral("tsNATRouting"))
  {
    if (DeviceRead())
    {
      ReadDeviceData(false, false, false);
      FillNATParameters();
    }
  }
  else if (Page == QStringLiteral("tsZeiteinstellung"))
  {
    if (DeviceRead())
    {
      ReadDeviceData(false, false, false);
      // The listen value is taken only while none is saved yet, so later entries to the page keep
      // the first value read.
      if (FSavedTCPListen.empty() && FDevice)
      {
        std::string Value;
        if (FDevice->GetParameterFromAnswer(Value, FDevice->FParamNr.GPRSTCPListen))
          FSavedTCPListen = Value;
      }
    }
  }
}

// Moves to the first visible page after the current one and calls PCChange itself, because
// SetPageIndex suppresses OnPageChanged. On the last visible page nothing happens.
void TFormMainPendrix::BtnWeiterClick()
{
  for (int Index = FPC->currentIndex() + 1; Index < FPC->count(); ++Index)
  {
    if (!FPC->isTabVisible(Index))
      continue;
    SetPageIndex(Index);
    PCChange();
    return;
  }
}

// An unknown sheet name, or a sheet the page control does not hold, changes nothing. No entry
// action runs, so callers that need one call PCChange themselves.
void TFormMainPendrix::SetActivePage(const char* ASheet)
{
  auto* Sheet = Control<QWidget>(ASheet);
  const int Index = Sheet != nullptr ? FPC->indexOf(Sheet) : -1;
  if (Index >= 0)
    SetPageIndex(Index);
}

// A counter rather than a flag keeps nested internal changes suppressed until the outermost one
// returns; OnPageChanged returns early while it is above zero.
void TFormMainPendrix::SetPageIndex(int AIndex)
{
  ++FInternalPageChange;
  FPC->setCurrentIndex(AIndex);
  --FInternalPageChange;
}

// The counter is held as in SetPageIndex, so a page change that setTabVisible causes runs no entry
// action.
void TFormMainPendrix::SetTabVisible(const char* ASheet, bool AVisible)
{
  auto* Sheet = Control<QWidget>(ASheet);
  const int Index = Sheet != nullptr ? FPC->indexOf(Sheet) : -1;
  if (Index < 0)
    return;
  ++FInternalPageChange;
  FPC->setTabVisible(Index, AVisible);
  --FInternalPageChange;
}

void TFormMainPendrix::TimerTimer()
{
  const TDateTime Now = Clock().Now();
  std::string Text = FormatDateTime("dd/mm/yyyy", Now);
  const TDateTimeFields Fields = DecodeDateTime(Now);
  // The time is added only when the moment is not exactly midnight; at 00:00:00.000 just the date
  // is shown.
  if (Fields.Hour != 0 || Fields.Min != 0 || Fields.Sec != 0 || Fields.MSec != 0)
    Text += ' ' + FormatDateTime("hh:nn:ss", Now);
  SetControlText("pPCZeit", Text);

  std::string Countdown;
  // A deadline of zero or less means no reconnect is pending. A deadline already passed gives
  // negative seconds, and no countdown is shown; 12 seconds left gives "in 12 s".
  if (FReconnectDeadline > 0)
  {
    int32_t Seconds = 0;
    SecondsBetweenDT(Seconds, Now, FReconnectDeadline);
    if (Seconds >= 0)
      Countdown = "in " + std::to_string(Seconds) + " s";
  }
  SetControlText("lFwUpdNeueVerbindung", "Verbindung neu herstellen" + (Countdown.empty() ? "" : " " + Countdown));
  // The step's box keeps its name; a reader finds the countdown in its description.
  auto* Box = Control<QWidget>("cbFwUpdNeueVerbindung");
  // The description is set only when it differs, so an unchanged countdown does not reset it every
  // second.
  if (Box != nullptr && Box->accessibleDescription() != ToQString(Countdown))
    Box->setAccessibleDescription(ToQString(Countdown));
}

// SetActivePage runs no entry action, so PCChange is called to load the list before the data sheet
// is made.
void TFormMainPendrix::btnEndeDatenblattClick()
{
  SetActivePage("tsParameterliste");
  PCChange();
  if (FParameterList)
    FParameterList->btnParaDatenblattClick();
}

void TFormMainPendrix::btnEndeDienstprogrammeClick()
{
  SetActivePage("tsDienstprogramme");
}

// Disconnects first, then returns to the start page and clears all six preparation boxes. Each box
// that unticks runs UpdateControls through its toggled connection, which hides the read button
// again.
void TFormMainPendrix::btnEndeNeueInbetriebnahmeClick()
{
  Disconnect();
  SetActivePage("tsStart");
  for (const char* Name : {"chbStartRS232", "chbStartDevOn", "chbStartGeraetModem", "chbStartPCModem",
                           "chbStartGeraetEthernet", "chbStartPCEthernet"})
    SetControlChecked(Name, false);
}

void TFormMainPendrix::btnEndeSchliessenClick()
{
  close();
}
