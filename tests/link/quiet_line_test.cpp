// The line is quiet before a command goes out: against the simulated unit over a loopback
// socket and over a pseudo-terminal as the direct line. An answer far over the size limit
// whose rest trickles on leaves the next command its own answer; a unit that never falls
// quiet gets no command at all. The unit follows the test clock, so its trickle and the
// program's bounds meet at the same virtual times however busy the machine is.
#include "foundation/error_catalog.h"
#include "link/com_log_file.h"
#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"
#include "platform/clock.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/pty_pair.h"
#include "tests/support/sim_long_answer.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

const std::string STX = "\x02", ETX = "\x03", US = "\x1F";

struct TQuietRoute
{
  const char* Name;
  bool Tcp;          // else the direct line at the unit's 115200 bits/s, 8N1
  int64_t GapMs;     // quiet time the line needs before a command
  int64_t BoundMs;   // the longest the unit may keep sending before a command fails
};

void PrintTo(const TQuietRoute& C, std::ostream* Os)
{
  *Os << C.Name;
}

class QuietLineTest : public ::testing::TestWithParam<TQuietRoute>
{
protected:
  void SetUp() override
  {
    TSimOptions O;
    O.Tcp = GetParam().Tcp;
    O.Serial = !GetParam().Tcp;
    O.SerialCom = O.Serial ? 3 : 0;
    O.PortDir = Ports.Path();
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&Clock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    TSimKnobs K = Sim->Knobs();
    K.RequireLogin = false;
    K.Service.ErrorList = "Ab" + US + "0001";
    Sim->SetKnobs(K);
    if (GetParam().Tcp)
    {
      auto* S = new TDSfGClientSocketCommObj(".", &Log);
      Obj.reset(S);
      int32_t Group = 0, Code = 0;
      ASSERT_TRUE(S->Connect("127.0.0.1", Sim->TcpPort(), 5000, Group, Code));
    }
    else
    {
      auto* S = new TDSfGSerialCommObj(".", &Log);
      Obj.reset(S);
      ASSERT_EQ(S->OpenPort(3, 115200, db_8, none, sb_1), 0);
    }
  }
  void TearDown() override
  {
    Obj.reset();
    Sim->Stop();
  }

  bool Command(const std::string& ACmd)
  {
    St = TRueckgabe{};
    return Obj->SendReceive(STX + Obj->Prefix + ACmd + ETX, TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0);
  }

  std::vector<std::string> Received() const
  {
    std::vector<std::string> Inners;
    for (const TSimTelegram& T : Sim->Telegrams())
      Inners.push_back(T.Inner.substr(Obj->Prefix.size()));
    return Inners;
  }

  TVirtualClock Clock{1000};
  TClockScope Scope{Clock};
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
  std::unique_ptr<TDSfGCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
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

TEST_P(QuietLineTest, AUnitThatNeverFallsQuietGetsNoCommand)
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
  // It waited for its whole bound, and no longer than one wait step (1 s on this clock) past it.
  EXPECT_GE(Took, GetParam().BoundMs);
  EXPECT_LE(Took, GetParam().BoundMs + 1000);
  EXPECT_NE(LogText.find(ErrorCodeText(4, 9)), std::string::npos) << "the monitor says why";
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

// The bound is the line's time for the largest real answer: two minutes over TCP/IP, 17 s on
// the direct line at 115200 bits/s. The gap: a second over TCP/IP (it may be GPRS), 20 ms on
// the direct line.
INSTANTIATE_TEST_SUITE_P(Routes, QuietLineTest,
                         ::testing::Values(TQuietRoute{"TcpIp", true, 1000, 120000},
                                           TQuietRoute{"DirectLine115200", false, 20, 17067}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
