// The simulated modem in front of the unit, on a pseudo-terminal: echo, init strings, SIM
// PIN, dialling with each result word, data mode to the unit, and every way the call ends.

#include "tests/support/sim_test_line.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
const std::string STX = "\x02", ETX = "\x03";
const std::string OK = "\r\nOK\r\n";

class SimModemTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(PortDir.isValid());
    TSimOptions O;
    O.Modem = true;
    O.ModemCom = 4;
    O.PortDir = PortDir.path().toStdString();
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    ASSERT_TRUE(Line.OpenPty(Sim->ModemLink(), 115200));
  }
  // Sends one command line and returns what comes back up to the final result word.
  std::string Result(const std::string& Command)
  {
    EXPECT_TRUE(Line.Write(Command + "\r"));
    std::string R = Line.ReadUntil("\r\n");
    // The result word ends with the second CR LF after the echo.
    while (R.find("\r\n", R.find("\r\n") + 2) == std::string::npos)
    {
      const std::string More = Line.ReadUntil("\r\n");
      if (More.empty())
        break;
      R += More;
    }
    return R;
  }
  void Connect()
  {
    ASSERT_EQ(Result("ATE0"), "ATE0\r" + OK);
    ASSERT_EQ(Result("atdt0815"), "\r\nCONNECT 9600\r\n");
    ASSERT_TRUE(Sim->WaitForModemData(true, 2000));
  }

  QTemporaryDir PortDir;
  std::unique_ptr<TUnitSimulator> Sim;
  TSimTestLine Line;
};
} // namespace

TEST_F(SimModemTest, EchoAndInitStringsOfTheModemTypes)
{
  EXPECT_EQ(Result("ATZ"), "ATZ\r" + OK);
  EXPECT_EQ(Result("AT&FE0V1X4&D2&C1S0=0"), "AT&FE0V1X4&D2&C1S0=0\r" + OK); // echo off from here
  EXPECT_EQ(Result("AT&F"), OK);
  EXPECT_EQ(Result("at+cgdcont=1,\"IP\",\"internet\""), OK);
  EXPECT_EQ(Result("ATE1"), OK);
  EXPECT_EQ(Result("AT"), "AT\r" + OK);
  EXPECT_EQ(Result("ATE"), "ATE\r" + OK); // without its number: E0, echo off
  EXPECT_EQ(Result("AT"), OK);
  const auto Lines = Sim->ModemCommands();
  ASSERT_EQ(Lines.size(), 8u);
  EXPECT_EQ(Lines[0], "ATZ");
  EXPECT_EQ(Lines[3], "at+cgdcont=1,\"IP\",\"internet\"");
}

TEST_F(SimModemTest, SimStatusAnswers)
{
  struct
  {
    std::string Status, Answer;
  } const Cases[] = {
      {"READY", "\r\n+CPIN: READY\r\n" + OK},
      {"SIM PIN", "\r\n+CPIN: SIM PIN\r\n" + OK},
      {"SIM PUK", "\r\n+CPIN: SIM PUK\r\n" + OK},
      {"ERROR", "\r\nERROR\r\n"},
      {"PH-NET PIN", "\r\n+CPIN: PH-NET PIN\r\n" + OK},
  };
  ASSERT_EQ(Result("ATE0"), "ATE0\r" + OK);
  for (const auto& C : Cases)
  {
    TSimModemKnobs K;
    K.PinStatus = C.Status;
    Sim->SetModemKnobs(K);
    const std::string R = C.Status == "ERROR" ? Result("at+cpin?") : Line.Write("at+cpin?\r") ? Line.ReadUntil(OK) : "";
    EXPECT_EQ(R, C.Answer) << C.Status;
  }
}

TEST_F(SimModemTest, PinEntryRightWrongAndLockedAfterThreeWrong)
{
  TSimModemKnobs K;
  K.PinStatus = "SIM PIN";
  K.Pin = "4711";
  Sim->SetModemKnobs(K);
  ASSERT_EQ(Result("ATE0"), "ATE0\r" + OK);
  EXPECT_EQ(Result("at+cpin=0000"), "\r\n+CME ERROR: 16\r\n");
  EXPECT_EQ(Result("at+cpin=4711"), OK);
  EXPECT_TRUE(Line.Write("at+cpin?\r"));
  EXPECT_EQ(Line.ReadUntil(OK), "\r\n+CPIN: READY\r\n" + OK);

  // A fresh SIM that gets three wrong PINs wants the PUK, and takes no PIN any more.
  Sim.reset();
  SetUp();
  Sim->SetModemKnobs(K);
  ASSERT_EQ(Result("ATE0"), "ATE0\r" + OK);
  for (int I = 0; I < 3; ++I)
    EXPECT_EQ(Result("at+cpin=1111"), "\r\n+CME ERROR: 16\r\n");
  EXPECT_TRUE(Line.Write("at+cpin?\r"));
  EXPECT_EQ(Line.ReadUntil(OK), "\r\n+CPIN: SIM PUK\r\n" + OK);
  EXPECT_EQ(Result("at+cpin=4711"), "\r\n+CME ERROR: 3\r\n");
}

