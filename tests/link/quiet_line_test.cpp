// The line is quiet before a command goes out: against the simulated unit over a loopback
// socket and over a pseudo-terminal as the direct line. An answer far over the size limit
// whose rest trickles on leaves the next command its own answer; a unit that never falls
// quiet gets no command at all, and holds it no longer than its own time-out plus one gap; only
// a whole telegram with nothing after it settles the line. The unit follows the test clock, so
// its trickle and the program's bounds meet at the same virtual times however busy the machine
// is.
#include "foundation/delay.h"
#include "foundation/error_catalog.h"
#include "link/com_log_file.h"
#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"
#include "platform/clock.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/pty_pair.h"
#include "tests/support/sim_route.h"
#include "tests/support/sim_chatter.h"
#include "tests/support/sim_long_answer.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace {

const std::string STX = "\x02", ETX = "\x03", US = "\x1F";

struct TQuietRoute
{
  const char* Name;
  bool Tcp;             // else the direct line at the unit's 115200 bits/s, 8N1
  int64_t GapMs;        // quiet time the line needs before a command
  int64_t SendDelayMs;  // the pause every send makes first
  int64_t ChatterGapMs; // a pause between the bytes of a chattering unit shorter than the gap
};

// The idle time-out of every command here.
constexpr int32_t CommandTimeoutMs = 5000;
// A wait step's longest time (the engine's LineStepMs).
constexpr int64_t StepMs = 50;

void PrintTo(const TQuietRoute& C, std::ostream* Os)
{
  *Os << C.Name;
}

// AFactor: how much faster than real time the test clock runs (see TVirtualClock).
template <int AFactor>
class TQuietLineFixture : public ::testing::TestWithParam<TQuietRoute>
{
protected:
  void SetUp() override
  {
    std::string Error;
    ASSERT_TRUE(StartSimRoute({GetParam().Tcp, 115200, Ports.Path(), {}}, Clock, Log, Sim, Obj, Error)) << Error;
  }
  void TearDown() override
  {
    Obj.reset();
    Sim->Stop();
  }

  bool Command(const std::string& ACmd, int32_t AByteCount = 0)
  {
    St = TRueckgabe{};
    return Obj->SendReceive(STX + Obj->Prefix + ACmd + ETX, TCharSet{'\x03'}, 1, CommandTimeoutMs, true, St,
                            LineGone, AByteCount);
  }

  // Changes the unit's knobs.
  void Knobs(const std::function<void(TSimKnobs&)>& AChange)
  {
    TSimKnobs K = Sim->Knobs();
    AChange(K);
    Sim->SetKnobs(K);
  }

  std::vector<std::string> Received() const
  {
    std::vector<std::string> Inners;
    for (const TSimTelegram& T : Sim->Telegrams())
      Inners.push_back(T.Inner.substr(Obj->Prefix.size()));
    return Inners;
  }

  TVirtualClock Clock{AFactor};
  TClockScope Scope{Clock};
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
  std::unique_ptr<TDSfGCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
};

using QuietLineTest = TQuietLineFixture<1000>;
// Where a wait's length is asserted to a few milliseconds: a 1 ms step of this clock moves it
// by 10 ms, not by a second.
class QuietLineTimingTest : public TQuietLineFixture<10>
{
};

