// Which Start-tab controls, buttons and pages are shown by way, confirmation boxes and the
// device-read flag.
#include "tests/ui/support/window_fixture.h"
#include <QTabBar>
#include "tests/support/virtual_clock.h"
#include "tests/support/scripted_transport.h"

namespace
{
// One row of the visibility table. It names the mode's radio button, the states of that mode's two
// confirmation boxes and the device-read flag, and lists controls that must be shown or hidden
// afterwards. The hidden list need not be complete; a row checks only the names it gives.
struct TVisibilityCase
{
  const char* Mode;
  bool Box1;
  bool Box2;
  bool DeviceRead;
  std::vector<const char*> Shown;
  std::vector<const char*> Hidden;
};

// Row order must match ModeIndex: 0 serial, 1 modem, 2 network. Box1 of a case goes to the first
// box of the row, Box2 to the second.
const char* const ModeBoxes[][2] = {
    {"chbStartRS232", "chbStartDevOn"},
    {"chbStartGeraetModem", "chbStartPCModem"},
    {"chbStartGeraetEthernet", "chbStartPCEthernet"},
};

// Every name that is neither the serial nor the modem button falls to 2. For example,
// "rbStartOnlineNetzwerk" gives 2, so the Ethernet pair of boxes is set. A mistyped mode name
// would also land there without complaint.
int ModeIndex(const std::string& AMode)
{
  if (AMode == "rbStartOnlineSeriell")
    return 0;
  if (AMode == "rbStartOnlineModem")
    return 1;
  return 2;
}

// In the table these are hidden whenever the device-read flag is false, and shown when it is true.
// They show in serial mode with both boxes ticked and in modem mode with only the first box
// ticked. The list includes the service page tsDienstprogramme as well as buttons.
const std::vector<const char*> ReadButtons = {
    "BtnParaAllg",   "BtnParaNetz",     "BtnZeitsynch",      "BtnParaNAT",  "btnNTYAendern",
    "btnParaAendern", "bbtnParaSpeichern", "btnParaBackup",  "btnParaRestore", "btnParaDatenblatt",
    "btnFwUpdate",   "btnEndeDienstprogramme", "btnEndeDatenblatt", "tsDienstprogramme"};
} // namespace

TEST_F(WindowTest, VisibilityByModeBoxesAndDeviceRead)
{
  // Controls expected in serial mode with nothing ticked; the Not lists hold the other modes'
  // controls that must stay hidden.
  const std::vector<const char*> Serial = {"lStartVorbereitung", "chbStartRS232", "chbStartDevOn", "GBStartSeriell"};
  const std::vector<const char*> NotSerial = {"chbStartGeraetModem", "chbStartPCModem", "chbStartGeraetEthernet",
                                              "chbStartPCEthernet", "GBStartDfueZugang", "btnStartModemKonfig",
                                              "BtnStartOfflinePara"};
  const std::vector<const char*> Modem = {"lStartVorbereitung", "chbStartGeraetModem", "chbStartPCModem",
                                          "GBStartDfueZugang", "btnStartModemKonfig", "cbStartRufnummer"};
  const std::vector<const char*> NotModem = {"chbStartRS232", "GBStartSeriell", "cbStartIPAdresse", "lStartPort",
                                             "eStartPort", "chbStartGeraetEthernet"};
  const std::vector<const char*> Network = {"lStartVorbereitung", "chbStartGeraetEthernet", "chbStartPCEthernet",
                                            "GBStartDfueZugang", "cbStartIPAdresse", "lStartPort", "eStartPort"};
  const std::vector<const char*> NotNetwork = {"chbStartRS232", "GBStartSeriell", "btnStartModemKonfig",
                                               "cbStartRufnummer", "cbEthernetConnected", "cbPCConnected"};
  // Across the rows, ticking one box alone never shows BtnStartDevRead. Ticking both without a
  // read shows it, and once the device is read it is hidden again.
  const TVisibilityCase Cases[] = {
      {"rbStartOnlineSeriell", false, false, false, Serial, NotSerial},
      {"rbStartOnlineSeriell", true, false, false, Serial, {"BtnStartDevRead"}},
      {"rbStartOnlineSeriell", false, true, false, Serial, {"BtnStartDevRead"}},
      {"rbStartOnlineSeriell", true, true, false, {"BtnStartDevRead", "cbEthernetConnected", "cbPCConnected"},
       ReadButtons},
      {"rbStartOnlineSeriell", true, true, true, ReadButtons, {"BtnTestEthernet", "LBEther"}},
      {"rbStartOnlineModem", false, false, false, Modem, NotModem},
      {"rbStartOnlineModem", true, false, true, ReadButtons, {"BtnStartDevRead"}},
      {"rbStartOnlineModem", true, true, false, {"BtnStartDevRead"}, ReadButtons},
      {"rbStartOnlineNetzwerk", false, false, false, Network, NotNetwork},
      {"rbStartOnlineNetzwerk", true, true, false, {"BtnStartDevRead"}, ReadButtons},
      // Both Ethernet boxes of the test page are hidden in network mode: the test button shows.
      {"rbStartOnlineNetzwerk", false, true, true, {"BtnTestEthernet", "tsDienstprogramme"}, {"BtnStartDevRead"}},
  };
  for (const TVisibilityCase& Case : Cases)
  {
    // Labels a failing row, for example "rbStartOnlineModem box1 read", since several rows share a
    // mode.
    SCOPED_TRACE(std::string(Case.Mode) + (Case.Box1 ? " box1" : "") + (Case.Box2 ? " box2" : "") +
                 (Case.DeviceRead ? " read" : ""));
    // Each row starts from a freshly opened window, so nothing ticked by an earlier row carries
    // over.
    Open();
    Window->SetControlChecked(Case.Mode, true);
    // The flag is written straight into the device object before the boxes are set, so any refresh
    // that ticking the boxes causes sees the new value.
    Window->FDevice->FDeviceRead = Case.DeviceRead;
    const int Mode = ModeIndex(Case.Mode);
    Window->SetControlChecked(ModeBoxes[Mode][0], Case.Box1);
    Window->SetControlChecked(ModeBoxes[Mode][1], Case.Box2);
    for (const char* Name : Case.Shown)
      EXPECT_TRUE(Window->IsShown(Name)) << Name;
    for (const char* Name : Case.Hidden)
      EXPECT_FALSE(Window->IsShown(Name)) << Name;
  }
}

