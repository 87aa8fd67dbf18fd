// The quiet line before a command on the modem route: against the simulated unit behind the
// simulated modem on a pseudo-terminal, its 500 ms gap, a unit that never falls quiet before a
// telegram and before a modem command, and a send that leaves the line unsettled; through a
// fake line (a line error, which a pseudo-terminal cannot make), the modem's own bytes as line
// activity.
#include "foundation/error_catalog.h"
#include "link/com_log_file.h"
#include "link/modem_comm_obj.h"
#include "tests/support/fake_serial_line.h"
#include "tests/support/pty_pair.h"
#include "tests/support/sim_chatter.h"
#include "tests/support/virtual_clock.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

namespace {

const std::string STX = "\x02", ETX = "\x03";

std::string Telegram(const std::string& AInner)
{
  return STX + AInner + ETX;
}

// The modem's quiet gap, and the idle time-outs of a telegram and of a modem command here.
constexpr int64_t ModemGapMs = 500;
constexpr int32_t TelegramTimeoutMs = 5000;
constexpr int32_t ModemCommandTimeoutMs = 3000;
// A wait step's longest time (the engine's LineStepMs).
constexpr int64_t StepMs = 50;

class ModemQuietLineTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TSimOptions O;
    O.Modem = true;
    O.ModemCom = 4;
    O.PortDir = Ports.Path();
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&Virtual);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Knobs([](TSimKnobs& K) { K.RequireLogin = false; });
    Obj = std::make_unique<TDSfGModemCommObj>(".", &Log);
    ASSERT_EQ(Obj->OpenPort(4, 57600, db_8, none, sb_1), 0);
    ASSERT_TRUE(Obj->SendModemCommand("atdT0815\r", 120000, St, false));
    int32_t Group = 0, Code = 0;
    ASSERT_TRUE(CheckModemAnswer(St.Antwort, Group, Code)) << St.Antwort;
    Obj->SetConnected(true);
    ASSERT_TRUE(Sim->WaitForModemData(true, 2000));
  }

  bool Exchange(const std::string& AInner, int32_t ATimeout = TelegramTimeoutMs)
  {
    St = TRueckgabe{};
    return Obj->SendReceive(Telegram("YW" + AInner), TCharSet{'\x03'}, 1, ATimeout, true, St, LineGone, 0);
  }

  void Knobs(const std::function<void(TSimKnobs&)>& AChange)
  {
    TSimKnobs K = Sim->Knobs();
    AChange(K);
    Sim->SetKnobs(K);
  }

  // Waits AMs as the window would between two presses, in short steps: the clock stands while
  // a byte that fell due is on its way.
  static void Pause(int AMs)
  {
    for (int Ms = 0; Ms < AMs; Ms += 10)
      Clock().WaitStep(-1, 10);
  }

  std::vector<std::string> Received() const
  {
    std::vector<std::string> Inners;
    for (const TSimTelegram& T : Sim->Telegrams())
      Inners.push_back(T.Inner.substr(2));
    return Inners;
  }

  size_t SendCount() const
  {
    size_t N = 0;
    for (size_t P = LogText.find("*** Sendedaten:"); P != std::string::npos; P = LogText.find("*** Sendedaten:", P + 1))
      ++N;
    return N;
  }

  // A 1 ms step moves this clock by 10 ms: waits are measured to a step.
  TVirtualClock Virtual{10};
  TClockScope Scope{Virtual};
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::string LogText;
  // The program clock's time of every send heading in the log.
  std::vector<int64_t> SentAtMs;
  TComLogFile Log{[this](const std::string& T) {
    LogText += T;
    if (T.find("*** Sendedaten:") != std::string::npos)
      SentAtMs.push_back(Clock().MonotonicMs());
  }};
  std::unique_ptr<TDSfGModemCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
};

