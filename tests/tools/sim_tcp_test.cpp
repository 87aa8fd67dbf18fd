// The simulated unit over TCP/IP on loopback: login, prefixed telegrams, and everything a
// test can make it do (delay, pieces, silence, refusal, text after ETX, dropped line), with
// every telegram recorded.

#include "tests/support/sim_test_line.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

namespace
{
const std::string STX = "\x02", ETX = "\x03", US = "\x1f";

class SimTcpTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TSimOptions O;
    O.Tcp = true;
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    ASSERT_GT(Sim->TcpPort(), 0);
    ASSERT_TRUE(Line.ConnectTcp(Sim->TcpPort()));
  }
  void Login()
  {
    ASSERT_EQ(Line.Exchange("K"), STX + "KDF\xDC-Sim NG  " + ETX);
    ASSERT_EQ(Line.Exchange("I1234567890123456"), STX + "I" + ETX);
  }

  std::unique_ptr<TUnitSimulator> Sim;
  TSimTestLine Line;
};
} // namespace

TEST_F(SimTcpTest, LoginThenPrefixedCommandsAreAnsweredAndRecorded)
{
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "?" + ETX); // before the login
  Login();
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "B003DF\xDC-Sim NG  " + ETX);
  const std::string Set = Line.Exchange("YWB");
  EXPECT_EQ(Set.substr(0, 5), STX + "B001");
  EXPECT_EQ(Line.Exchange("YWT"), STX + "TACFW" + ETX);
  EXPECT_EQ(Line.Exchange("YWC0641.2.3.4"), STX + "C064" + US + "192.168.001.050" + US + "1.2.3.4" + ETX);
  EXPECT_EQ(Sim->ParameterValue(64), "1.2.3.4");
  ASSERT_TRUE(Sim->SetParameterValue(2, "251301")); // a date with month 13
  EXPECT_EQ(Sim->ParameterValue(2), "251301");

  ASSERT_TRUE(Sim->WaitForTelegrams(7, 2000));
  const auto R = Sim->Telegrams();
  ASSERT_EQ(R.size(), 7u);
  EXPECT_EQ(R[0].Raw, STX + "YWB003" + ETX);
  EXPECT_EQ(R[2].Inner, "I1234567890123456");
  EXPECT_EQ(R[6].Inner, "YWC0641.2.3.4");
  EXPECT_EQ(R[6].Route, TSimRoute::Tcp);
  for (size_t I = 1; I < R.size(); ++I)
    EXPECT_GE(R[I].TimeMs, R[I - 1].TimeMs);
}

TEST_F(SimTcpTest, WrongPasswordIsRefusedOrDropsTheLine)
{
  EXPECT_EQ(Line.Exchange("Iwrong password!"), STX + "?" + ETX);
  TSimKnobs K;
  K.WrongPassword = TSimWrongPassword::DropLine;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(SimFrame("Iwrong password!")));
  EXPECT_TRUE(Line.WaitClosed());
  // The unit still listens: a new connection logs in.
  ASSERT_TRUE(Line.ConnectTcp(Sim->TcpPort()));
  Login();
}

TEST_F(SimTcpTest, AnswerInPiecesWithGapsArrivesWhole)
{
  Login();
  TSimKnobs K;
  K.AnswerDelayMs = 30;
  K.PieceSize = 3;
  K.PieceGapMs = 5;
  Sim->SetKnobs(K);
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "B003DF\xDC-Sim NG  " + ETX);
}

TEST_F(SimTcpTest, SilenceRefusalAndTextAfterEtx)
{
  Login();
  TSimKnobs K;
  K.SilentFor = "*";
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(SimFrame("YWB003")));
  EXPECT_EQ(Line.ReadFor(150), "");

  K = TSimKnobs();
  K.RefuseWith = '!';
  K.RefuseCount = 1;
  Sim->SetKnobs(K);
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "!" + ETX);
  EXPECT_EQ(Line.Exchange("YWT"), STX + "TACFW" + ETX);

  K = TSimKnobs();
  K.TextAfterEtx = "xyz";
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(SimFrame("YWT")));
  EXPECT_EQ(Line.ReadUntil("xyz"), STX + "TACFW" + ETX + "xyz");

  // Text before the STX of the next answer only.
  K = TSimKnobs();
  K.TextBeforeStx = "00" + ETX;
  K.TextBeforeCount = 1;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(SimFrame("YWT")));
  EXPECT_EQ(Line.ReadUntil("FW" + ETX), "00" + ETX + STX + "TACFW" + ETX);
  EXPECT_EQ(Line.Exchange("YWT"), STX + "TACFW" + ETX);
}

