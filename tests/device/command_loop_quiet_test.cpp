// A loop of commands - the time synchronisation's polls - against a unit that never falls
// quiet shows no more messages than against a unit that does not answer at all: the polls fail
// without a box each, and the loop's failure is reported its own way. A single command still
// gets its box. Against the simulated unit over TCP/IP, on the virtual clock.

#include "device/device_access.h"
#include "device/time_sync.h"
#include "foundation/error_catalog.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_commands.h"
#include "tests/support/virtual_clock.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

const std::string Password = "1234567890123456";

enum class TUnitAfterStart
{
  Silent,   // answers the synchronisation's start, then nothing more
  Chatters  // answers it, then sends a byte every 200 ms for ever
};

class CommandLoopQuietTest : public ::testing::Test
{
protected:
  void TearDown() override
  {
    Dev.reset();
    if (Sim)
      Sim->Stop();
  }

  void Connect(TUnitAfterStart AUnit)
  {
    ASSERT_TRUE(Dir.isValid());
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
    O.Password = Password;
    O.Tcp = true;
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&VClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
    Dev = std::make_unique<TDeviceAccess>(Win, nullptr, QCoreApplication::applicationDirPath().toStdString() + "/",
                                          Dir.path().toStdString() + "/pendrix.ini");
    ASSERT_TRUE(Dev->Connect());
    Sim->ClearRecords();
    Win.Boxes.clear();
    TSimKnobs K = Sim->Knobs();
    if (AUnit == TUnitAfterStart::Silent)
      K.SilentFor = "1B39";
    else
    {
      K.ChatterAfter = 1;
      K.EndlessByte = 'x';
      K.EndlessPieceBytes = 1;
      K.EndlessGapMs = 200;
    }
    Sim->SetKnobs(K);
  }

  size_t Count(const std::string& ACmd) const
  {
    const auto C = SimCommands(*Sim);
    return static_cast<size_t>(std::count(C.begin(), C.end(), ACmd));
  }

  // 31 polls of six seconds take about half a second. The unit's bytes fall due on this clock
  // and hold it until they are out, so the chatter never shows a whole gap.
  TVirtualClock VClock{500};
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

TEST_F(CommandLoopQuietTest, TimeSyncPollsShowNoMoreMessagesForAChatteringUnitThanForASilentOne)
{
  Connect(TUnitAfterStart::Silent);
  EXPECT_FALSE(StartTimeSyncNewGeneration(*Dev, false).Ok);
  EXPECT_EQ(Count("1B39"), size_t(TimeSyncPolls));
  const size_t SilentBoxes = Win.Boxes.size();
  TearDown();

  Connect(TUnitAfterStart::Chatters);
  const TTimeSyncOutcome Out = StartTimeSyncNewGeneration(*Dev, false);
  EXPECT_FALSE(Out.Ok);
  EXPECT_FALSE(Out.LineLost);
  EXPECT_EQ(SimCommands(*Sim), std::vector<std::string>{"1B36T"}) << "no poll went out";
  EXPECT_EQ(Win.Boxes.size(), SilentBoxes) << (Win.Boxes.empty() ? "" : Win.Boxes.front().Text);

  // Outside a loop the same failure has its box, once.
  std::string Answer;
  EXPECT_FALSE(Dev->SendCommand("1B39", Answer));
  ASSERT_EQ(Win.Boxes.size(), SilentBoxes + 1);
  EXPECT_EQ(Win.Boxes.back().Text, ErrorCodeText(4, 9));
}

} // namespace