TEST_F(SimModemTest, DialResultWordsOtherThanConnectLeaveTheModemInCommandMode)
{
  ASSERT_EQ(Result("ATE0"), "ATE0\r" + OK);
  for (const std::string Word : {"BUSY", "NO CARRIER", "NO DIALTONE", "NO ANSWER", "ERROR", "DELAYED"})
  {
    TSimModemKnobs K;
    K.DialResult = Word;
    K.DialDelayMs = 20;
    Sim->SetModemKnobs(K);
    EXPECT_EQ(Result("atdp0531123456"), "\r\n" + Word + "\r\n") << Word;
    EXPECT_FALSE(Sim->ModemInDataMode()) << Word;
    EXPECT_EQ(Result("AT"), OK) << Word;
  }
  EXPECT_EQ(Result("ATD"), "\r\nERROR\r\n"); // no number
}

// A slow, dribbling unit does not make a slow, dribbling modem: the modem's words come whole.
TEST_F(SimModemTest, KnobsForTheUnitsAnswersLeaveTheModemsWordsWhole)
{
  TSimKnobs K;
  K.AnswerDelayMs = 60000;
  K.PieceSize = 1;
  K.PieceGapMs = 60000;
  Sim->SetKnobs(K);
  EXPECT_EQ(Result("ATE0"), "ATE0\r" + OK);
  EXPECT_EQ(Result("atdt0815"), "\r\nCONNECT 9600\r\n");
  ASSERT_TRUE(Sim->WaitForModemData(true, 2000));
  ASSERT_TRUE(Line.Write(SimFrame("K")));
  EXPECT_EQ(Line.ReadFor(100), ""); // the unit's answer is the one held back
  ASSERT_TRUE(Line.SetLine(0));
  EXPECT_EQ(Line.ReadUntil(OK), OK); // the hang-up's OK does not wait behind it either
}

TEST_F(SimModemTest, AfterConnectTheLineCarriesTheUnitsProtocol)
{
  Connect();
  EXPECT_EQ(Line.Exchange("K"), STX + "KDF\xDC-Sim NG  " + ETX);
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "?" + ETX); // login first
  EXPECT_EQ(Line.Exchange("I1234567890123456"), STX + "I" + ETX);
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "B003DF\xDC-Sim NG  " + ETX);
  ASSERT_TRUE(Sim->WaitForTelegrams(4, 2000));
  EXPECT_EQ(Sim->Telegrams()[3].Route, TSimRoute::Modem);
  EXPECT_EQ(Sim->ModemCommands().back(), "atdt0815");
}

TEST_F(SimModemTest, ClosingThePortHangsUpAndTheModemTakesCommandsAgain)
{
  Connect();
  Line.Close();
  ASSERT_TRUE(Sim->WaitForModemData(false, 2000));
  ASSERT_TRUE(Line.OpenPty(Sim->ModemLink(), 115200));
  EXPECT_EQ(Result("AT"), OK); // echo stays off, as a modem keeps its settings
}

TEST_F(SimModemTest, DtrDropAsRateZeroHangsUpWithOk)
{
  Connect();
  ASSERT_TRUE(Line.SetLine(0));
  EXPECT_EQ(Line.ReadUntil(OK), OK);
  ASSERT_TRUE(Sim->WaitForModemData(false, 2000));
  ASSERT_TRUE(Line.SetLine(115200));
  EXPECT_EQ(Result("AT"), OK);
}

TEST_F(SimModemTest, CarrierLossClosesTheLineAndANewOneTakesTheLink)
{
  Connect();
  TSimKnobs K;
  K.DropAfterTelegrams = 1;
  Sim->SetKnobs(K);
  EXPECT_EQ(Line.Exchange("K"), STX + "KDF\xDC-Sim NG  " + ETX);
  EXPECT_TRUE(Line.WaitClosed());
  Line.Close();
  char Target[512] = {};
  ASSERT_GT(readlink(Sim->ModemLink().c_str(), Target, sizeof(Target) - 1), 0);
  EXPECT_EQ(std::string(Target), Sim->ModemPath());
  ASSERT_TRUE(Line.OpenPty(Sim->ModemLink(), 115200));
  EXPECT_EQ(Result("AT"), OK); // in command mode again, its settings (echo off) kept
}

TEST_F(SimModemTest, ErrorDeadModemAndNoiseInCommandMode)
{
  TSimModemKnobs K;
  K.ErrorFor = "&F";
  Sim->SetModemKnobs(K);
  ASSERT_EQ(Result("ATE0"), "ATE0\r" + OK);
  EXPECT_EQ(Result("AT&F"), "\r\nERROR\r\n");
  // Noise and an endless line: an ERROR for the line, nothing else, and the modem goes on.
  ASSERT_TRUE(Line.Write(std::string("\x00\xff\x02\x03garbage\n", 12)));
  EXPECT_EQ(Line.ReadFor(50), "");
  EXPECT_EQ(Result("AT" + std::string(400, 'X')), "\r\nERROR\r\n");
  EXPECT_EQ(Result("AT"), OK);

  K.Responsive = false;
  Sim->SetModemKnobs(K);
  ASSERT_TRUE(Line.Write("ATZ\r"));
  EXPECT_EQ(Line.ReadFor(150), "");
}