TEST_P(QuietLineTest, TheRestOfACutAnswerIsDroppedAndTheNextCommandGetsItsOwnAnswer)
{
  // The error list's own answer comes once the long one is over; the unit trickles 500 bytes
  // every 10 ms until then.
  constexpr int TrickleMs = 3000;
  SimArmLongAnswer(*Sim, TCommObj::MaxAnswerSize + 1000, TrickleMs);
  EXPECT_FALSE(Command("1B211"));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 8);
  const size_t LogBeforeNext = LogText.size();

  // The error list right after: the unit's own answer, which it acknowledged by sending it.
  ASSERT_TRUE(Command("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, STX + "F" + "Ab" + US + "0001" + ETX);
  EXPECT_TRUE(Sim->Knobs().Service.ErrorList.empty());
  EXPECT_FALSE(LineGone);
  EXPECT_EQ(Received(), (std::vector<std::string>{"1B211", "F"}));

  // It went out once the trickle had ended and the line had been quiet for its gap.
  const std::vector<TSimTelegram> T = Sim->Telegrams();
  ASSERT_EQ(T.size(), 2u);
  EXPECT_GE(T[1].TimeMs - T[0].TimeMs, TrickleMs + GetParam().GapMs);

  // The monitor showed what was dropped, between the cut answer and the error list's send.
  const std::string Next = LogText.substr(LogBeforeNext);
  const size_t Dropping = Next.find("Ger\xE4t sendet noch");
  const size_t Sent = Next.find("*** Sendedaten:");
  ASSERT_NE(Dropping, std::string::npos);
  ASSERT_NE(Sent, std::string::npos);
  EXPECT_LT(Dropping, Sent);
  EXPECT_NE(Next.substr(Dropping, Sent - Dropping).find("00000"), std::string::npos);
}

// A unit that never falls quiet holds a command no longer than a silent one would, plus one
// gap: the wait gives up at the command's own time-out plus the gap, whatever the line's time
// for the largest answer.
TEST_P(QuietLineTimingTest, AUnitThatNeverFallsQuietGetsNoCommand)
{
  SimArmLongAnswer(*Sim, TCommObj::MaxAnswerSize + 1000, 0);
  EXPECT_FALSE(Command("1B211"));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 8);

  const int64_t Start = Clock.MonotonicMs();
  EXPECT_FALSE(Command("W"));
  const int64_t Took = Clock.MonotonicMs() - Start;
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 9);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_FALSE(LineGone) << "a talking unit is no lost line";
  EXPECT_EQ(Received(), std::vector<std::string>{"1B211"}) << "no warm start";
  // It waited for its time-out and the gap, and no longer than one wait step past them.
  EXPECT_GE(Took, CommandTimeoutMs + GetParam().GapMs);
  EXPECT_LE(Took, CommandTimeoutMs + GetParam().GapMs + StepMs);
  EXPECT_NE(LogText.find(ErrorCodeText(4, 9)), std::string::npos) << "the monitor says why";
}

// The technician's case: the unit answers a command in full and then keeps sending a byte now
// and then, never pausing for a whole gap. The next command fails with (4, 9) at its own
// time-out plus one gap, as late as against a silent unit plus that gap, with nothing sent.
TEST_P(QuietLineTimingTest, AChatteringUnitCostsTheNextCommandItsTimeOutPlusOneGap)
{
  Knobs([](TSimKnobs& K) {
    K.SilentFor = "W";
    K.SilentCount = 1;
  });
  int64_t Start = Clock.MonotonicMs();
  EXPECT_FALSE(Command("W"));
  const int64_t SilentTook = Clock.MonotonicMs() - Start;
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);

  SimArmChatter(*Sim, int(GetParam().ChatterGapMs));
  ASSERT_TRUE(Command("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, STX + "F" + "Ab" + US + "0001" + ETX);
  // The technician reads the answer before the next press; the unit chatters meanwhile. The
  // pause runs in short steps: the clock stands while a byte that fell due is on its way.
  for (int Ms = 0; Ms < 1000; Ms += 10)
    Delay(10);

  Start = Clock.MonotonicMs();
  EXPECT_FALSE(Command("W"));
  const int64_t Took = Clock.MonotonicMs() - Start;
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 9);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_FALSE(LineGone);
  EXPECT_EQ(Received(), (std::vector<std::string>{"W", "F"})) << "the second W never went out";
  EXPECT_GE(Took, CommandTimeoutMs + GetParam().GapMs);
  EXPECT_LE(Took, CommandTimeoutMs + GetParam().GapMs + StepMs);
  EXPECT_LE(Took, SilentTook + GetParam().GapMs + StepMs) << "no longer than a silent unit, plus one gap";
}