// One label serves both the phone number and the IP address; only its caption changes with the
// mode.
TEST_F(WindowTest, LabelOfTheAddressFollowsTheMode)
{
  Open();
  Window->SetControlChecked("rbStartOnlineModem", true);
  EXPECT_EQ(Text("lStartIPAdresse_Rufnummer"), "Rufnummer");
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  EXPECT_EQ(Text("lStartIPAdresse_Rufnummer"), "IP-Adresse");
}

TEST_F(WindowTest, EthernetTestButtonNeedsBothConfirmationsOffTheNetworkMode)
{
  Open({"S", "3"});
  Window->FDevice->FDeviceRead = true;
  // With the device read but neither Ethernet confirmation ticked, the test button stays hidden.
  Window->UpdateControls(false);
  EXPECT_FALSE(Window->IsShown("BtnTestEthernet"));
  Window->SetControlChecked("cbEthernetConnected", true);
  Window->SetControlChecked("cbPCConnected", true);
  Window->UpdateControls(false);
  EXPECT_TRUE(Window->IsShown("BtnTestEthernet"));
  // Unticking afterwards leaves the button as it was; only a missing read hides it.
  Window->SetControlChecked("cbPCConnected", false);
  Window->UpdateControls(false);
  EXPECT_TRUE(Window->IsShown("BtnTestEthernet"));
  // The read flag is cleared, yet a refresh with true still leaves the button shown.
  Window->FDevice->FDeviceRead = false;
  Window->UpdateControls(true);
  EXPECT_TRUE(Window->IsShown("BtnTestEthernet")) << "asked for explicitly";
}

TEST_F(WindowTest, StartShowsEveryTabButTheServicePage)
{
  Open();
  for (const char* Sheet : {"tsStart", "tsAllgParameter", "tsNetzwerk_DSfG", "tsZeiteinstellung", "tsNATRouting",
                            "tsNTYMasken", "tsEthernetTest", "tsEnde", "tsParameterliste", "tsFwUpdate", "tsMonitor"})
    EXPECT_TRUE(Window->IsTabVisible(Sheet)) << Sheet;
  EXPECT_FALSE(Window->IsTabVisible("tsDienstprogramme"));
  // Twelve pages in all: the eleven visible ones listed above plus the hidden service page, with
  // the monitor last at index 11.
  EXPECT_EQ(Window->PC()->count(), 12);
  EXPECT_EQ(Window->PC()->indexOf(Window->Control<QWidget>("tsMonitor")), 11);
  // The tab captions: Verdana, 15 pixels high.
  EXPECT_EQ(Window->PC()->tabBar()->font().family(), QStringLiteral("Verdana"));
  EXPECT_EQ(Window->PC()->tabBar()->font().pixelSize(), 15);
}