TEST_F(ModemQuietLineTest, TheGapIsHalfASecondAndOnlyAWholeTelegramSettlesTheLine)
{
  EXPECT_EQ(Obj->QuietGapMs(), ModemGapMs);
  ASSERT_TRUE(Exchange("B003"));
  // A whole answer: the next telegram goes out after the send's own 30 ms.
  Sim->ClearRecords();
  ASSERT_TRUE(Exchange("B003"));
  Knobs([](TSimKnobs& K) { K.TextAfterEtx = "xyz"; });
  ASSERT_TRUE(Exchange("B003"));
  Knobs([](TSimKnobs& K) { K.TextAfterEtx.clear(); });
  // Bytes after the ETX: the next one waits for the gap after them.
  ASSERT_TRUE(Exchange("B003"));
  const std::vector<TSimTelegram> T = Sim->Telegrams();
  ASSERT_EQ(T.size(), 3u);
  EXPECT_LT(T[1].TimeMs - T[0].TimeMs, 30 + ModemGapMs);
  EXPECT_GE(T[2].TimeMs - T[1].TimeMs, 30 + ModemGapMs);
}

// A telegram sent without waiting for its answer leaves the line unsettled, whatever the
// exchange before it ended with: the next command waits for the gap, drops the late answer
// and gets its own.
TEST_F(ModemQuietLineTest, EverySendUnsettlesTheLine)
{
  ASSERT_TRUE(Exchange("B003"));
  Knobs([](TSimKnobs& K) { K.AnswerDelayMs = 100; });
  ASSERT_TRUE(Exchange("B003", 0));
  ASSERT_TRUE(Exchange("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort.substr(0, 2), STX + "F");
  EXPECT_NE(LogText.find("Ger\xE4t sendet noch"), std::string::npos) << "the late answer was dropped";
}

// The unit answers and then sends a byte every 200 ms, never pausing for the modem's gap: a
// telegram and a modem command each fail with (4, 9) at their own time-out plus the gap, and
// neither goes out.
TEST_F(ModemQuietLineTest, AChatteringUnitCostsEachCommandItsTimeOutPlusOneGap)
{
  SimArmChatter(*Sim, 200);
  ASSERT_TRUE(Exchange("B003"));
  Pause(1000);
  const size_t SentBefore = SendCount();

  int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(Exchange("F"));
  int64_t Took = Clock().MonotonicMs() - Start;
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 9);
  EXPECT_FALSE(LineGone);
  EXPECT_GE(Took, TelegramTimeoutMs + ModemGapMs);
  EXPECT_LE(Took, TelegramTimeoutMs + ModemGapMs + StepMs);

  Start = Clock().MonotonicMs();
  EXPECT_FALSE(Obj->SendModemCommand("at\r", ModemCommandTimeoutMs, St, false));
  Took = Clock().MonotonicMs() - Start;
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 9);
  EXPECT_GE(Took, ModemCommandTimeoutMs + ModemGapMs);
  EXPECT_LE(Took, ModemCommandTimeoutMs + ModemGapMs + StepMs);

  EXPECT_EQ(SendCount(), SentBefore) << "nothing went out";
  EXPECT_EQ(Received(), std::vector<std::string>{"B003"});
  EXPECT_NE(LogText.find(ErrorCodeText(4, 9)), std::string::npos);
}

// A modem listen amid bytes that never pause for the modem's gap ends at its own time-out plus
// one gap, counted from its start, with (4, 1) and what came in the answer: the hang-up's
// listen (DTR dropped, an empty command, 10 s) behind a modem that passes the unit's bytes on
// after its "OK", and a command whose answer is followed by a byte every 200 ms. The hang-up
// judges such an answer as a time-out, whatever it holds.
struct TListenCase
{
  const char* Name;
  bool HangUp;          // the hang-up's listen; else a command sent into a quiet line
  std::string Command;  // empty: only listens
  int32_t TimeoutMs;
};

