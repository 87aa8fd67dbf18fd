// The simulated unit's shipped profiles as the demo uses them: each one started by its name and
// read in the real window shows its kind of unit (device type, tabs, service buttons); the
// Ethernet unit passes the Ethernet test as it starts, over either route; the firmware image the
// unit writes for itself runs the update to its end.
#include "foundation/latin1_text.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/shared_port_folder.h"
#include "tests/e2e/sim_window_start.h"
#include "tests/support/data_files.h"
#include "tests/ui/support/dialog_recorder.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace
{
const std::string Password = "1234567890123456";

class DemoProfileTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    SharedPortFolder();
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path().toStdString() + "/";
    CopyDataFile("DDfuPara.dat", Folder);
  }
  void TearDown() override
  {
    Window.reset();
    if (Sim)
      Sim->Stop();
  }

  // Starts the unit of the named profile as the program starts it (asked for one route only)
  // and reads it in the window over that route.
  void StartAndRead(const std::string& AProfile, bool ASerial)
  {
    TSimOptions Options;
    Options.ProfilePath = SimProfilePath(AProfile);
    Options.Tcp = !ASerial;
    Options.Serial = ASerial;
    Sim = std::make_unique<TUnitSimulator>(Options);
    Sim->FollowClock(&VClock);
    std::string Error;
    const QStringList Args = StartSimForWindow(*Sim, ASerial, Error);
    ASSERT_FALSE(Args.isEmpty()) << Error;
    Window = std::make_unique<TFormMainPendrix>(Args, Folder + "pendrix.ini");
    Window->FExeDir = Folder;
    if (ASerial)
    {
      // The port list of a process that opened other windows first may predate the link.
      Window->sbtnStartCheckCOMsClick();
      Window->SetControlText("cbStartCOM", "COM3");
    }
    Window->Control<QAbstractButton>("BtnStartDevRead")->click();
    ASSERT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  }
  std::string Text(const char* AName) const { return Window->GetControlText(AName); }
  QString TabCaption(const char* ASheet) const
  {
    return Window->PC()->tabText(Window->PC()->indexOf(Window->Control<QWidget>(ASheet)));
  }
  bool Enabled(const char* AName) const { return Window->Control<QWidget>(AName)->isEnabled(); }

  TVirtualClock VClock{25};
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  std::string Folder;
  TDialogRecorder Dialogs;
  std::unique_ptr<TUnitSimulator> Sim;
  std::unique_ptr<TFormMainPendrix> Window;
};

// What the window shows of one kind of unit after the read over TCP/IP.
struct TProfileView
{
  std::string Profile;
  std::string DeviceType;   // pGeraeteTyp
  std::string Mode;         // pBetriebsart
  QString NetworkCaption;   // caption of tsNetzwerk_DSfG
  bool EthernetTest, Nat, Firmware;
  bool NetworkGroup, GprsGroup; // gbNetzwerk, gbGPRS (the GSM information button)
  bool TimeByIp, TimeByCall;    // rbZeitSynchIP, rbZeitSynchAnruf enabled
  bool ModemReset, PinCounter, GprsConnect, NgServices;
};

// Named in ctest's list by the profile alone.
void PrintTo(const TProfileView& AView, std::ostream* AOut)
{
  *AOut << AView.Profile;
}

class DemoProfileView : public DemoProfileTest, public ::testing::WithParamInterface<TProfileView>
{
};

TEST_P(DemoProfileView, ReadShowsTheKindOfUnit)
{
  const TProfileView& V = GetParam();
  StartAndRead(V.Profile, false);
  EXPECT_EQ(Text("pGeraeteTyp"), V.DeviceType);
  EXPECT_EQ(Text("pBetriebsart"), V.Mode);
  EXPECT_EQ(TabCaption("tsNetzwerk_DSfG"), V.NetworkCaption);
  EXPECT_EQ(Window->IsTabVisible("tsEthernetTest"), V.EthernetTest);
  EXPECT_EQ(Window->IsTabVisible("tsNATRouting"), V.Nat);
  EXPECT_EQ(Window->IsTabVisible("tsFwUpdate"), V.Firmware);
  EXPECT_TRUE(Window->IsTabVisible("tsDienstprogramme"));
  EXPECT_EQ(Window->IsShown("gbNetzwerk"), V.NetworkGroup);
  EXPECT_EQ(Window->IsShown("gbGPRS"), V.GprsGroup);
  EXPECT_EQ(Enabled("rbZeitSynchIP"), V.TimeByIp);
  EXPECT_EQ(Enabled("rbZeitSynchAnruf"), V.TimeByCall);
  EXPECT_EQ(Window->IsShown("btnDPModemreset"), V.ModemReset);
  EXPECT_EQ(Window->IsShown("btnDPPIN_FehlerzaehlerLesen"), V.PinCounter);
  EXPECT_EQ(Window->IsShown("btnDPPIN_FehlerzaehlerLoeschen"), V.PinCounter);
  EXPECT_EQ(Window->IsShown("btnDPGPRSVerbAufb"), V.GprsConnect);
  EXPECT_EQ(Window->IsShown("btnDPGPRSVerbTrennen"), V.GprsConnect);
  for (const char* Button : {"btnDPTeilnehmerstatistik", "btnDPVerbStatus", "btnDPVerbindungslogbuch"})
    EXPECT_EQ(Window->IsShown(Button), V.NgServices) << Button;
}