TEST_F(SimTcpTest, LineDropsAfterNTelegramsAndInTheMiddleOfAnAnswer)
{
  Login();
  TSimKnobs K;
  K.DropAfterTelegrams = 2;
  Sim->SetKnobs(K);
  EXPECT_EQ(Line.Exchange("YWT"), STX + "TACFW" + ETX);
  EXPECT_EQ(Line.Exchange("YWT"), STX + "TACFW" + ETX); // the second is still answered ...
  EXPECT_TRUE(Line.WaitClosed());                       // ... then the line goes

  ASSERT_TRUE(Line.ConnectTcp(Sim->TcpPort()));
  Login();
  K = TSimKnobs();
  K.DropMidAnswer = true;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(SimFrame("YWB003")));
  std::string Half = Line.ReadFor(200);
  EXPECT_EQ(Half, (STX + "B003DF\xDC-Sim NG  " + ETX).substr(0, 9));
  EXPECT_TRUE(Line.WaitClosed());
  EXPECT_EQ(Sim->TcpConnections(), 2);
}

TEST_F(SimTcpTest, DropLinesClosesEveryConnection)
{
  TSimTestLine Second;
  ASSERT_TRUE(Second.ConnectTcp(Sim->TcpPort()));
  Login();
  Sim->DropLines();
  EXPECT_TRUE(Line.WaitClosed());
  EXPECT_TRUE(Second.WaitClosed());
}

// Bad input never brings the unit down: after each of these it still answers properly.
TEST_F(SimTcpTest, GarbageOverlongAndHalfTelegramsLeaveTheUnitAnswering)
{
  Login();
  struct
  {
    const char* Name;
    std::string Bytes;
    std::string Answer; // expected reply to the bad input ("" = none)
  } const Cases[] = {
      {"noise without STX", std::string("\x00\xff\x10garbage\x1f\x1e\r\n", 14), ""},
      {"ETX without STX", "abc" + ETX, ""},
      {"empty telegram", STX + ETX, STX + "?" + ETX},
      {"unknown command", SimFrame("YWZZZ"), STX + "?" + ETX},
      {"over-long telegram", STX + "YWB" + std::string(10000, '7') + ETX, STX + "?" + ETX},
      {"STX restarts a telegram", STX + "YWxx" + STX + "YWT" + ETX, STX + "TACFW" + ETX},
  };
  for (const auto& C : Cases)
  {
    ASSERT_TRUE(Line.Write(C.Bytes)) << C.Name;
    if (C.Answer.empty())
      EXPECT_EQ(Line.ReadFor(50), "") << C.Name;
    else
      EXPECT_EQ(Line.ReadTelegrams(), C.Answer) << C.Name;
    EXPECT_EQ(Line.Exchange("YWB061"), STX + "B0614" + ETX) << C.Name;
  }
  // Half a telegram, then silence: nothing comes back, and the peer may go away.
  ASSERT_TRUE(Line.Write(STX + "YWB0"));
  EXPECT_EQ(Line.ReadFor(100), "");
  Line.Close();
  TSimTestLine Fresh;
  ASSERT_TRUE(Fresh.ConnectTcp(Sim->TcpPort()));
  EXPECT_EQ(Fresh.Exchange("K"), STX + "KDF\xDC-Sim NG  " + ETX);
  const auto R = Sim->Telegrams();
  bool SawOverlong = false;
  for (const auto& T : R)
    SawOverlong = SawOverlong || T.Overlong;
  EXPECT_TRUE(SawOverlong);
}

TEST(SimTcp, StartFailsWithReasonForMissingProfile)
{
  TSimOptions O;
  O.Tcp = true;
  O.ProfilePath = "/nonexistent/folder/profile.ini";
  TUnitSimulator Sim(O);
  std::string Error;
  EXPECT_FALSE(Sim.Start(Error));
  EXPECT_NE(Error.find("/nonexistent/folder/profile.ini"), std::string::npos);
}

// A long answer that does end: its burst, then pieces of 500 '0' bytes 10 ms apart, then its
// ETX; a telegram that came meanwhile is answered after it, as a real unit answers one
// telegram after the other.
TEST_F(SimTcpTest, ALongAnswerEndsWithItsEtxAndTheNextAnswerFollowsIt)
{
  Login();
  TSimKnobs K = Sim->Knobs();
  K.Fault = TSimFault::Endless;
  K.FaultAt = 1;
  K.EndlessByte = '0';
  K.EndlessBurstBytes = 3000;
  K.EndlessPieceBytes = 500;
  K.EndlessGapMs = 10;
  K.EndlessForMs = 200;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(STX + "YWB003" + ETX));
  ASSERT_TRUE(Line.Write(STX + "YWT" + ETX));
  const std::string Got = Line.ReadTelegrams(2);
  const std::string Next = STX + "TACFW" + ETX;
  ASSERT_GT(Got.size(), 3000 + 1 + Next.size());
  EXPECT_EQ(Got.substr(0, 5), STX + "B003");
  const std::string Zeros = Got.substr(5, Got.size() - 5 - 1 - Next.size());
  EXPECT_EQ(Zeros.find_first_not_of('0'), std::string::npos);
  EXPECT_EQ((Zeros.size() + 5 - 3000) % 500, 0u) << "the burst, then whole pieces";
  EXPECT_GT(Zeros.size() + 5, 3000u) << "pieces after the burst";
  EXPECT_EQ(Got.substr(Got.size() - 1 - Next.size()), ETX + Next);
}
