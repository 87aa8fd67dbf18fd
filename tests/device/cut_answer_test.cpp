// A single parameter read whose answer the unit cuts short (STX, the echo and the first value
// characters, then silence) fails and leaves the caller's value as it was, against the
// simulated unit over a loopback socket: the part that came is no value, however well it
// begins.

#include "device/device_access.h"
#include "link/com_log_file.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_commands.h"
#include "tests/support/sim_long_answer.h"
#include "tests/support/virtual_clock.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

TEST(CutAnswer, ASingleReadCutBeforeItsEtxFailsAndKeepsTheValue)
{
  TVirtualClock Clock{1000};
  TClockScope Scope{Clock};
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  TSimOptions O;
  O.Tcp = true;
  TUnitSimulator Sim(O);
  Sim.FollowClock(&Clock);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  std::string Log;
  TComLogFile ComLog{[&Log](const std::string& T) { Log += T; }};
  TRecordingWindow Win;
  const std::string IniFile = Dir.path().toStdString() + "/pendrix.ini";
  TDeviceAccess Dev(Win, &ComLog, QCoreApplication::applicationDirPath().toStdString() + "/", IniFile);
  Win.SelectTcp("127.0.0.1", Sim.TcpPort(), O.Password);
  ASSERT_TRUE(Dev.Connect());
  Sim.ClearRecords();

  SimArmCutAnswer(Sim, 1, "B039", '1');
  std::string Value = "kept";
  EXPECT_FALSE(Dev.ReadSingleParameter("039", Value));
  EXPECT_EQ(Value, "kept");
  EXPECT_EQ(SimCommands(Sim), std::vector<std::string>{"B039"});
  EXPECT_NE(Log.find("B0391"), std::string::npos) << "the monitor shows what came";
  EXPECT_FALSE(Dev.FLineGone) << "a unit that stops halfway is no lost line";
  EXPECT_EQ(Win.ConnectionLostReports, 0);
  Sim.Stop();
}

} // namespace
