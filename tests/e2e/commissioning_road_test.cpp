// The technician's main road in the real window against the simulated unit: tick the boxes,
// press "Geräteinformation lesen und Inbetriebnahme starten ...", and the unit is read.
#include "device/device_access.h"
#include "foundation/string_helpers.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/shared_port_folder.h"
#include "tests/support/pty_pair.h"
#include "tests/support/sim_commands.h"
#include "tests/ui/support/dialog_recorder.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"
#include "ui/window/status_bar.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace
{
class CommissioningRoadTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    SharedPortFolder();
    ASSERT_TRUE(Dir.isValid());
    IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();
  }

  void StartSimulator(bool ATcp, bool ASerial)
  {
    TSimOptions Options;
    Options.Tcp = ATcp;
    Options.Serial = ASerial;
    Options.PortDir = SharedPortFolder().Path();
    Sim = std::make_unique<TUnitSimulator>(Options);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    if (ASerial)
    {
      ASSERT_TRUE(SharedPortFolder().Link(3, Sim->SerialPath()));
    }
  }

  // The window as the run command opens it: preselected for TCP/IP to the simulated unit.
  std::string OpenOverTcp()
  {
    const std::string Target = "127.0.0.1:" + std::to_string(Sim->TcpPort());
    Window = std::make_unique<TFormMainPendrix>(
        QStringList{"I", "Simulator", QString::fromStdString(Target), "1234567890123456"}, IniFile);
    Window->show();
    return Target;
  }

  std::vector<std::string> Commands() const
  {
    return SimInners(*Sim);
  }

  bool Sent(const std::string& ACommand) const
  {
    for (const std::string& Inner : Commands())
      if (Inner == ACommand || Inner.rfind(ACommand, 0) == 0)
        return true;
    return false;
  }

  // What every successful read must show in the window.
  void ExpectUnitRead(const std::string& AStatusTarget)
  {
    EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsAllgParameter"));
    EXPECT_TRUE(Window->DeviceRead());
    EXPECT_EQ(Window->FLampColor, QColor(0, 128, 0));
    EXPECT_EQ(TrimRightChar(Window->GetControlText("EKennung"), ' '), TrimRightChar(Sim->ParameterValue(3), ' '));
    EXPECT_FALSE(Window->GetControlText("pSwVersion").empty());
    EXPECT_EQ(Window->GetControlText("pBetriebsart").substr(0, 2), "NG");
    EXPECT_EQ(Window->StatusBar()->PanelText(1), QString::fromStdString(" " + AStatusTarget));
    EXPECT_TRUE(Window->IsTabVisible("tsDienstprogramme"));
    EXPECT_TRUE(Window->IsShown("BtnParaAllg"));
    EXPECT_TRUE(Window->PC()->isEnabled());
    const std::string Monitor = Window->GetControlText("memoMonitor");
    EXPECT_NE(Monitor.find("B003"), std::string::npos) << Monitor.substr(0, 2000);
    EXPECT_NE(Monitor.find(" - Lese Parametersatz"), std::string::npos);
    EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  }

  QTemporaryDir Dir;
  TDialogRecorder Dialogs;
  std::string IniFile;
  std::unique_ptr<TUnitSimulator> Sim;
  std::unique_ptr<TFormMainPendrix> Window;
};
} // namespace

TEST_F(CommissioningRoadTest, OverTcpIp)
{
  StartSimulator(true, false);
  const std::string Target = OpenOverTcp();
  ASSERT_TRUE(Window->IsShown("BtnStartDevRead"));
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();

  EXPECT_TRUE(Sent("K"));
  EXPECT_TRUE(Sent("I1234567890123456"));
  EXPECT_TRUE(Sent("YWB003"));
  EXPECT_TRUE(Sent("YWB"));
  EXPECT_TRUE(Sent("YW1B00"));
  EXPECT_TRUE(Sent("YWs"));
  ExpectUnitRead(Target);
  EXPECT_TRUE(Window->IsTabVisible("tsNATRouting")) << "the unit has the NAT parameters";
  EXPECT_TRUE(Window->IsTabVisible("tsFwUpdate"));
  EXPECT_TRUE(Window->StatusBar()->PanelText(2).isEmpty()) << "no serial settings over TCP/IP";

  // The station is kept for next time.
  EXPECT_EQ(Window->Control<QComboBox>("cbStartIPAdresse")->count(), 1);

  // The unit drops the line: the next exchange notices it and says so.
  Sim->DropLines();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
  ASSERT_FALSE(Dialogs.Shown.empty());
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Verbindung wurde unterbrochen"));
  EXPECT_TRUE(Window->StatusBar()->PanelText(1).isEmpty());
  EXPECT_TRUE(Window->StatusBar()->PanelText(2).isEmpty());
  EXPECT_EQ(Window->FLampColor, Window->palette().color(QPalette::Button));
  EXPECT_TRUE(Window->PC()->isEnabled());
}

