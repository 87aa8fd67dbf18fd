// The unit's command protocol, straight on the engine: every command of the connection and
// device-read exchanges, the refusals, the time code and the two generations.

#include "link/telegram_code.h"
#include "tests/tools/sim_engine_fixture.h"

#include <gtest/gtest.h>

namespace
{
const std::string STX = "\x02", ETX = "\x03", US = "\x1f", RS = "\x1e";

std::string F(const std::string& S)
{
  return STX + S + ETX;
}

class SimUnitTest : public TSimEngineTest
{
protected:
  SimUnitTest() : TSimEngineTest(TSimRoute::Serial) {}

  std::string Coded(char Sub, int64_t Seconds)
  {
    return std::string("s") + BuildTelegramCodeFromValue(static_cast<uint32_t>(Seconds)) + Sub;
  }
};
} // namespace

TEST_F(SimUnitTest, ReadCommandsAnswerAsTheDeviceReadExpects)
{
  struct
  {
    std::string Command, Answer;
  } const Cases[] = {
      {"B003", F("B003DF\xDC-Sim NG  ")},
      {"YWB003", F("B003DF\xDC-Sim NG  ")},  // the prefix of modem and TCP/IP is accepted
      {"B061", F("B0614")},
      {"B001", F("B001102030")},             // time and date follow the unit's clock
      {"B002", F("B002250615")},
      {"B999", F("?")},                       // no such parameter
      {"B12x", F("?")},
      {"T", F("TACFW")},
      {"A1", F("A1" + US + "AXYZ" + US + "CZ" + US + "F")},
      {"A2", F("A2" + US + "AX")},
      {"A3", F("A3")},
      {"A5", F("?")},
      {"1B00", F("1B00684E9E6E")},           // 1749982830 in hexadecimal
      {"", F("?")},
      {"xyz", F("?")},
      {"K", F("KDF\xDC-Sim NG  ")},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(Ask(C.Command), C.Answer) << C.Command;
}

TEST_F(SimUnitTest, WholeParameterSetIsTypeBTelegramWithThreeDigitNumbers)
{
  const std::string A = Ask("B");
  ASSERT_GE(A.size(), 3u);
  EXPECT_EQ(A.substr(0, 5), STX + "B001");
  EXPECT_EQ(A.back(), '\x03');
  EXPECT_NE(A.find(US + "003DF\xDC-Sim NG  " + US), std::string::npos);
  EXPECT_NE(A.find(US + "064192.168.001.050" + US), std::string::npos);
  EXPECT_EQ(A.find(US + ETX), std::string::npos); // no US after the last record
}

TEST_F(SimUnitTest, WriteAnswersOldAndNewValueAndUpdatesTheStore)
{
  EXPECT_EQ(Ask("C003ABC         "), F("C003" + US + "DF\xDC-Sim NG  " + US + "ABC         "));
  EXPECT_EQ(Ask("B003"), F("B003ABC         "));
  // Refusals as the profile marks them, and for what no unit would take.
  struct
  {
    std::string Command, Answer;
  } const Refusals[] = {
      {"C0041.0", F("!")},   // software version: read only
      {"C4525", F("=")},     // marked "=" in the profile
      {"C999x", F("?")},     // unknown number
      {"C06", F("?")},       // no number
      {"C064a" + US + "b", F("?")}, // a separator inside the value would break the telegrams
      {"C082" + std::string(41, 'x'), F("!")},
      {"C002251301", F("?")}, // month 13
      {"C001246000", F("?")},
  };
  for (const auto& C : Refusals)
    EXPECT_EQ(Ask(C.Command), C.Answer) << C.Command;
  EXPECT_EQ(Ask("B004"), F("B004V2.31 12.03.2024"));
}

TEST_F(SimUnitTest, WritingDateAndTimeSetsTheUnitsClock)
{
  EXPECT_EQ(Ask("C002240229"), F("C002" + US + "250615" + US + "240229"));
  EXPECT_EQ(Ask("C001235958"), F("C001" + US + "102030" + US + "235958"));
  EXPECT_EQ(Ask("B002"), F("B002240229"));
  EXPECT_EQ(Ask("B001"), F("B001235958"));
}

// A unit whose clock reports no date: a test sets the value, the unit reports it in every
// answer until the program writes a date.
TEST_F(SimUnitTest, DateSetByATestStaysUntilTheProgramWritesOne)
{
  ASSERT_TRUE(Unit->SetValue(2, "000000"));
  EXPECT_FALSE(Unit->SetValue(999, "x"));
  EXPECT_EQ(Ask("B002"), F("B002000000"));
  EXPECT_NE(Ask("B").find(US + "002000000" + US), std::string::npos);
  EXPECT_EQ(Ask("B001"), F("B001102030")); // the time still follows the clock
  EXPECT_EQ(Ask("C002240229"), F("C002" + US + "000000" + US + "240229"));
  EXPECT_EQ(Ask("B002"), F("B002240229"));
}

TEST_F(SimUnitTest, TimeCodedCommandsNeedAValidCodeForTheUnitsClock)
{
  const int64_t Clock = Unit->UnixTime();
  const std::string A = Ask(Coded('a', Clock + 5));
  ASSERT_GT(A.size(), 3u);
  EXPECT_EQ(A.substr(0, 2), STX + "a");
  EXPECT_NE(A.find(US + "0448" + RS + "XP-Port" + RS + "I" + RS + "J" + RS + "08001" + US), std::string::npos);
  EXPECT_NE(A.find(US + "0004" + RS + "Softwareversion" + RS + "S" + RS + "N" + RS), std::string::npos);
  const std::string B = Ask(Coded('b', Clock + 3));
  EXPECT_EQ(B.substr(0, 2), STX + "b");
  EXPECT_NE(B.find(US + "0003" + RS + "Kennung" + RS + "S" + RS + "12" + RS + "DF\xDC-Sim NG  " + US),
            std::string::npos);

  struct
  {
    std::string Command, Answer;
  } const Refused[] = {
      {"sa", F("=")},                            // without code
      {Coded('a', Clock + 5 + 600), F("=")},     // ten minutes off
      {Coded('a', Clock - 600), F("=")},
      {"s!!!!!!!!a", F("=")},                    // no code the tables can make
      {Coded('x', Clock + 5), F("?")},           // valid code, unknown command
  };
  for (const auto& C : Refused)
    EXPECT_EQ(Ask(C.Command), C.Answer) << C.Command;

  Knobs.RefuseTimeCodeOnce = true;
  EXPECT_EQ(Ask(Coded('a', Clock + 5)), F("="));
  EXPECT_EQ(Ask(Coded('a', Clock + 5)).substr(0, 2), STX + "a");
}

TEST_F(SimUnitTest, ClockOffsetMovesClockReadAndCodeCheck)
{
  Unit->SetClockOffset(3600);
  EXPECT_EQ(Ask("1B00"), F("1B00684EAC7E"));
  EXPECT_EQ(Ask(Coded('a', 1749982830 + 5)), F("="));
  EXPECT_EQ(Ask(Coded('a', 1749982830 + 3605)).substr(0, 2), STX + "a");
}

TEST_F(SimUnitTest, OlderGenerationAnswersTheBFamilyOnlyAndIsSilentToTheRest)
{
  Load(TSimGeneration::KVR);
  EXPECT_EQ(Ask("B003"), F("B003DF\xDC-Sim KVR "));
  EXPECT_EQ(Ask("B").substr(0, 5), STX + "B001");
  EXPECT_EQ(Ask("T"), F("TAV"));
  EXPECT_EQ(Ask("C0581"), F("C058" + US + "0" + US + "1"));
  EXPECT_EQ(Ask("1B00"), "<silent>");
  EXPECT_EQ(Ask("sa"), "<silent>");
  EXPECT_EQ(Ask(Coded('b', Unit->UnixTime() + 5)), "<silent>");
}

TEST_F(SimUnitTest, LoginOverTcpAndModem)
{
  Session = {TSimRoute::Tcp, false};
  EXPECT_EQ(Ask("YWB003"), F("?")); // not logged in yet
  EXPECT_EQ(Ask("K"), F("KDF\xDC-Sim NG  "));
  EXPECT_EQ(Ask("I12345"), F("?"));
  EXPECT_FALSE(Session.LoggedIn);
  EXPECT_EQ(Ask("I1234567890123456"), F("I"));
  EXPECT_TRUE(Session.LoggedIn);
  EXPECT_EQ(Ask("YWB003"), F("B003DF\xDC-Sim NG  "));

  // A short password padded with blanks to 16 characters, as the program sends it.
  Unit = std::make_unique<TSimUnit>(Unit->Profile(), "abcde");
  Session = {TSimRoute::Modem, false};
  EXPECT_EQ(Ask("Iabcde"), F("?")); // unpadded
  EXPECT_EQ(Ask("Iabcde          "), F("?")); // one blank short
  EXPECT_EQ(Ask("Iabcde           "), F("I"));
  // A longer password comes whole.
  Unit = std::make_unique<TSimUnit>(Unit->Profile(), "12345678901234567890");
  EXPECT_EQ(Ask("I1234567890123456"), F("?"));
  EXPECT_EQ(Ask("I12345678901234567890"), F("I"));
  Knobs.WrongPassword = TSimWrongPassword::DropLine;
  EXPECT_EQ(Ask("Iwrong"), "<drop>");
  EXPECT_FALSE(Session.LoggedIn);
}

TEST_F(SimUnitTest, SilenceAndRefusalKnobsCountDown)
{
  Knobs.SilentFor = "B003";
  Knobs.SilentCount = 1;
  EXPECT_EQ(Ask("B003"), "<silent>");
  EXPECT_EQ(Ask("B003").substr(0, 5), STX + "B003");

  Knobs.RefuseWith = '#';
  Knobs.RefuseFor = "C";
  Knobs.RefuseCount = 2;
  EXPECT_EQ(Ask("T"), F("TACFW"));
  EXPECT_EQ(Ask("C0581"), F("#"));
  EXPECT_EQ(Ask("YWC0581"), F("#"));
  EXPECT_EQ(Ask("C0581"), F("C058" + US + "0" + US + "1"));

  Knobs.SilentFor = "*";
  Knobs.SilentCount = 0;
  EXPECT_EQ(Ask("T"), "<silent>");
  EXPECT_EQ(Ask("B"), "<silent>");
}

TEST_F(SimUnitTest, NtyMaskChangeIsStoredAndEchoedShort)
{
  EXPECT_EQ(Ask("A1CXY"), F("A1"));
  EXPECT_EQ(Ask("A1"), F("A1" + US + "AXYZ" + US + "CXY" + US + "F"));
  EXPECT_EQ(Ask("A1a"), F("?"));  // not a bus-address letter
  EXPECT_EQ(Ask("A1A" + std::string(41, 'X')), F("?"));
}
