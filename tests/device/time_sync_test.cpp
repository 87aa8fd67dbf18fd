// The time synchronisation's exchanges against the simulated unit over TCP/IP, on the
// virtual clock: the date and time written, the start of both generations and their polls
// until success, the last poll, a refusal, short and empty answers and a line lost midway.

#include "device/time_sync.h"

#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/error_catalog.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_chatter.h"
#include "tests/support/sim_commands.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

const std::string Password = "1234567890123456";

class TimeSyncTest : public ::testing::Test
{
protected:
  // AClockFactor: how much faster than real time the test clock runs.
  explicit TimeSyncTest(int AClockFactor = 25) : VClock(AClockFactor) {}
  void TearDown() override
  {
    Dev.reset();
    if (Sim)
      Sim->Stop();
  }

  // Starts a unit of AGen, connects to it over TCP/IP and clears its records.
  void Connect(TSimGeneration AGen, const TSimTimeSyncKnobs& ATimeSync = {})
  {
    ASSERT_TRUE(Dir.isValid());
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(AGen);
    O.Password = Password;
    O.Tcp = true;
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&VClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.TimeSync = ATimeSync;
    Sim->SetKnobs(Knobs);
    Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
    Dev = std::make_unique<TDeviceAccess>(Win, nullptr, QCoreApplication::applicationDirPath().toStdString() + "/",
                                          Dir.path().toStdString() + "/pendrix.ini");
    ASSERT_TRUE(Dev->Connect());
    Sim->ClearRecords();
  }

  // The telegrams the unit received, prefix removed.
  std::vector<std::string> Commands() const
  {
    return SimCommands(*Sim);
  }
  size_t Count(const std::string& ACmd) const
  {
    const auto C = Commands();
    return static_cast<size_t>(std::count(C.begin(), C.end(), ACmd));
  }
  void DropAfter(int ATelegrams)
  {
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.DropAfterTelegrams = ATelegrams;
    Sim->SetKnobs(Knobs);
  }

  // The unit answers from its own thread in real time: a factor of 25 leaves a login's
  // 10 s time-out 400 ms of real time, enough for a loaded machine, while 31 polls still
  // take about a second.
  TVirtualClock VClock;
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

std::vector<std::string> Repeat(const std::string& ACmd, int ATimes) { return std::vector<std::string>(ATimes, ACmd); }

std::vector<std::string> Join(std::vector<std::string> A, const std::vector<std::string>& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

} // namespace

TEST_F(TimeSyncTest, NewGenerationSucceedsAtExactlyTheNthPoll)
{
  Connect(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::SucceedAfter, 3));
  const int64_t Start = VClock.MonotonicMs();
  const TTimeSyncOutcome Out = StartTimeSyncNewGeneration(*Dev, false);
  EXPECT_TRUE(Out.Ok);
  EXPECT_FALSE(Out.LineLost);
  EXPECT_EQ(Commands(), Join({"1B36T"}, Repeat("1B39", 3)));
  // 2 s after the start, then 1 s before each poll; the unit follows the clock and answers at
  // once, so the pauses are all the time that passes.
  EXPECT_EQ(VClock.MonotonicMs() - Start, 2000 + 3 * 1000);
}

