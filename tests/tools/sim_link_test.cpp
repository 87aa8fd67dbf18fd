// The program's own exchange engine and TCP/IP transport against the simulated unit: the
// clock read, the time code built from it and the one repetition after a "=" refusal agree
// with what the unit checks; the older generation stays silent.

#include "link/socket_comm_obj.h"
#include "tests/support/virtual_clock.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

namespace
{
const char STX = 0x02, ETX = 0x03;

std::string T(const std::string& S)
{
  return std::string(1, STX) + S + std::string(1, ETX);
}

class SimLinkTest : public ::testing::Test
{
protected:
  // OnTheTestClock: the program runs on the test clock, and the unit keeps its delays and its
  // wall clock on it too, so the two clocks agree to the second however slowly the test runs.
  void Start(TSimGeneration G, bool OnTheTestClock = false)
  {
    TSimOptions O;
    O.Tcp = true;
    O.ProfilePath = SimDefaultProfile(G);
    Sim = std::make_unique<TUnitSimulator>(O);
    if (OnTheTestClock)
    {
      Scope = std::make_unique<TClockScope>(VClock);
      Sim->FollowClock(&VClock);
    }
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    if (OnTheTestClock)
      Sim->SetWallClock([this] { return ClockStartUnix + VClock.MonotonicMs() / 1000; });
    Comm = std::make_unique<TDSfGClientSocketCommObj>(std::string(), nullptr);
    int32_t Group = 0, Code = 0;
    ASSERT_TRUE(Comm->Connect("127.0.0.1", Sim->TcpPort(), 5000, Group, Code)) << Group << "/" << Code;
    ASSERT_TRUE(Ask(T("K")));
    ASSERT_TRUE(Ask(T("I1234567890123456")));
    ASSERT_EQ(St.Antwort, T("I"));
  }
  bool Ask(const std::string& Telegram, int32_t Timeout = 5000)
  {
    return Comm->SendReceive(Telegram, {ETX}, 1, Timeout, true, St, Lost);
  }

  // The test clock starts at noon of a day (a day count); the same moment in Unix seconds.
  static constexpr double ClockStartDate = 46000.5;
  static constexpr int64_t ClockStartUnix = int64_t((ClockStartDate - 25569.0) * 86400.0);
  TVirtualClock VClock{1000, ClockStartDate}; // outlives the unit that follows it
  std::unique_ptr<TClockScope> Scope;
  std::unique_ptr<TUnitSimulator> Sim;
  std::unique_ptr<TDSfGClientSocketCommObj> Comm;
  TRueckgabe St;
  bool Lost = false;
};
} // namespace

TEST_F(SimLinkTest, TimeCodedReadAfterClockReadIsAnswered)
{
  Start(TSimGeneration::NG, true);
  Sim->SetClockOffset(-7200); // the unit's clock two hours behind the PC
  ASSERT_TRUE(Comm->SyncDeviceTime(5000, St, Lost));
  EXPECT_EQ(Comm->DeviceTimeOffset, -7200);
  for (const char* Cmd : {"YWsa", "YWsb"})
  {
    ASSERT_TRUE(Comm->SendDfueCommand(T(Cmd), {ETX}, 1, 5000, true, St, Lost)) << Cmd;
    EXPECT_EQ(St.Fehlergruppe, 0) << Cmd;
    ASSERT_GT(St.Antwort.size(), 2u);
    EXPECT_EQ(St.Antwort[1], Cmd[3]) << Cmd;
  }
  // What went over the line: STX, "YW", "s", eight code characters, the letter, ETX.
  const auto R = Sim->Telegrams();
  ASSERT_GE(R.size(), 5u);
  EXPECT_EQ(R[2].Inner, "YW1B00");
  EXPECT_EQ(R[3].Inner.size(), 2u + 1u + 8u + 1u);
  EXPECT_EQ(R[3].Inner.substr(0, 3), "YWs");
  EXPECT_EQ(R[3].Inner.back(), 'a');
}

TEST_F(SimLinkTest, RefusedTimeCodeLeadsToOneClockReadAndOneRepetition)
{
  Start(TSimGeneration::NG, true);
  // No clock read before: the code is built for the PC's clock, which is a day off.
  Sim->SetClockOffset(86400);
  ASSERT_TRUE(Comm->SendDfueCommand(T("YWsa"), {ETX}, 1, 5000, true, St, Lost));
  EXPECT_EQ(St.Fehlergruppe, 0);
  EXPECT_EQ(St.Antwort.substr(0, 2), std::string(1, STX) + "a");
  const auto R = Sim->Telegrams();
  ASSERT_EQ(R.size(), 5u); // K, I, sa refused, 1B00, sa again
  EXPECT_EQ(R[3].Inner, "YW1B00");

  // Refused once more after the clock read: the refusal comes back as it is.
  Sim->ClearRecords();
  TSimKnobs K;
  K.RefuseWith = '=';
  K.RefuseFor = "s";
  Sim->SetKnobs(K);
  ASSERT_TRUE(Comm->SendDfueCommand(T("YWsb"), {ETX}, 1, 5000, true, St, Lost));
  EXPECT_EQ(St.Antwort, T("="));
  EXPECT_EQ(Sim->Telegrams().size(), 3u);
}

TEST_F(SimLinkTest, OlderGenerationDoesNotAnswerTheClockRead)
{
  Start(TSimGeneration::KVR);
  ASSERT_TRUE(Ask(T("YWB003")));
  EXPECT_EQ(St.Antwort, T("B003DF\xDC-Sim KVR "));
  TVirtualClock Virtual;
  TClockScope Scope(Virtual);
  TSimFollowsClock Follows(*Sim, Virtual);
  EXPECT_FALSE(Comm->SyncDeviceTime(5000, St, Lost));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);
  EXPECT_FALSE(Lost);
}

TEST_F(SimLinkTest, DroppedLineIsSeenByTheTransport)
{
  Start(TSimGeneration::NG);
  TSimKnobs K;
  K.DropMidAnswer = true;
  Sim->SetKnobs(K);
  // Fast enough to skip the time-out, slow enough that the half answer and the hang-up
  // still come in time on a loaded machine.
  TVirtualClock Virtual(25);
  TClockScope Scope(Virtual);
  TSimFollowsClock Follows(*Sim, Virtual);
  EXPECT_FALSE(Ask(T("YWB")));
  EXPECT_TRUE(Lost);
  EXPECT_EQ(St.Fehlergruppe, 11);
  EXPECT_EQ(St.Fehlercode, 8);
}
