// The senders against a unit whose answers do not end as they should, the simulated older unit
// over a loopback socket: a single parameter read whose answer is cut short (STX, the echo and
// the first value characters, then silence) fails and leaves the caller's value as it was;
// and a start of the time synchronisation that never went out, because the unit did not fall
// quiet before it, has started nothing: a time-server call is not announced as made.

#include "device/device_access.h"
#include "device/time_sync.h"
#include "foundation/error_catalog.h"
#include "link/com_log_file.h"
#include "link/comm_obj.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_commands.h"
#include "tests/support/sim_long_answer.h"
#include "tests/support/virtual_clock.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class HostileAnswerSimTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    Options.Tcp = true;
    Options.ProfilePath = SimDefaultProfile(TSimGeneration::KVR);
    Sim = std::make_unique<TUnitSimulator>(Options);
    Sim->FollowClock(&Clock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    const std::string IniFile = Dir.path().toStdString() + "/pendrix.ini";
    Dev = std::make_unique<TDeviceAccess>(Win, &ComLog, QCoreApplication::applicationDirPath().toStdString() + "/",
                                          IniFile);
    Dev->FParamNr.Load(IniFile);
    Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Options.Password);
    ASSERT_TRUE(Dev->Connect());
    Sim->ClearRecords();
  }
  void TearDown() override
  {
    Dev.reset();
    Sim->Stop();
  }

  TVirtualClock Clock{1000};
  TClockScope Scope{Clock};
  QTemporaryDir Dir;
  TSimOptions Options;
  std::unique_ptr<TUnitSimulator> Sim;
  std::string Log;
  TComLogFile ComLog{[this](const std::string& T) { Log += T; }};
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

TEST_F(HostileAnswerSimTest, ASingleReadCutBeforeItsEtxFailsAndKeepsTheValue)
{
  SimArmCutAnswer(*Sim, 1, "B039", '1');
  std::string Value = "kept";
  EXPECT_FALSE(Dev->ReadSingleParameter("039", Value));
  EXPECT_EQ(Value, "kept");
  EXPECT_EQ(SimCommands(*Sim), std::vector<std::string>{"B039"});
  EXPECT_NE(Log.find("B0391"), std::string::npos) << "the monitor shows what came";
  EXPECT_FALSE(Dev->FLineGone) << "a unit that stops halfway is no lost line";
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(HostileAnswerSimTest, ADeferredCallWhoseStartNeverWentOutIsNoSuccess)
{
  // The time, then the read before the start: its answer is followed by more than the wait
  // before a command drops.
  SimArmAnswerThenFlood(*Sim, 2, TCommObj::QuietDropLimit + 1024 * 1024);
  const TTimeSyncOutcome Out = StartTimeSyncOldGeneration(*Dev, Win, true);
  EXPECT_FALSE(Out.Ok);
  EXPECT_FALSE(Out.LineLost);
  const std::vector<std::string> Got = SimCommands(*Sim);
  ASSERT_EQ(Got.size(), 2u);
  EXPECT_EQ(Got[1], "B" + Dev->FParamNr.NrZeitsynch) << "no 1B10";
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Text, ErrorCodeText(4, 9));
}

} // namespace