TEST_F(CommissioningRoadTest, OverADirectSerialLine)
{
  StartSimulator(false, true);
  Window = std::make_unique<TFormMainPendrix>(QStringList{"S", "3"}, IniFile);
  Window->show();
  ASSERT_EQ(Window->GetControlText("cbStartCOM"), "COM3");
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();

  EXPECT_TRUE(Sent("B003"));
  EXPECT_TRUE(Sent("B"));
  EXPECT_FALSE(Sent("K")) << "no login over the direct line";
  ExpectUnitRead("COM3");
  EXPECT_FALSE(Window->StatusBar()->PanelText(2).isEmpty()) << "the line settings are shown";

  // A direct line has no carrier to watch, but the device behind the port going away is
  // reported by the system: the next exchange notices it and says the line is lost.
  Sim->DropLines();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
  ASSERT_FALSE(Dialogs.Shown.empty());
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Verbindung wurde unterbrochen"));
  EXPECT_TRUE(Window->StatusBar()->PanelText(1).isEmpty());
  EXPECT_TRUE(Window->StatusBar()->PanelText(2).isEmpty());
  EXPECT_EQ(Window->FLampColor, Window->palette().color(QPalette::Button));
  EXPECT_TRUE(Window->PC()->isEnabled());
}

TEST_F(CommissioningRoadTest, ClosingTheWindowEndsTheLink)
{
  StartSimulator(true, false);
  OpenOverTcp();
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();
  ASSERT_TRUE(Window->DeviceRead());
  ASSERT_FALSE(Sim->WaitForTcpClosed(0));
  // Closing hangs up while the window still repaints; the grid's cell objects must still be
  // there for that repaint.
  EXPECT_TRUE(Window->close());
  Window.reset();
  // The unit sees its connection end.
  EXPECT_TRUE(Sim->WaitForTcpClosed(3000));
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_F(CommissioningRoadTest, NewCommissioningAfterARead)
{
  StartSimulator(true, false);
  OpenOverTcp();
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();
  ASSERT_TRUE(Window->DeviceRead());
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  Window->Control<QAbstractButton>("btnEndeNeueInbetriebnahme")->click();
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  EXPECT_FALSE(Window->DeviceRead());
  EXPECT_FALSE(Window->IsShown("BtnStartDevRead"));
  EXPECT_TRUE(Window->StatusBar()->PanelText(1).isEmpty());
  EXPECT_EQ(Window->GetControlText("cbStartStationsname"), "Simulator") << "station fields stay";
}

TEST_F(CommissioningRoadTest, UnitThatDoesNotAnswerTurnsTheLampRed)
{
  StartSimulator(true, false);
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.SilentFor = "B003";
  Sim->SetKnobs(Knobs);
  // The five-second wait for the answer passes in 200 ms, while the connect and the login
  // before it still leave the unit real time to answer on a loaded machine.
  TVirtualClock VirtualClock(25);
  TClockScope ClockScope(VirtualClock);
  TSimFollowsClock Follows(*Sim, VirtualClock);
  OpenOverTcp();
  Window->SetControlColor("EIPAdr", TControlColor::clLime);
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Fehler beim Senden"));
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsStart"));
  EXPECT_EQ(Window->FLampColor, QColor(255, 0, 0));
  EXPECT_FALSE(Window->DeviceRead());
  EXPECT_EQ(Window->Control<QWidget>("EIPAdr")->property("Color").toInt(), static_cast<int>(TControlColor::clWindow));
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
}

TEST_F(CommissioningRoadTest, CloseRequestDuringTheReadEndsTheReadAndLetsTheHandlerFinish)
{
  StartSimulator(true, false);
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.AnswerDelayMs = 50;
  Sim->SetKnobs(Knobs);
  OpenOverTcp();
  bool Closed = false;
  QTimer::singleShot(150, Window.get(), [&] { Closed = Window->close(); });
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();
  EXPECT_TRUE(Closed);
  EXPECT_FALSE(Window->isVisible());
  // The handler ran to its end and restored the window, but the read stopped at the close:
  // nobody waits for its answers any more, and no box appears for the closed window.
  EXPECT_FALSE(Window->DeviceRead());
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Sent("YWB"));
  EXPECT_TRUE(Dialogs.Shown.empty());
  Window.reset();
}