// The rest of a cut answer trickles in for 4 s before the next command may go out; the unit
// then answers that command 3.5 s after it came. A long quiet wait takes nothing from the
// command's own time-out: its answer has the time-out (less at most one gap) from the send.
TEST_P(QuietLineTimingTest, ALongQuietWaitLeavesTheAnswerItsTimeOut)
{
  constexpr int TrickleMs = 4000;
  constexpr int AnswerAfterMs = 3500;
  SimArmLongAnswer(*Sim, TCommObj::MaxAnswerSize + 1000, TrickleMs);
  EXPECT_FALSE(Command("1B211"));
  EXPECT_EQ(St.Fehlercode, 8);
  Knobs([](TSimKnobs& K) { K.AnswerDelayMs = AnswerAfterMs; });
  const int64_t Start = Clock.MonotonicMs();
  ASSERT_TRUE(Command("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, STX + "F" + "Ab" + US + "0001" + ETX);
  // It waited most of the trickle before it went out, and longer than its time-out in all.
  const std::vector<TSimTelegram> T = Sim->Telegrams();
  ASSERT_EQ(T.size(), 2u);
  EXPECT_GE(T[1].TimeMs - T[0].TimeMs, TrickleMs);
  EXPECT_GT(Clock.MonotonicMs() - Start, CommandTimeoutMs + GetParam().GapMs);
}

struct TSettleCase
{
  const char* Name;
  std::string AfterEtx; // what the unit sends right after the answer's ETX
  bool ByteCount;       // the answer is taken by its byte count, not by its ETX
  bool Settles;         // the next command goes out without waiting for a gap
};

// Only a framed exchange that ended at its ETX with nothing after it settles the line. Bytes
// after the ETX, or an answer taken by its byte count, leave it unsettled: the next command
// waits for a whole gap after the last byte. The unit answers at once, so the gap shows as
// the time between the two telegrams it received.
TEST_P(QuietLineTimingTest, OnlyAWholeTelegramWithNothingAfterItSettlesTheLine)
{
  const TSettleCase Cases[] = {{"whole telegram", "", false, true},
                               {"bytes after the ETX", "xyz", false, false},
                               {"byte-count listen", "", true, false}};
  ASSERT_TRUE(Command("B003"));
  const int32_t AnswerSize = int32_t(St.Antwort.size());
  for (const TSettleCase& C : Cases)
  {
    SCOPED_TRACE(C.Name);
    Knobs([&](TSimKnobs& K) { K.TextAfterEtx = C.AfterEtx; });
    Sim->ClearRecords();
    ASSERT_TRUE(Command("B003", C.ByteCount ? AnswerSize : 0)) << St.Fehlergruppe << "/" << St.Fehlercode;
    Knobs([](TSimKnobs& K) { K.TextAfterEtx.clear(); });
    ASSERT_TRUE(Command("B003")) << St.Fehlergruppe << "/" << St.Fehlercode;
    const std::vector<TSimTelegram> T = Sim->Telegrams();
    ASSERT_EQ(T.size(), 2u);
    const int64_t Between = T[1].TimeMs - T[0].TimeMs;
    if (C.Settles)
      EXPECT_LT(Between, GetParam().SendDelayMs + GetParam().GapMs);
    else
      EXPECT_GE(Between, GetParam().SendDelayMs + GetParam().GapMs);
  }
}

TEST_P(QuietLineTest, ADropBeyondAnAnswersWorthIsCountedNotShown)
{
  // Several answers' worth at once: the exchange takes one, the wait before the next drops the
  // rest and shows as much of it as an answer, then how much more it dropped. A socket may
  // hold megabytes, which the exchange's last read takes and drops with it; a pseudo-terminal
  // holds a few kilobytes.
  SimArmLongAnswer(*Sim, (GetParam().Tcp ? 12 : 3) * TCommObj::MaxAnswerSize, 1);
  EXPECT_FALSE(Command("1B211"));
  const size_t LogBeforeNext = LogText.size();
  ASSERT_TRUE(Command("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, STX + "F" + "Ab" + US + "0001" + ETX);

  const std::string Next = LogText.substr(LogBeforeNext);
  const size_t Shown = Next.find(std::string(1000, '0'));
  ASSERT_NE(Shown, std::string::npos);
  EXPECT_EQ(Next.find_first_not_of('0', Shown) - Shown, TCommObj::MaxAnswerSize);
  EXPECT_NE(Next.find(" Bytes vom Ger\xE4t verworfen, ohne sie anzuzeigen"), std::string::npos);
  EXPECT_LT(Next.size(), TCommObj::MaxAnswerSize + 4096);
}

// The gap: a second over TCP/IP (it may be GPRS), 20 ms on the direct line, whose sends wait
// 30 ms first.
const auto Routes = ::testing::Values(TQuietRoute{"TcpIp", true, 1000, 0, 200},
                                      TQuietRoute{"DirectLine115200", false, 20, 30, 10});
std::string RouteName(const ::testing::TestParamInfo<TQuietRoute>& AInfo)
{
  return AInfo.param.Name;
}
INSTANTIATE_TEST_SUITE_P(Routes, QuietLineTest, Routes, RouteName);
INSTANTIATE_TEST_SUITE_P(Routes, QuietLineTimingTest, Routes, RouteName);

} // namespace