void PrintTo(const TListenCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class ModemListenAmidNoiseTest : public ModemQuietLineTest, public ::testing::WithParamInterface<TListenCase>
{
};

TEST_P(ModemListenAmidNoiseTest, EndsAtItsTimeOutPlusOneGap)
{
  const TListenCase& C = GetParam();
  SimArmChatter(*Sim, 200);
  TSimModemKnobs MK = Sim->ModemKnobs();
  MK.PassesOnAfterHangUp = true;
  Sim->SetModemKnobs(MK);
  if (C.HangUp)
  {
    // The unit's answer starts the chatter; then the hang-up.
    ASSERT_TRUE(Exchange("B003"));
    Pause(1000);
    Obj->SetConnected(false);
    Obj->Serial->ClearDTR();
  }
  const size_t SentBefore = SentAtMs.size();
  const int64_t CalledAt = Clock().MonotonicMs();
  EXPECT_FALSE(Obj->SendModemCommand(C.Command, C.TimeoutMs, St, false));
  const int64_t EndedAt = Clock().MonotonicMs();
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);
  EXPECT_NE(St.Antwort.find("xx"), std::string::npos) << "the noise stays in the answer";
  if (C.HangUp)
  {
    EXPECT_NE(St.Antwort.find("OK"), std::string::npos) << St.Antwort;
  }
  // The listen starts at the send (or at the call when nothing is sent).
  ASSERT_EQ(SentAtMs.size(), SentBefore + (C.Command.empty() ? 0 : 1));
  const int64_t ListenFrom = C.Command.empty() ? CalledAt : SentAtMs.back();
  EXPECT_GE(EndedAt - ListenFrom, C.TimeoutMs + ModemGapMs);
  EXPECT_LE(EndedAt - ListenFrom, C.TimeoutMs + ModemGapMs + StepMs);
  EXPECT_FALSE(LineGone);
  if (C.HangUp)
    Obj->Serial->SetDTR();
}

INSTANTIATE_TEST_SUITE_P(Listens, ModemListenAmidNoiseTest,
                         ::testing::Values(TListenCase{"HangUp", true, "", 10000},
                                           TListenCase{"Command", false, Telegram("YWB003"), ModemCommandTimeoutMs}),
                         [](const ::testing::TestParamInfo<TListenCase>& I) { return std::string(I.param.Name); });

// The modem's own words are line activity: a modem command that a line error ended right after
// bytes came leaves the next command a whole gap to wait from them.
TEST(ModemQuietLineFake, TheModemsBytesCountAsLineActivity)
{
  TVirtualClock Virtual{10};
  TClockScope Scope{Virtual};
  TFakeLineScope Fake;
  ASSERT_TRUE(Fake.AddPort(2));
  TDSfGModemCommObj Obj(".", nullptr);
  ASSERT_EQ(Obj.OpenPort(2, 57600, db_8, none, sb_1), 0);
  Fake.State->OnWrite = [](TFakeLineState& S) {
    S.Input = "\r\nOK";
    S.PendingErrors = CE_RXPARITY;
  };
  TRueckgabe St;
  EXPECT_FALSE(Obj.SendModemCommand("ATZ\r", ModemCommandTimeoutMs, St, false));
  EXPECT_EQ(St.Fehlergruppe, 3);
  const int64_t LastByteAbout = Clock().MonotonicMs();
  std::vector<int64_t> WrittenAt;
  Fake.State->OnWrite = [&](TFakeLineState& S) {
    WrittenAt.push_back(Clock().MonotonicMs());
    S.Input = "\r\nOK\r\n";
  };
  EXPECT_TRUE(Obj.SendModemCommand("ATZ\r", ModemCommandTimeoutMs, St, false));
  ASSERT_EQ(WrittenAt.size(), 1u);
  EXPECT_GE(WrittenAt[0] - LastByteAbout, ModemGapMs - 100) << "the input flush took part of the gap";
}

} // namespace
