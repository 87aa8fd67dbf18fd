// Noise is no answer, on every route. The simulated unit answers a command in full and from
// then on answers nothing more, but keeps sending a byte now and then: over TCP/IP a byte every
// 1.5 s (its gap is 1 s), on the direct line at 115200 bits/s every 200 ms (gap 20 ms), behind
// the modem every 200 ms and every 750 ms (gap 500 ms). Where the noise is slower than the gap,
// every command goes out and noise is all that comes back: the next command fails at its own
// time-out counted from the send, and at its time-out plus one gap from the press at the
// latest. Where it is faster (200 ms behind the modem) nothing goes out and the command fails
// at the same bound. The device read fails within the sum of its tries' own time-outs and
// pauses, with its box. The unit and the program share the test clock, so the noise and the
// program's bounds meet at the same virtual times however busy the machine is.
#include "foundation/delay.h"
#include "foundation/error_catalog.h"
#include "device/latin1_text.h"
#include "tests/support/sim_chatter.h"
#include "tests/support/sim_commands.h"
#include "tests/support/sim_device_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The program's own time-outs and pauses that the device read may spend (device/).
constexpr int64_t SenderTimeoutMs = 5000;     // every command of the read and of a service function
constexpr int64_t LoginTimeoutMs = 10000;     // "K" and "I"
constexpr int64_t LoginPausesMs = 500 + 500;  // after the answer to "K" and after the one to "I"
constexpr int64_t HangUpTimeoutMs = 10000;    // the hang-up before a new connection
constexpr int64_t TcpOpenPauseMs = 200;       // after the socket opened
constexpr int64_t ModemCommandTimeoutMs = 3000;
constexpr int64_t ModemDialTimeoutMs = 120000;
constexpr int64_t ModemConnectPauseMs = 1500; // after the modem connected
constexpr int64_t ModemResetPauseMs = 1000;   // DTR low between two rounds of the modem's set-up
// A wait step's longest time (the engine's LineStepMs): a wait ends within one of its end.
constexpr int64_t StepMs = 50;

struct TNoiseRoute
{
  const char* Name;
  TSimDeviceRoute Route;
  int NoiseGapMs;      // the unit's pause between two stray bytes
  int64_t GapMs;       // the route's quiet gap before a command
  int64_t SendPauseMs; // the serial transports' own pause before every write
};

void PrintTo(const TNoiseRoute& C, std::ostream* Os)
{
  *Os << C.Name;
}

class SlowNoiseTest : public ::testing::TestWithParam<TNoiseRoute>, protected TSimDeviceFixture
{
protected:
  void SetUp() override
  {
    std::string Error;
    ASSERT_TRUE(StartDevice(GetParam().Route, Error)) << Error;
    // A unit that answers: the window has read it, and the line stands.
    ASSERT_TRUE(Dev->ReadDeviceData(false, true, true)) << (Win.Boxes.empty() ? "" : Win.Boxes[0].Text);
    Win.Boxes.clear();
  }

  // The unit answers "Verbindungsstatus" in full, then only sends noise; commands beginning
  // with ASilentFor get no answer from now on.
  void AnswerThenNoise(const std::string& ASilentFor)
  {
    SimArmChatter(*Sim, GetParam().NoiseGapMs);
    // The noise goes on when the program lets go of the line: the unit on the direct line
    // never learns of it, and the modem passes the bytes on after its hang-up.
    Knobs([](TSimKnobs& K) { K.AnswersOutliveTheProgram = true; });
    TSimModemKnobs MK = Sim->ModemKnobs();
    MK.PassesOnAfterHangUp = true;
    Sim->SetModemKnobs(MK);
    std::string Answer;
    ASSERT_TRUE(Dev->SendCommand("1B36", Answer));
    Knobs([&](TSimKnobs& K) { K.SilentFor = ASilentFor; });
    // The technician reads the answer before the next press, in short steps: the clock stands
    // while a byte that fell due is on its way.
    for (int Ms = 0; Ms < 1000; Ms += 10)
      Delay(10);
  }

  // The program clock's time of the last send heading; -1 when there is none.
  int64_t LastSentAt() const
  {
    for (size_t I = Log.size(); I-- > 0;)
      if (Log[I].second.find("*** Sendedaten") != std::string::npos)
        return Log[I].first;
    return -1;
  }
};

