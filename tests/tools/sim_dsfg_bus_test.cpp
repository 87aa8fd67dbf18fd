// The DSfG bus behind the simulated unit's Ethernet port: switched transparent by "T" after
// the login, then every telegram is a request to a participant.
#include "device/dsfg_telegram.h"
#include "tools/sim_unit.h"

#include <gtest/gtest.h>

namespace
{
// NG default profile with the participant list set to "ACFW". One session and one set of knobs
// persist across Ask calls, so the login and transparent mode carry over.
class SimDSfGBusTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TSimProfile P;
    std::string Error;
    ASSERT_TRUE(LoadSimProfile(SimDefaultProfile(TSimGeneration::NG), P, Error)) << Error;
    P.Participants = "ACFW";
    Unit = std::make_unique<TSimUnit>(P, "pw");
  }
  std::string Ask(const std::string& Inner)
  {
    const TSimReply R = Unit->Handle(Inner, Session, Knobs);
    // Every reply kind other than Answer reads as "<silent>".
    return R.Kind == TSimReply::Answer ? R.Text : "<silent>";
  }
  // The request as the Ethernet test puts it between STX and ETX.
  static std::string Request(char AReceiver)
  {
    std::string T;
    BuildDSfGTelegram('Z', AReceiver, "aba", T);
    // The first and last characters (STX and ETX) are dropped because Handle takes the inner
    // telegram.
    return T.substr(1, T.size() - 2);
  }
  // The password is padded with spaces to sixteen characters.
  void LogIn() { ASSERT_EQ(Ask("Ipw              "), "\x02I\x03"); }

  std::unique_ptr<TSimUnit> Unit;
  TSimSession Session;
  TSimKnobs Knobs;
};
} // namespace

TEST_F(SimDSfGBusTest, TransparentOnlyAfterTheLoginOverTcp)
{
  EXPECT_EQ(Ask("T"), "\x02?\x03") << "refused before the login";
  LogIn();
  EXPECT_EQ(Ask("YWT"), "\x02TACFW\x03") << "with the prefix: the participant list";
  EXPECT_EQ(Ask("T"), "<silent>");
  EXPECT_TRUE(Session.BusTransparent);
  // "YWB003" is no DSfG telegram, so the bus gives the ENQ that 268 expects for malformed input.
  EXPECT_EQ(Ask("YWB003").substr(0, 1), "\x05") << "now everything goes to the bus";

  TSimSession Serial;
  Serial.Route = TSimRoute::Serial;
  // A separate serial session; the shared knobs are unchanged.
  Unit->Handle("T", Serial, Knobs);
  EXPECT_FALSE(Serial.BusTransparent) << "on the direct line \"T\" is the participant list";
}

TEST_F(SimDSfGBusTest, AnswersOfTheParticipant)
{
  LogIn();
  Ask("T");
  struct TCase
  {
    TSimBusAnswer Kind;
    std::string Answer;
  };
  const TCase Cases[] = {
      {TSimBusAnswer::Enq, "\x05"},  {TSimBusAnswer::Can, "\x18"},
      {TSimBusAnswer::Nak, "\x15"},  {TSimBusAnswer::Bang, "\x02!\x03"},
      {TSimBusAnswer::Ten, "\x02" "12345678\x03"}, {TSimBusAnswer::Silent, "<silent>"},
  };
  for (const TCase& Case : Cases)
  {
    Knobs.BusAnswer = Case.Kind;
    EXPECT_EQ(Ask(Request('C')), Case.Answer) << static_cast<int>(Case.Kind);
  }
  Knobs.BusAnswer = TSimBusAnswer::Long;
  const std::string Long = Ask(Request('C'));
  EXPECT_EQ(Long.substr(0, 2), "\x02" "C");
  EXPECT_GT(Long.size(), 10u);
  // 'B' is not in "ACFW", so the answer is CAN whatever the BusAnswer knob says.
  EXPECT_EQ(Ask(Request('B')), "\x18") << "B is not on the bus";
  EXPECT_EQ(Ask("C\x1f" "255"), "\x05") << "malformed";
  Knobs.BusEmpty = true;
  // With the bus emptied, even listed participant C answers CAN.
  EXPECT_EQ(Ask(Request('C')), "\x18");
}

TEST_F(SimDSfGBusTest, EmptyBus)
{
  // Set before the login, so the participant list comes back empty.
  Knobs.BusEmpty = true;
  LogIn();
  EXPECT_EQ(Ask("YWT"), "\x02T\x03");
}
