// The simulated unit's service commands, straight on the engine: their answers, the state
// they change, and the login told apart from the service commands that begin with "I".

#include "foundation/control_chars.h"
#include "tests/tools/sim_engine_fixture.h"

#include <gtest/gtest.h>

namespace
{
std::string F(const std::string& S)
{
  return std::string(1, STX) + S + std::string(1, ETX);
}

class SimServiceTest : public TSimEngineTest
{
protected:
  SimServiceTest() : TSimEngineTest(TSimRoute::Tcp) {}
};

TEST_F(SimServiceTest, LoginComesWithoutPrefixServiceCommandsWithIt)
{
  EXPECT_EQ(Ask("YWI0"), F("?")) << "no service before the login";
  EXPECT_EQ(Ask("I1234567890123456"), F("I"));
  EXPECT_EQ(Ask("YWI0"), F("I5A3B2C1D"));
  EXPECT_TRUE(Session.LoggedIn);
  EXPECT_EQ(Ask("YWI1"), F("I684E9E6E"));
  EXPECT_EQ(Knobs.Service.Inbetriebnahme, 1749982830u);
  EXPECT_EQ(Ask("YWI2"), F("?"));
  EXPECT_EQ(Ask("YWI1234567890123456"), F("?")) << "a prefixed password is no login";
  EXPECT_TRUE(Session.LoggedIn);
  // Without the prefix it is a login attempt, and a wrong one.
  EXPECT_EQ(Ask("I0"), F("?"));
  EXPECT_FALSE(Session.LoggedIn);

  // Over the direct line nobody logs in and nothing carries a prefix.
  Session = {TSimRoute::Serial, false};
  EXPECT_EQ(Ask("I0"), F("I684E9E6E"));
}

TEST_F(SimServiceTest, AnswersAndState)
{
  Session = {TSimRoute::Serial, false};
  const std::string US(1, '\x1F'), RS(1, '\x1E');
  EXPECT_EQ(Ask("P"), F("P"));
  EXPECT_EQ(Ask("W"), F("W"));
  EXPECT_EQ(Ask("1B211"), F("1B211"));
  EXPECT_EQ(Ask("G"), F("G"));
  Knobs.Service.Leitstation = false;
  EXPECT_EQ(Ask("G"), F("g"));
  EXPECT_EQ(Ask("1B34"), F("1B343" + RS + "0"));
  EXPECT_EQ(Ask("1B34C"), F("1B340" + RS + "0"));
  EXPECT_EQ(Ask("1B34"), F("1B340" + RS + "0"));

  // The error list is acknowledged by its read.
  EXPECT_EQ(Ask("F"), F("F#10815#30042AbZ" + US + "32773"));
  EXPECT_EQ(Ask("F"), F("F" + US + "0"));

  // Forty logbook records, a record per bus address A.._ and the clear count.
  const std::string Log = Ask("_T");
  EXPECT_EQ(Log.substr(0, 8), STX + std::string("_T_40_0"));
  EXPECT_EQ(std::count(Log.begin(), Log.end(), '\x1F'), 39);
  const std::string Stat = Ask("TA");
  EXPECT_EQ(Stat.substr(0, 4), STX + std::string("TAA"));
  EXPECT_EQ(std::count(Stat.begin(), Stat.end(), '\x1E'), 31);
  EXPECT_EQ(Stat.substr(Stat.size() - 3), RS + "7" + ETX);
}

TEST_F(SimServiceTest, GPRSSwitchesOnlyWithTCPListenOff)
{
  Session = {TSimRoute::Serial, false};
  const std::string US(1, '\x1F');
  EXPECT_EQ(Ask("1B36G"), F("?")) << "TCP-Listen is on";
  ASSERT_TRUE(Unit->SetValue(88, "0"));
  EXPECT_EQ(Ask("1B36g"), F("1B36d")) << "already disconnected";
  EXPECT_EQ(Ask("1B36G"), F("1B36G"));
  EXPECT_EQ(Ask("1B36G"), F("1B36c")) << "already connected";
  EXPECT_EQ(Ask("1B36"), F("1B36" "0002" + US + "4043" + US + "000B" + US + "0000" + US + "0000"));
  EXPECT_EQ(Ask("1B36g"), F("1B36g"));
  EXPECT_EQ(Ask("1B36"), F("1B36" "0002" + US + "0003" + US + "000B" + US + "0000" + US + "0000"));
}

TEST_F(SimServiceTest, OlderGenerationIsSilentToTheModuleCommands)
{
  Load(TSimGeneration::KVR);
  Session = {TSimRoute::Serial, false};
  EXPECT_EQ(Ask("1B36"), "<silent>");
  EXPECT_EQ(Ask("1B34"), "<silent>");
  EXPECT_EQ(Ask("F").substr(0, 2), STX + std::string("F"));
}
} // namespace