TEST_F(WindowTest, OfflineLeavesStartAndParameterListUntilTheNextRead)
{
  Open();
  Window->SetControlChecked("rbStartOffline", true);
  // Panel texts carry a leading blank, as the connection text does in the frame tests.
  EXPECT_EQ(Window->StatusBar()->PanelText(1), QStringLiteral(" Offline"));
  EXPECT_TRUE(Window->IsShown("BtnStartOfflinePara"));
  EXPECT_TRUE(Checked("chbParaAenderbare"));
  EXPECT_FALSE(Window->Control<QWidget>("chbParaAenderbare")->isEnabled());
  EXPECT_TRUE(Window->IsShown("btnParaOfflineOeffnen"));
  EXPECT_FALSE(Window->IsShown("btnParaBackup"));
  EXPECT_FALSE(Window->IsShown("lDSfGTeilnehmer"));
  // Collects the object names of the visible pages in tab order, so the comparison checks order as
  // well as membership.
  auto VisibleTabs = [this]
  {
    QStringList Names;
    for (int I = 0; I < Window->PC()->count(); ++I)
      if (Window->PC()->isTabVisible(I))
        Names << Window->PC()->widget(I)->objectName();
    return Names;
  };
  const QStringList OnlyTwo = {QStringLiteral("tsStart"), QStringLiteral("tsParameterliste")};
  EXPECT_EQ(VisibleTabs(), OnlyTwo);
  // Going back online does not bring the tabs back; only the explicit ShowAllTabs below does. It
  // gives 11, all but the service page.
  Window->SetControlChecked("rbStartOnlineSeriell", true);
  EXPECT_EQ(VisibleTabs(), OnlyTwo);
  EXPECT_TRUE(Window->Control<QWidget>("chbParaAenderbare")->isEnabled());
  Window->ShowAllTabs();
  EXPECT_EQ(VisibleTabs().size(), 11);
}

namespace
{
// One-byte characters used as frame start, frame end and field separator in the scripted requests
// and replies below.
const std::string S1(1, '\x02'), E1(1, '\x03'), U1(1, '\x1F');
} // namespace

// Every control the device read names exists in the window, for each kind of unit: a missing
// one would stop a debug build.
TEST_F(WindowTest, DeviceReadNamesOnlyControlsTheWindowHas)
{
  Open();
  TVirtualClock Clock(1000);
  TClockScope Scope(Clock);
  // Includes a value outside the digits, so the read is also run for a unit type the window may
  // not know.
  for (const char* DevTyp : {"2", "5", "6", "8", "x"})
  {
    SCOPED_TRACE(DevTyp);
    auto Line = std::make_unique<TScriptedTransport>(std::string(), nullptr, "YW");
    // The device-type value is spliced into the reply to the plain B request, so each pass reads
    // the same data as a different kind of unit.
    const std::string B = "B061" + std::string(DevTyp) + U1 + "002250228" + U1 + "001120000" + U1 + "015" + "8" +
                          U1 + "080" + "1" + U1 + "092" + "123";
    // Requests are matched by their exact framed text, except the s requests, which are matched by
    // substring. Any other request gets an empty script.
    Line->Responder = [B](const std::string& T) -> TScript {
      if (T == S1 + "YWB003" + E1)
        return {TScriptStep::Piece(1, S1 + "B003ID" + E1)};
      if (T == S1 + "YWB" + E1)
        return {TScriptStep::Piece(1, S1 + B + E1)};
      if (T == S1 + "YW1B00" + E1)
        return {TScriptStep::Piece(1, S1 + "1B0069000000" + E1)};
      if (T.find("YWs") != std::string::npos)
        return {TScriptStep::Piece(1, S1 + "a" + U1 + "0448" + E1)};
      return {};
    };
    // Each pass moves a new scripted transport into the device. The route, line state and prefix
    // are set so that requests carry the "YW" prefix the responder matches.
    Window->FDevice->FCommObj = std::move(Line);
    Window->FDevice->FRoute = TDeviceAccess::TRoute::Tcp;
    Window->FDevice->FLineGone = false;
    Window->FDevice->FPrefix = "YW";
    // On failure, the message joins every dialog text shown so far with "|", to tell why the read
    // stopped.
    EXPECT_TRUE(Window->FDevice->ReadDeviceData(true, true, false)) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Window->FDevice->FDeviceRead);
  }
}

TEST_F(WindowTest, AccessByANameWithoutControlIsAProgrammingError)
{
  Open();
#ifdef QT_NO_DEBUG
  // A build without debugging notes it in the log and goes on.
  static QString Logged;
  Logged.clear();
  const QtMessageHandler Previous = qInstallMessageHandler(
      [](QtMsgType, const QMessageLogContext&, const QString& AText) { Logged += AText; });
  Window->SetControlText("eGibtEsNicht", "x");
  // The earlier handler is put back before the check, so later messages go where they did before.
  qInstallMessageHandler(Previous);
  EXPECT_TRUE(Logged.contains(QStringLiteral("no control named \"eGibtEsNicht\""))) << Logged.toStdString();
#else
  // A debug build stops there.
  EXPECT_DEATH(Window->SetControlText("eGibtEsNicht", "x"), "");
#endif
}
