// Which Start-tab controls, buttons and pages are shown by way, confirmation boxes and the
// device-read flag.
#include "tests/ui/window_fixture.h"
#include <QTabBar>

namespace
{
// One row of the visibility table: the radio button chosen, the two confirmation boxes of that
// mode as ModeBoxes pairs them, the device-read flag, and the controls that must then be shown and
// hidden.
struct TVisibilityCase
{
  const char* Mode;
  bool Box1;
  bool Box2;
  bool DeviceRead;
  std::vector<const char*> Shown;
  std::vector<const char*> Hidden;
};

// Rows are indexed by ModeIndex: serial 0, modem 1, network 2.
const char* const ModeBoxes[][2] = {
    {"chbStartRS232", "chbStartDevOn"},
    {"chbStartGeraetModem", "chbStartPCModem"},
    {"chbStartGeraetEthernet", "chbStartPCEthernet"},
};

int ModeIndex(const std::string& AMode)
{
  if (AMode == "rbStartOnlineSeriell")
    return 0;
  if (AMode == "rbStartOnlineModem")
    return 1;
  // Any other name falls to the network pair; in the table that is only rbStartOnlineNetzwerk.
  return 2;
}

// The buttons and the service page that the table expects shown once the unit counts as read, and
// hidden while it does not, even with both boxes ticked.
const std::vector<const char*> ReadButtons = {
    "BtnParaAllg",   "BtnParaNetz",     "BtnZeitsynch",      "BtnParaNAT",  "btnNTYAendern",
    "btnParaAendern", "bbtnParaSpeichern", "btnParaBackup",  "btnParaRestore", "btnParaDatenblatt",
    "btnFwUpdate",   "btnEndeDienstprogramme", "btnEndeDatenblatt", "tsDienstprogramme"};
} // namespace

TEST_F(WindowTest, VisibilityByModeBoxesAndDeviceRead)
{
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
  // E.g. serial with one box ticked keeps BtnStartDevRead hidden; both ticked show it while
  // ReadButtons stay hidden; both ticked with the read flag show ReadButtons.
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
    // Names the row in a failure, e.g. "rbStartOnlineModem box1 read".
    SCOPED_TRACE(std::string(Case.Mode) + (Case.Box1 ? " box1" : "") + (Case.Box2 ? " box2" : "") +
                 (Case.DeviceRead ? " read" : ""));
    // A new window for each row, so no earlier row's ticks or flag carry over.
    Open();
    Window->SetControlChecked(Case.Mode, true);
    // The flag is set directly on the device object with no read made, before the boxes are
    // ticked, so what is seen afterwards reflects it.
    Window->FDevice->FDeviceRead = Case.DeviceRead;
    const int Mode = ModeIndex(Case.Mode);
    // The mode is selected first, so ModeBoxes gives the boxes of the mode now chosen.
    Window->SetControlChecked(ModeBoxes[Mode][0], Case.Box1);
    Window->SetControlChecked(ModeBoxes[Mode][1], Case.Box2);
    for (const char* Name : Case.Shown)
      EXPECT_TRUE(Window->IsShown(Name)) << Name;
    for (const char* Name : Case.Hidden)
      EXPECT_FALSE(Window->IsShown(Name)) << Name;
  }
}

// One label serves both the phone number and the IP address, so its text must change with the
// mode.
TEST_F(WindowTest, LabelOfTheAddressFollowsTheMode)
{
  Open();
  Window->SetControlChecked("rbStartOnlineModem", true);
  EXPECT_EQ(Text("lStartIPAdresse_Rufnummer"), "Rufnummer");
  Window->SetControlChecked("rbStartOnlineNetzwerk", true);
  EXPECT_EQ(Text("lStartIPAdresse_Rufnummer"), "IP-Adresse");
}

// With the unit read, UpdateControls(false) shows the Ethernet test button only once both boxes
// are ticked.
TEST_F(WindowTest, EthernetTestButtonNeedsBothConfirmationsOffTheNetworkMode)
{
  Open({"S", "3"});
  Window->FDevice->FDeviceRead = true;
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
  // With the read flag off, the argument true still shows the button.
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
  // Twelve pages in all: the eleven visible ones listed plus the hidden service page, with
  // tsMonitor last at index 11.
  EXPECT_EQ(Window->PC()->count(), 12);
  EXPECT_EQ(Window->PC()->indexOf(Window->Control<QWidget>("tsMonitor")), 11);
  // The tab captions: Verdana, 15 pixels high.
  EXPECT_EQ(Window->PC()->tabBar()->font().family(), QStringLiteral("Verdana"));
  EXPECT_EQ(Window->PC()->tabBar()->font().pixelSize(), 15);
}

TEST_F(WindowTest, OfflineLeavesStartAndParameterListUntilTheNextRead)
{
  Open();
  // Offline mode shows only Start and the parameter list, and the parameter list's box is ticked
  // and disabled.
  Window->SetControlChecked("rbStartOffline", true);
  EXPECT_EQ(Window->StatusBar()->PanelText(1), QStringLiteral(" Offline"));
  EXPECT_TRUE(Window->IsShown("BtnStartOfflinePara"));
  EXPECT_TRUE(Checked("chbParaAenderbare"));
  EXPECT_FALSE(Window->Control<QWidget>("chbParaAenderbare")->isEnabled());
  EXPECT_TRUE(Window->IsShown("btnParaOfflineOeffnen"));
  EXPECT_FALSE(Window->IsShown("btnParaBackup"));
  EXPECT_FALSE(Window->IsShown("lDSfGTeilnehmer"));
  // The object names of the pages whose tab is visible, in page order.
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
  // Leaving offline mode leaves the tabs as they are; only ShowAllTabs brings back the others, 11
  // of the 12 pages.
  Window->SetControlChecked("rbStartOnlineSeriell", true);
  EXPECT_EQ(VisibleTabs(), OnlyTwo);
  // The box is enabled again once the mode is no longer offline.
  EXPECT_TRUE(Window->Control<QWidget>("chbParaAenderbare")->isEnabled());
  Window->ShowAllTabs();
  EXPECT_EQ(VisibleTabs().size(), 11);
}