TEST_F(TimeSyncTest, NewGenerationGivesUpAfterTheLastPoll)
{
  Connect(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  const int64_t Start = VClock.MonotonicMs();
  EXPECT_FALSE(StartTimeSyncNewGeneration(*Dev, false).Ok);
  EXPECT_EQ(Commands(), Join({"1B36T"}, Repeat("1B39", TimeSyncPolls)));
  EXPECT_EQ(VClock.MonotonicMs() - Start, 2000 + TimeSyncPolls * 1000);
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(TimeSyncTest, NewGenerationRefusedStartIsNotPolled)
{
  Connect(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Refuse));
  for (const bool Deferred : {false, true}) {
    Sim->ClearRecords();
    EXPECT_FALSE(StartTimeSyncNewGeneration(*Dev, Deferred).Ok);
    EXPECT_EQ(Commands(), std::vector<std::string>{"1B36T"});
  }
}

TEST_F(TimeSyncTest, DeferredCallIsStartedButNotPolled)
{
  Connect(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  EXPECT_TRUE(StartTimeSyncNewGeneration(*Dev, true).Ok); // the unit confirmed the start
  EXPECT_EQ(Commands(), std::vector<std::string>{"1B36T"});
}

TEST_F(TimeSyncTest, LineLostDuringPollingIsReportedOnceAndEndsThePolls)
{
  Connect(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  DropAfter(3); // "1B36T" and two polls are answered, then the line goes
  const TTimeSyncOutcome Out = StartTimeSyncNewGeneration(*Dev, false);
  EXPECT_FALSE(Out.Ok);
  EXPECT_TRUE(Out.LineLost);
  EXPECT_EQ(Win.ConnectionLostReports, 1);
  EXPECT_LE(Count("1B39"), 3u);
}

struct TAnswerCase
{
  const char* Name;
  std::string Answer; // between STX and ETX
  bool Successful;
};

void PrintTo(const TAnswerCase& C, std::ostream* Os) { *Os << C.Name; }

class TimeSyncAnswer : public ::testing::TestWithParam<TAnswerCase>
{
};

TEST_P(TimeSyncAnswer, FirstCallRecordDecides)
{
  EXPECT_EQ(TimeSyncAnswerSuccessful(GetParam().Answer), GetParam().Successful);
}

const std::string U(1, US), R(1, RS);

INSTANTIATE_TEST_SUITE_P(
  Cases, TimeSyncAnswer,
  ::testing::Values(
    TAnswerCase{"SntpSuccessful", "1B39" + U + "LastSNTPcall" + R + "Successful" + R + "x", true},
    TAnswerCase{"TimeCallSuccessfulAtTheEnd", "1B39" + U + "LastTIMEcall" + R + "Successful", true},
    TAnswerCase{"FailedFirstDecides", "1B39" + U + "LastTIMEcall" + R + "Failed" + U + "LastSNTPcall" + R + "Successful", false},
    TAnswerCase{"OtherRecordsPassedOver", "1B39" + U + "Modem" + R + "Successful" + U + "LastSNTPcall" + R + "Successful", true},
    TAnswerCase{"SuccessfulOnlyInThirdField", "1B39" + U + "LastTIMEcall" + R + "Failed" + R + "Successful", false},
    TAnswerCase{"NoRecord", "1B39" + U + "Modem" + R + "Successful", false},
    TAnswerCase{"CommandOnly", "1B39", false},
    TAnswerCase{"SeparatorOnly", "1B39" + U, false},
    TAnswerCase{"Empty", "", false},
    TAnswerCase{"RecordWithoutField", "1B39" + U + "LastTIMEcall", false}),
  [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TimeSyncTest, ShortAnswersAreFailedPolls)
{
  TSimTimeSyncKnobs K;
  K.Answer1B39 = "1B39";
  Connect(TSimGeneration::NG, K);
  EXPECT_FALSE(StartTimeSyncNewGeneration(*Dev, false).Ok);
  EXPECT_EQ(Count("1B39"), static_cast<size_t>(TimeSyncPolls));
}

TEST_F(TimeSyncTest, SntpRecordAfterOtherRecordsEndsThePolling)
{
  TSimTimeSyncKnobs K = TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::SucceedAfter, 2);
  K.Record = "LastSNTPcall";
  K.RecordsBefore = "GSM" + R + "Successful";
  Connect(TSimGeneration::NG, K);
  EXPECT_TRUE(StartTimeSyncNewGeneration(*Dev, false).Ok);
  EXPECT_EQ(Count("1B39"), 2u);
}

TEST_F(TimeSyncTest, OldGenerationWritesTimeReadsStartsAndPollsUntilDone)
{
  Connect(TSimGeneration::KVR, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::SucceedAfter, 3));
  VClock.SetDate(EncodeDateTime(2026, 12, 12, 17, 5, 9, 0));
  const TTimeSyncOutcome Out = StartTimeSyncOldGeneration(*Dev, Win, false);
  EXPECT_TRUE(Out.Ok);
  EXPECT_EQ(Commands(), Join({"C001170509", "B058", "1B10"}, Repeat("B058", 3)));
}

TEST_F(TimeSyncTest, OldGenerationEmptyValueIsNotYetDone)
{
  TSimTimeSyncKnobs K;
  K.EmptyNrZeitsynch = true;
  Connect(TSimGeneration::KVR, K);
  EXPECT_FALSE(StartTimeSyncOldGeneration(*Dev, Win, false).Ok);
  EXPECT_EQ(Count("B058"), 1u + TimeSyncPolls);
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(TimeSyncTest, OldGenerationDeferredCallOnlyStarts)
{
  Connect(TSimGeneration::KVR, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  EXPECT_TRUE(StartTimeSyncOldGeneration(*Dev, Win, true).Ok);
  EXPECT_EQ(Count("1B10"), 1u);
  EXPECT_EQ(Count("B058"), 1u);
}

// How the older generation's start ends by the answer to "1B10": only a refusal counts.
struct TOldStartCase
{
  const char* Name;
  bool Deferred;
  enum { Refused, Unanswered } Answer;
  bool Ok;
};
void PrintTo(const TOldStartCase& C, std::ostream* Os) { *Os << C.Name; }

class TimeSyncOldStartTest : public TimeSyncTest, public ::testing::WithParamInterface<TOldStartCase>
{
};

TEST_P(TimeSyncOldStartTest, OnlyARefusalFails)
{
  const TOldStartCase& C = GetParam();
  TSimTimeSyncKnobs K = TSimTimeSyncKnobs::With(
      C.Answer == TOldStartCase::Refused ? TSimTimeSyncKnobs::Refuse : TSimTimeSyncKnobs::SucceedAfter);
  Connect(TSimGeneration::KVR, K);
  // The counter already reads "done": a poll after a refusal would pass it off as success.
  ASSERT_TRUE(Sim->SetParameterValue(58, "1"));
  if (C.Answer == TOldStartCase::Unanswered) {
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.SilentFor = "1B10";
    Knobs.SilentCount = 1;
    Sim->SetKnobs(Knobs);
  }
  const TTimeSyncOutcome Out = StartTimeSyncOldGeneration(*Dev, Win, C.Deferred);
  EXPECT_EQ(Out.Ok, C.Ok);
  EXPECT_FALSE(Out.LineLost);
  // Nothing is polled after a refusal or for a deferred call.
  const bool Polled = !C.Deferred && C.Answer != TOldStartCase::Refused;
  EXPECT_EQ(Count("B058"), Polled ? 2u : 1u);
  EXPECT_EQ(Count("1B10"), 1u);
}

INSTANTIATE_TEST_SUITE_P(
  Answers, TimeSyncOldStartTest,
  ::testing::Values(TOldStartCase{"RefusedNow", false, TOldStartCase::Refused, false},
                    TOldStartCase{"RefusedDeferred", true, TOldStartCase::Refused, false},
                    TOldStartCase{"UnansweredNow", false, TOldStartCase::Unanswered, true},
                    TOldStartCase{"UnansweredDeferred", true, TOldStartCase::Unanswered, true}),
  [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(TimeSyncTest, OldGenerationLineLostDuringPollingIsReportedOnce)
{
  Connect(TSimGeneration::KVR, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  DropAfter(5); // time, read, start and two polls
  const TTimeSyncOutcome Out = StartTimeSyncOldGeneration(*Dev, Win, false);
  EXPECT_TRUE(Out.LineLost);
  EXPECT_FALSE(Out.Ok);
  EXPECT_EQ(Win.ConnectionLostReports, 1);
}

TEST_F(TimeSyncTest, DateAndTimeComeFromOneReading)
{
  Connect(TSimGeneration::NG);
  const TDateTime T = EncodeDateTime(2027, 1, 2, 3, 4, 5, 0);
  EXPECT_TRUE(WriteDeviceDateTime(*Dev, Win, T).Ok);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"C002270102", "C001030405"}));
}

TEST_F(TimeSyncTest, RefusedDateFailsTheWayButTheTimeIsStillWritten)
{
  Connect(TSimGeneration::NG);
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.RefuseWith = '!';
  Knobs.RefuseFor = "C002";
  Sim->SetKnobs(Knobs);
  EXPECT_FALSE(WriteDeviceDateTime(*Dev, Win, EncodeDateTime(2027, 1, 2, 3, 4, 5, 0)).Ok);
  EXPECT_EQ(Count("C001030405"), 1u);
}

TEST_F(TimeSyncTest, LineLostAtTheTimeWriteIsReportedOnce)
{
  Connect(TSimGeneration::NG);
  DropAfter(1); // the date is answered, then the line goes
  const TTimeSyncOutcome Out = WriteDeviceDateTime(*Dev, Win, EncodeDateTime(2027, 1, 2, 3, 4, 5, 0));
  EXPECT_TRUE(Out.LineLost);
  EXPECT_FALSE(Out.Ok);
  EXPECT_EQ(Win.ConnectionLostReports, 1);
}

TEST(TimeSyncValues, NrZeitsynchAndTcpListen)
{
  EXPECT_TRUE(NrZeitsynchDone("1"));
  EXPECT_TRUE(NrZeitsynchDone("10"));
  EXPECT_FALSE(NrZeitsynchDone("0"));
  EXPECT_FALSE(NrZeitsynchDone("01"));
  EXPECT_FALSE(NrZeitsynchDone(""));
  EXPECT_EQ(TcpListenValueForIpWay("+00003"), "+00003");
  EXPECT_EQ(TcpListenValueForIpWay("+00005"), "+00005");
  for (const char* Saved : {"+00000", "-00001", "", "abc"})
    EXPECT_EQ(TcpListenValueForIpWay(Saved), "+00001") << Saved;
}

// The polls are a loop of commands: against a unit that never falls quiet after it answered the
// start they show no more messages than against a unit that does not answer them at all - no
// box per poll, the failed synchronisation reported once by the caller. A single command still
// gets its box.
class TimeSyncLoopTest : public TimeSyncTest
{
protected:
  // 31 polls of six seconds take about half a second. The unit's bytes fall due on this clock
  // and hold it until they are out, so the chatter never shows a whole gap.
  TimeSyncLoopTest() : TimeSyncTest(500) {}
};

TEST_F(TimeSyncLoopTest, PollsShowNoMoreMessagesForAUnitThatNeverFallsQuietThanForASilentOne)
{
  Connect(TSimGeneration::NG);
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.SilentFor = "1B39";
  Sim->SetKnobs(Knobs);
  Win.Boxes.clear();
  EXPECT_FALSE(StartTimeSyncNewGeneration(*Dev, false).Ok);
  EXPECT_EQ(Count("1B39"), size_t(TimeSyncPolls));
  const size_t SilentBoxes = Win.Boxes.size();
  TearDown();

  Connect(TSimGeneration::NG);
  SimArmChatter(*Sim, 200);
  Win.Boxes.clear();
  const TTimeSyncOutcome Out = StartTimeSyncNewGeneration(*Dev, false);
  EXPECT_FALSE(Out.Ok);
  EXPECT_FALSE(Out.LineLost);
  EXPECT_EQ(Commands(), std::vector<std::string>{"1B36T"}) << "no poll went out";
  EXPECT_EQ(Win.Boxes.size(), SilentBoxes) << (Win.Boxes.empty() ? "" : Win.Boxes.front().Text);

  // Outside a loop the same failure has its box, once.
  std::string Answer;
  EXPECT_FALSE(Dev->SendCommand("1B39", Answer));
  ASSERT_EQ(Win.Boxes.size(), SilentBoxes + 1);
  EXPECT_EQ(Win.Boxes.back().Text, ErrorCodeText(4, 9));
}
