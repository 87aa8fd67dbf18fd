// A unit that answers a command 9 s after that command's time-out, while the technician's next
// command, the error list, already waits: the unit answers in order, so the late answer comes
// first and the error list's own answer right after it. The error list must get its own answer
// (reading it acknowledges the errors in the unit; dropped, they would be lost), and the late
// one is shown on the monitor as no answer to it. A refusal and the refused "G"'s lower-case
// "g" are still taken as the answers they are. Over TCP/IP and the direct line, against the
// simulated unit on the test clock.
#include "foundation/control_chars.h"
#include "foundation/delay.h"
#include "tests/support/sim_commands.h"
#include "tests/support/sim_device_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

constexpr int SenderTimeoutMs = 5000;
const std::string ForeignNote = "Telegramm passt nicht zum gesendeten Befehl und wurde verworfen";

struct TLateRoute
{
  const char* Name;
  TSimDeviceRoute Route;
};

void PrintTo(const TLateRoute& C, std::ostream* Os)
{
  *Os << C.Name;
}

class LateAnswerTest : public ::testing::TestWithParam<TLateRoute>, protected TSimDeviceFixture
{
protected:
  void SetUp() override
  {
    std::string Error;
    ASSERT_TRUE(StartDevice(GetParam().Route, Error)) << Error;
    ASSERT_TRUE(Dev->ReadDeviceData(false, true, true)) << (Win.Boxes.empty() ? "" : Win.Boxes[0].Text);
    Knobs([](TSimKnobs& K) { K.Service.ErrorList = std::string("Ab") + US + "0001"; });
  }
};

TEST_P(LateAnswerTest, TheErrorListGetsItsOwnAnswerNotALateOne)
{
  // "Inbetriebnahmezeitpunkt lesen": the unit answers it 9 s after its time-out.
  Knobs([](TSimKnobs& K) { K.AnswerDelayMs = SenderTimeoutMs + 9000; });
  std::string Answer;
  const int64_t Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->SendCommand("I0", Answer));
  Knobs([](TSimKnobs& K) { K.AnswerDelayMs = 0; });
  // The technician presses "Fehlerliste" while the late answer is still to come, and it comes
  // within the error list's own time-out.
  while (VClock.MonotonicMs() - Start < 10000)
    Delay(10);
  Sim->ClearRecords();
  const size_t LogBefore = Log.size();
  ASSERT_TRUE(Dev->SendCommand("F", Answer)) << Answer;
  EXPECT_EQ(Answer, std::string("FAb") + US + "0001");
  EXPECT_TRUE(Sim->Knobs().Service.ErrorList.empty()) << "the unit acknowledged the list it sent";
  EXPECT_EQ(SimCommands(*Sim), std::vector<std::string>{"F"});
  // The late answer is on the monitor, with the note that it was no answer to the error list.
  EXPECT_TRUE(LogHolds("\nI", LogBefore)) << "the late answer to \"I0\" is shown";
  EXPECT_TRUE(LogHolds(ForeignNote, LogBefore));
  EXPECT_TRUE(Win.Boxes.empty());
}

TEST_P(LateAnswerTest, ARefusalAndTheLowerCaseLetterAreStillAnswers)
{
  // A unit that is no master station answers "G" with "g": the answer the page reports.
  Knobs([](TSimKnobs& K) { K.Service.Leitstation = false; });
  std::string Answer;
  int64_t Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->SendCommand("G", Answer));
  EXPECT_EQ(Answer, "g");
  EXPECT_LT(VClock.MonotonicMs() - Start, SenderTimeoutMs) << "taken as it came, not waited past";

  // A refusal belongs to any command.
  Knobs([](TSimKnobs& K) {
    K.Fault = TSimFault::Refuse;
    K.FaultAt = 1;
  });
  Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->SendCommand("F", Answer));
  EXPECT_EQ(Answer, "?");
  EXPECT_LT(VClock.MonotonicMs() - Start, SenderTimeoutMs);
  EXPECT_FALSE(LogHolds(ForeignNote));
}

INSTANTIATE_TEST_SUITE_P(Routes, LateAnswerTest,
                         ::testing::Values(TLateRoute{"TcpIp", TSimDeviceRoute::Tcp},
                                           TLateRoute{"DirectLine", TSimDeviceRoute::DirectLine}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