INSTANTIATE_TEST_SUITE_P(
    ShippedProfiles, DemoProfileView,
    ::testing::Values(
        //            profile     type text            mode              network caption
        TProfileView{"ethernet", "Ethernet", "NG (Ethernet)", "Netzwerk - DSfG",
                     true, true, true, true, false, true, false, false, false, false, true},
        TProfileView{"gprs", "GPRS Modem", "NG (Ethernet)", "GSM/GPRS - DSfG",
                     false, true, true, false, true, true, true, true, true, true, true},
        TProfileView{"kvr", "Festnetz Modem", "KVR (Ethernet)", "DSfG",
                     false, false, false, false, false, false, true, true, false, false, false},
        TProfileView{"ng", "Ethernet", "NG (Ethernet)", "Netzwerk - DSfG",
                     true, true, true, true, false, true, false, false, false, false, true}),
    [](const ::testing::TestParamInfo<TProfileView>& AInfo) { return AInfo.param.Profile; });

// The Ethernet unit's network page names the address and port the simulator listens on, and
// its DSfG password 1 is the login: the Ethernet test passes without an edit.
class DemoEthernetTest : public DemoProfileTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(DemoEthernetTest, PassesAsTheUnitStarts)
{
  const bool Serial = GetParam();
  StartAndRead("ethernet", Serial);
  ASSERT_GT(Sim->TcpPort(), 0) << "the Ethernet unit listens on TCP/IP even when asked for the direct line only";
  EXPECT_EQ(Text("EIPAdr"), "127.000.000.001");
  EXPECT_EQ(std::stoi(Text("EDevPort")), Sim->TcpPort());
  EXPECT_EQ(Text("EPw1"), Password);
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsEthernetTest"));
  if (Serial)
  {
    Window->Control<QCheckBox>("cbEthernetConnected")->click();
    Window->Control<QCheckBox>("cbPCConnected")->click();
  }
  else
    Dialogs.QueueAnswer(TMsgResult::Ok); // the window's own network connection ends first
  ASSERT_TRUE(Window->IsShown("BtnTestEthernet"));
  Window->Control<QAbstractButton>("BtnTestEthernet")->click();
  EXPECT_EQ(Text("EResult"), "OK") << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  for (const char* Step : {"cbConnected", "cbKennung", "cbPasswort", "cbTeilnehmerListe", "cbTeilnehmerRes"})
    EXPECT_TRUE(Window->GetControlChecked(Step)) << Step;
}

INSTANTIATE_TEST_SUITE_P(Routes, DemoEthernetTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& AInfo)
                         { return AInfo.param ? std::string("DirectLine") : std::string("TcpIp"); });

// The image the unit writes for itself (as "--firmware-dir" does for the demo) is found in the
// folder, taken and flashed, and the unit comes back with the new version.
class DemoFirmwareTest : public DemoProfileTest, public ::testing::WithParamInterface<std::string>
{
};

TEST_P(DemoFirmwareTest, UpdateRunsToItsEndWithTheImageTheUnitWrote)
{
  StartAndRead(GetParam(), false);
  QTemporaryDir FwDir;
  ASSERT_TRUE(FwDir.isValid());
  const TSimFirmware Before = Sim->Firmware();
  std::string FileName, Error;
  ASSERT_TRUE(Sim->WriteFirmwareImage(FwDir.path().toStdString(), FileName, Error)) << Error;
  EXPECT_EQ(FileName, FwDir.path().toStdString() + "/ZTK_" + Before.DeviceType +
                          ".BIN");

  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsFwUpdate"));
  Window->SetControlText("eFwUpdBinVerz", FwDir.path().toStdString());
  Dialogs.Shown.clear();
  Window->Control<QAbstractButton>("btnFwUpdate")->click();

  EXPECT_EQ(Text("pFwUpdErgebnis"), "Firmware-Update erfolgreich") << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_EQ(Dialogs.Shown.size(), 1u) << "only the question before the update, no warning of an older image";
  EXPECT_EQ(Text("pFwUpdTypNeu"), Before.DeviceType);
  const TSimFirmware After = Sim->Firmware();
  EXPECT_EQ(After.Restarts, Before.Restarts + 1);
  EXPECT_EQ(After.DeviceType, Before.DeviceType);
  EXPECT_GT(After.Version, Before.Version) << "a newer version than the unit reported";
  EXPECT_EQ(Text("pFwUpdVersionNeu"), After.Version);
  EXPECT_EQ(After.FabrikNr, Before.FabrikNr) << "the unit keeps its own fabrication data";
}

INSTANTIATE_TEST_SUITE_P(NewerUnits, DemoFirmwareTest, ::testing::Values("ethernet", "gprs"),
                         [](const ::testing::TestParamInfo<std::string>& AInfo) { return AInfo.param; });

// The older unit's service page offers "Modemreset" for its landline modem, and the unit
// answers it as it answers the start of its time synchronisation.
TEST_F(DemoProfileTest, OlderUnitResetsItsModem)
{
  StartAndRead("kvr", false);
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsDienstprogramme"));
  ASSERT_TRUE(Window->IsShown("btnDPModemreset"));
  Window->Control<QAbstractButton>("btnDPModemreset")->click();
  // Each line of the memo ends with a line break: a blank separator line, then the result.
  EXPECT_EQ(Window->ControlQText("MemoDPErgebnis"),
            QStringLiteral("\nZurücksetzen des Modems wurde eingeleitet\n"));
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(DemoProfileTest, OlderUnitHasNoFirmwareToWrite)
{
  StartAndRead("kvr", false);
  std::string FileName, Error;
  EXPECT_FALSE(Sim->WriteFirmwareImage(Folder, FileName, Error));
  EXPECT_EQ(Error, "Die ältere Generation hat kein Firmware-Update.");
}
} // namespace