// The error list after the noise began. Where the noise is slower than the gap it goes out
// (the line falls quiet for a whole gap between two stray bytes) and fails at its own time-out
// from the send, as against a silent unit, and the noise that came meanwhile is dropped and
// shown on the monitor. Where it is faster (200 ms behind the modem, whose gap is 500 ms) the
// unit never falls quiet: nothing goes out and the box says so, at the time-out plus one gap.
TEST_P(SlowNoiseTest, TheNextCommandFailsWithinItsTimeOutPlusOneGap)
{
  const TNoiseRoute& R = GetParam();
  AnswerThenNoise("*");
  Sim->ClearRecords();
  const size_t LogBefore = Log.size();
  const int64_t Start = VClock.MonotonicMs();
  std::string Answer;
  EXPECT_FALSE(Dev->SendCommand("F", Answer));
  const int64_t Took = VClock.MonotonicMs() - Start;
  EXPECT_EQ(Answer, "");
  EXPECT_LE(Took, SenderTimeoutMs + R.GapMs + R.SendPauseMs + StepMs);
  if (R.NoiseGapMs < R.GapMs)
  {
    EXPECT_TRUE(SimCommands(*Sim).empty()) << "a unit that never falls quiet gets no command";
    EXPECT_GE(Took, SenderTimeoutMs + R.GapMs);
    EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{ErrorCodeText(4, 9)});
    return;
  }
  EXPECT_EQ(SimCommands(*Sim), std::vector<std::string>{"F"}) << "the command went out";
  // The quiet wait took at most two gaps: a stray byte waiting when it began counts from its
  // first look, and the next may come just within the gap after it. The time-out counts from
  // the send, but noise ends the command at its time-out plus one gap from its start.
  const int64_t Sent = LastSentAt();
  ASSERT_GE(Sent, Start);
  EXPECT_LE(Sent - Start, 2 * R.GapMs + R.SendPauseMs + StepMs);
  EXPECT_GE(Took, SenderTimeoutMs);
  EXPECT_GE(VClock.MonotonicMs() - Sent, SenderTimeoutMs - R.GapMs);
  EXPECT_LE(VClock.MonotonicMs() - Sent, SenderTimeoutMs + StepMs);
  EXPECT_TRUE(LogHolds(Latin1(" Zeichen vor STX gehören zu keiner Antwort und wurden verworfen"), LogBefore))
      << "the noise is shown as dropped";
  EXPECT_TRUE(Win.Boxes.empty()) << "a silent unit's failure: the function's own text, no box";
}

// The device read with the noise going on: it connects anew and sends "B003" (on the direct
// line a second time at the other line setting), and ends with "Fehler beim Senden" within the
// sum of its tries' own time-outs and pauses; its last try ends at its own time-out.
TEST_P(SlowNoiseTest, TheDeviceReadFailsWithinItsTriesBound)
{
  const TNoiseRoute& R = GetParam();
  // The login is answered, the read's commands are not. A new TCP/IP connection is a new
  // session of the unit: its noise begins after the answer to "K".
  AnswerThenNoise("B");
  if (R.Route == TSimDeviceRoute::Tcp)
    SimArmChatter(*Sim, R.NoiseGapMs);
  Sim->ClearRecords();
  const size_t LogBefore = Log.size();
  const int64_t Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->ReadDeviceData(false, true, true));
  const int64_t Took = VClock.MonotonicMs() - Start;

  const std::vector<std::string> Sent = SimCommands(*Sim);
  const bool NeverQuiet = R.NoiseGapMs < R.GapMs;
  int64_t Bound = 0;
  switch (R.Route)
  {
  case TSimDeviceRoute::Tcp:
    EXPECT_EQ(Sent, (std::vector<std::string>{"K", "I" + Password, "B003"}));
    Bound = HangUpTimeoutMs + TcpOpenPauseMs + 2 * LoginTimeoutMs + LoginPausesMs + SenderTimeoutMs;
    break;
  case TSimDeviceRoute::DirectLine:
    // The second try goes out at 9600 7E1, where the unit sees only noise.
    EXPECT_EQ(Sim->Telegrams().size(), 2u);
    Bound = 2 * SenderTimeoutMs;
    break;
  case TSimDeviceRoute::Modem:
    // The hang-up's listen, then the modem's commands: on a line that never falls quiet none
    // goes out, and each of the three rounds ends at the command's time-out and a reset.
    Bound = HangUpTimeoutMs + R.GapMs + StepMs;
    if (NeverQuiet)
    {
      EXPECT_TRUE(Sim->ModemCommands().empty());
      Bound += 3 * (ModemCommandTimeoutMs + R.GapMs + StepMs + ModemResetPauseMs);
    }
    else
      Bound += int64_t(Sim->ModemCommands().size()) * (ModemCommandTimeoutMs + R.GapMs + R.SendPauseMs + StepMs) -
               ModemCommandTimeoutMs + ModemDialTimeoutMs + ModemConnectPauseMs + 2 * LoginTimeoutMs +
               LoginPausesMs + SenderTimeoutMs;
    break;
  }
  // Each telegram may wait for the quiet line (up to two gaps) and the transport's pause.
  const int64_t Telegrams = int64_t(Sim->Telegrams().size());
  Bound += Telegrams * (2 * R.GapMs + R.SendPauseMs + StepMs);
  EXPECT_LE(Took, Bound);
  if (R.Route == TSimDeviceRoute::Modem && NeverQuiet)
  {
    EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Modem kann nicht initialisiert werden."});
    return;
  }
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Fehler beim Senden"});
  EXPECT_EQ(Win.Lamp, 2);
  EXPECT_TRUE(LogHolds("*** Sendedaten", LogBefore));
  EXPECT_LE(VClock.MonotonicMs() - LastSentAt(), SenderTimeoutMs + StepMs) << "the last try ends at its time-out";
}

INSTANTIATE_TEST_SUITE_P(Routes, SlowNoiseTest,
                         ::testing::Values(TNoiseRoute{"TcpIpEvery1500ms", TSimDeviceRoute::Tcp, 1500, 1000, 0},
                                           TNoiseRoute{"DirectLine115200Every200ms", TSimDeviceRoute::DirectLine, 200,
                                                       20, 30},
                                           TNoiseRoute{"ModemEvery200ms", TSimDeviceRoute::Modem, 200, 500, 30},
                                           TNoiseRoute{"ModemEvery750ms", TSimDeviceRoute::Modem, 750, 500, 30}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
