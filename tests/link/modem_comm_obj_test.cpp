// The modem transport: the AT dialogue, initialisation, PIN, dialling, CONNECT and the
// exchange behind it, carrier loss and hang-up against the simulated modem on a
// pseudo-terminal; a missing CTS, line errors and a carrier that drops while the answer
// waits through a fake line.
#include "link/com_log_file.h"
#include "link/modem_comm_obj.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/fake_serial_line.h"
#include "tests/support/pty_pair.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#include <fstream>
#include <memory>
#include <unistd.h>

namespace {

const std::string STX = "\x02", ETX = "\x03";
const std::string Password = "1234567890123456";

std::string Telegram(const std::string& Inner)
{
  return STX + Inner + ETX;
}

TEST(ModemAnswer, ResultWordsInTheirOrderWithBlanksRemovedAndAnyCase)
{
  struct
  {
    const char* Answer;
    bool Connect;
    int32_t Code;
  } Cases[] = {{"\r\nCONNECT 9600\r\n", true, 0},
               {"connect", true, 0},
               {"\r\nBUSY\r\n", false, 7},
               {"NO DIALTONE", false, 5},
               {"no dialtone", false, 5},
               {"NO ANSWER", false, 9},
               {"NO CARRIER", false, 4},
               {"DELAYED", false, 8},
               {"DIAL LOCKED", false, 6},
               {"BLACKLISTED", false, 15},
               {"ABORT", false, 10},
               {"ERROR", false, 2},
               {"RING", false, 3},
               {"OK", false, 11},
               {"", false, 12},
               {"garbage", false, 12},
               {"RING\r\nBUSY", false, 7}, // the table's order decides, not the text's
               {"NO CARRIER ERROR", false, 4}};
  for (const auto& C : Cases)
  {
    int32_t Group = -1, Code = -1;
    EXPECT_EQ(CheckModemAnswer(C.Answer, Group, Code), C.Connect) << C.Answer;
    EXPECT_EQ(Group, C.Connect ? 0 : 9) << C.Answer;
    EXPECT_EQ(Code, C.Code) << C.Answer;
  }
}

// ---------------------------------------------------------------------------------------
// Against the simulated modem

class SimModemTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(IniDir.isValid());
    std::ofstream Ini(IniDir.path().toStdString() + "/MODEM.INI", std::ios::binary);
    Ini << "[Std]\r\nDSfGInit=ATZ;AT&F\r\nGSM=0\r\n"
        << "[FirstOnly]\r\nDSfGInit=ATZ\r\n"
        << "[NoInit]\r\nMaxBaud=9600\r\n"
        << "[Gsm]\r\nDSfGInit=ATZ;AT&FE0\r\nGSM=1\r\n";
    Ini.close();
    TSimOptions O;
    O.Modem = true;
    O.ModemCom = 4;
    O.PortDir = Ports.Path();
    O.Password = Password;
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&Virtual);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Obj = std::make_unique<TDSfGModemCommObj>(".", &Log);
    ASSERT_EQ(Obj->OpenPort(4, 57600, db_8, none, sb_1), 0);
  }

  bool Init(const std::string& Type, const std::string& Pin = "1234")
  {
    return InitModemByType(*Obj, Type, IniDir.path().toStdString() + "/", 3000, 30000, Pin, Group, Code);
  }

  bool Dial()
  {
    return Obj->SendModemCommand("atdT0815\r", 120000, St, false);
  }

  bool Exchange(const std::string& Inner)
  {
    return Obj->SendReceive(Telegram(Inner), TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0);
  }

  void ConnectAndLogin()
  {
    ASSERT_TRUE(Init("Std"));
    ASSERT_TRUE(Dial());
    ASSERT_TRUE(CheckModemAnswer(St.Antwort, Group, Code)) << St.Antwort;
    Obj->SetConnected(true);
    ASSERT_TRUE(Sim->WaitForModemData(true, 2000));
    ASSERT_TRUE(Exchange("K"));
    ASSERT_TRUE(Exchange("I" + Password));
    ASSERT_EQ(St.Antwort, Telegram("I"));
  }

  void Knobs(const std::function<void(TSimModemKnobs&)>& Change)
  {
    TSimModemKnobs K = Sim->ModemKnobs();
    Change(K);
    Sim->SetModemKnobs(K);
  }

  // The modem's quiet gap and the pauses run four times faster. The simulated modem follows
  // this clock: its delays are kept on it, and the clock stands while the modem works on what
  // it was sent, so no quiet gap ends between echo and result however slowly the test runs.
  TVirtualClock Virtual{4};
  TClockScope Scope{Virtual};
  QTemporaryDir IniDir;
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
  std::unique_ptr<TDSfGModemCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
  int32_t Group = -1, Code = -1;
};

TEST_F(SimModemTest, InitSendsTheFirstCommandThenTheInitString)
{
  EXPECT_EQ(Obj->Prefix, "YW");
  EXPECT_TRUE(Obj->Serial->HandshakeRtsCts());
  ASSERT_TRUE(Init("Std"));
  EXPECT_EQ(Group, 0);
  EXPECT_EQ(Sim->ModemCommands(), (std::vector<std::string>{"ATZ", "AT&F"}));
  EXPECT_FALSE(Obj->Connected);
}

TEST_F(SimModemTest, AnEntryWithoutSemicolonSendsOnlyTheFirstCommand)
{
  ASSERT_TRUE(Init("FirstOnly"));
  EXPECT_EQ(Sim->ModemCommands(), (std::vector<std::string>{"ATZ"}));
}

TEST_F(SimModemTest, ATypeWithoutInitEntryIsRefusedWithoutSendingAnything)
{
  EXPECT_FALSE(Init("NoInit"));
  EXPECT_EQ(Group, 2);
  EXPECT_EQ(Code, 3);
  EXPECT_FALSE(Init("Unknown"));
  EXPECT_EQ(Code, 3);
  EXPECT_TRUE(Sim->ModemCommands().empty());
}

TEST_F(SimModemTest, AModemThatNeverAnswersFailsAfterThreeRounds)
{
  Knobs([](TSimModemKnobs& K) { K.Responsive = false; });
  EXPECT_FALSE(Init("Std"));
  EXPECT_EQ(Group, 5);
  EXPECT_EQ(Code, 3);
  EXPECT_EQ(Sim->ModemCommands().size(), 0u);
}

struct TPinCase
{
  const char* Name;
  const char* PinStatus;
  const char* GivenPin;
  bool Ok;
  int32_t Group, Code;
  bool PinSent;
};

// The case's name stands for it in the test list (its bytes differ from build to build).
void PrintTo(const TPinCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class SimModemPinTest : public SimModemTest, public ::testing::WithParamInterface<TPinCase>
{
};

TEST_P(SimModemPinTest, GsmInitAsksTheSimAndGivesThePinWhenWanted)
{
  const TPinCase C = GetParam();
  Knobs([&](TSimModemKnobs& K) {
    K.PinStatus = C.PinStatus;
    K.Pin = "1234";
  });
  EXPECT_EQ(Init("Gsm", C.GivenPin), C.Ok);
  EXPECT_EQ(Group, C.Group);
  EXPECT_EQ(Code, C.Code);
  const auto Cmds = Sim->ModemCommands();
  ASSERT_GE(Cmds.size(), 3u);
  EXPECT_EQ(Cmds[0], "ATZ");
  EXPECT_EQ(Cmds[1], "AT&FE0");
  EXPECT_EQ(Cmds[2], "at+cpin?");
  if (C.PinSent)
  {
    ASSERT_EQ(Cmds.size(), 4u);
    EXPECT_EQ(Cmds[3], std::string("at+cpin=") + C.GivenPin);
  }
  else
    EXPECT_EQ(Cmds.size(), 3u);
}

INSTANTIATE_TEST_SUITE_P(Sim, SimModemPinTest,
                         ::testing::Values(TPinCase{"Ready", "READY", "1234", true, 0, 0, false},
                                           TPinCase{"RightPin", "SIM PIN", "1234", true, 0, 0, true},
                                           TPinCase{"WrongPin", "SIM PIN", "9999", false, 9, 53, true},
                                           TPinCase{"Puk", "SIM PUK", "1234", false, 9, 54, false},
                                           TPinCase{"StatusError", "ERROR", "1234", false, 9, 51, false},
                                           TPinCase{"OtherStatus", "PH-NET PIN", "1234", false, 9, 58, false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

TEST_F(SimModemTest, EachDialResultWordGivesItsCode)
{
  ASSERT_TRUE(Init("Std"));
  struct
  {
    const char* Word;
    int32_t Code;
  } Words[] = {{"BUSY", 7},         {"NO DIALTONE", 5}, {"NO ANSWER", 9}, {"NO CARRIER", 4},
               {"DELAYED", 8},      {"DIAL LOCKED", 6}, {"BLACKLISTED", 15}, {"ABORT", 10},
               {"ERROR", 2},        {"RING", 3},        {"OK", 11},      {"WHATEVER", 12}};
  for (const auto& W : Words)
  {
    Knobs([&](TSimModemKnobs& K) { K.DialResult = W.Word; });
    ASSERT_TRUE(Dial()) << W.Word;
    EXPECT_FALSE(CheckModemAnswer(St.Antwort, Group, Code)) << St.Antwort;
    EXPECT_EQ(Group, 9);
    EXPECT_EQ(Code, W.Code) << W.Word;
  }
}

TEST_F(SimModemTest, ConnectThenExchangeThenHangUp)
{
  ConnectAndLogin();
  ASSERT_TRUE(Exchange("YWB003"));
  EXPECT_EQ(St.Antwort, Telegram("B003DF\xDC-Sim NG  "));
  EXPECT_FALSE(LineGone);

  // The hang-up as the connection does it: DTR down, listen for the modem's OK, DTR up.
  Obj->SetConnected(false);
  Obj->Serial->ClearDTR();
  ASSERT_TRUE(Obj->SendModemCommand("", 10000, St, false));
  EXPECT_NE(St.Antwort.find("OK"), std::string::npos);
  Obj->Serial->SetDTR();
  EXPECT_TRUE(Sim->WaitForModemData(false, 2000));
}

TEST_F(SimModemTest, CarrierLossWhileConnectedEndsTheExchangeAndMarksTheLineGone)
{
  ConnectAndLogin();
  Sim->DropLines();
  for (int I = 0; I < 3000 && Obj->Serial->DCDState(); ++I)
    usleep(1000); // the drop is done on the simulator's thread
  ASSERT_FALSE(Obj->Serial->DCDState());
  EXPECT_FALSE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 9);
  EXPECT_EQ(St.Fehlercode, 13);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_TRUE(LineGone);
}

TEST_F(SimModemTest, WaitForOkHoldsTheAnswerOpenUntilTheTimeOut)
{
  // An answer with neither OK nor ERROR: complete only by the time-out.
  EXPECT_FALSE(Obj->SendModemCommand("xyz\r", 3000, St, true));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);
  EXPECT_EQ(St.Antwort, "xyz\r"); // the echo came, nothing more
  ASSERT_TRUE(Obj->SendModemCommand("at\r", 3000, St, true));
  EXPECT_NE(St.Antwort.find("OK"), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Through a fake line

class FakeModemTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Fake.AddPort(2));
    Obj = std::make_unique<TDSfGModemCommObj>(".", nullptr);
    ASSERT_EQ(Obj->OpenPort(2, 57600, db_8, none, sb_1), 0);
    EXPECT_TRUE(Fake.State->Settings.RtsCts);
    // The port has stood quiet for a whole gap since it opened, so the first command's look at
    // the line finds it quiet and the scripted looks of the fake meet the command itself.
    Virtual.Advance(Obj->QuietGapMs());
  }
  bool Exchange(const std::string& Inner)
  {
    return Obj->SendReceive(Telegram(Inner), TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0);
  }
  TVirtualClock Virtual{10};
  TClockScope Scope{Virtual};
  TFakeLineScope Fake;
  std::unique_ptr<TDSfGModemCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
};

TEST_F(FakeModemTest, WithoutCtsNothingIsSent)
{
  Fake.State->Cts = false;
  EXPECT_FALSE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 9);
  EXPECT_EQ(St.Fehlercode, 14);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_TRUE(LineGone);
  // The modem command leaves the line-gone flag alone (it has none to set).
  TRueckgabe M;
  EXPECT_FALSE(Obj->SendModemCommand("ATZ\r", 3000, M, false));
  EXPECT_EQ(M.Fehlergruppe, 9);
  EXPECT_EQ(M.Fehlercode, 14);
  EXPECT_EQ(Fake.State->Written, "");
}

TEST_F(FakeModemTest, AnAnswerThatCameWithTheCarrierLossIsReadFirst)
{
  Obj->SetConnected(true);
  Fake.State->OnWrite = [](TFakeLineState& S) {
    S.Input = Telegram("B003x");
    S.Dcd = false;
  };
  ASSERT_TRUE(Exchange("YWB003"));
  EXPECT_EQ(St.Antwort, Telegram("B003x"));
  EXPECT_FALSE(LineGone);
  Fake.State->OnWrite = nullptr;
  EXPECT_FALSE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 9);
  EXPECT_EQ(St.Fehlercode, 13);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_TRUE(LineGone);
}

TEST_F(FakeModemTest, ALineErrorThatCameWithTheCarrierLossIsNotLeftForTheHangUp)
{
  Obj->SetConnected(true);
  Fake.State->OnWrite = [](TFakeLineState& S) {
    S.Dcd = false;
    S.PendingErrors = CE_BREAK | CE_FRAME; // a dropping carrier often shows as a break
  };
  EXPECT_FALSE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 9);
  EXPECT_EQ(St.Fehlercode, 13);
  EXPECT_TRUE(LineGone);
  // The hang-up listens on the same object for the modem's OK.
  Obj->SetConnected(false);
  Fake.State->OnWrite = nullptr;
  Fake.State->Input = "\r\nOK\r\n";
  EXPECT_TRUE(Obj->SendModemCommand("", 10000, St, false)) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, "\r\nOK\r\n");
}

TEST_F(FakeModemTest, AnAcceptedPinIsFollowedByThePauseForTheNetwork)
{
  int64_t PinSentAt = -1;
  Fake.State->OnWrite = [&PinSentAt](TFakeLineState& S) {
    auto EndsWith = [&S](const std::string& C) {
      return S.Written.size() >= C.size() && S.Written.compare(S.Written.size() - C.size(), C.size(), C) == 0;
    };
    if (EndsWith("at+cpin?\r"))
      S.Input = "\r\n+CPIN: SIM PIN\r\n\r\nOK\r\n";
    else if (EndsWith("at+cpin=4711\r"))
    {
      S.Input = "\r\nOK\r\n";
      PinSentAt = Clock().MonotonicMs();
    }
    else
      S.Input = "\r\nOK\r\n";
  };
  int32_t Group = -1, Code = -1;
  ASSERT_TRUE(InitModem(*Obj, "ATZ", "AT&F", true, "4711", 3000, 30000, Group, Code));
  EXPECT_EQ(Group, 0);
  EXPECT_EQ(Fake.State->Written, "ATZ\rAT&F\rat+cpin?\rat+cpin=4711\r");
  ASSERT_GE(PinSentAt, 0);
  // The answer's quiet gap, then the three seconds the modem needs to register.
  EXPECT_GE(Clock().MonotonicMs() - PinSentAt, int64_t(Obj->IdleGap) + 3000);
}

TEST_F(FakeModemTest, BeforeConnectTheCarrierIsNotSupervised)
{
  Fake.State->Dcd = false;
  // The answer comes a few looks at the line later, so the exchange waits (and would check
  // the carrier) while nothing is there to read.
  int Looks = 0;
  Fake.State->OnQueueLook = [&Looks](TFakeLineState& S) {
    if (++Looks == 5) S.Input = Telegram("B003x");
  };
  ASSERT_TRUE(Exchange("YWB003")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, Telegram("B003x"));
  EXPECT_GE(Looks, 5);
  EXPECT_FALSE(LineGone);
}

TEST_F(FakeModemTest, ALineErrorEndsAModemCommandWithItsFlags)
{
  Fake.State->OnWrite = [](TFakeLineState& S) {
    S.Input = "\r\nOK";
    S.PendingErrors = CE_RXPARITY;
  };
  EXPECT_FALSE(Obj->SendModemCommand("ATZ\r", 3000, St, false));
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, int32_t(CE_RXPARITY));
  EXPECT_EQ(St.Antwort, "");
}

TEST_F(FakeModemTest, AModemAnswerEndsAfterTheQuietGap)
{
  Fake.State->OnWrite = [](TFakeLineState& S) { S.Input = "ATZ\r\r\nOK\r\n"; };
  const int64_t Start = Clock().MonotonicMs();
  ASSERT_TRUE(Obj->SendModemCommand("ATZ\r", 30000, St, false));
  EXPECT_EQ(St.Antwort, "ATZ\r\r\nOK\r\n");
  // The gap ended it, not the time-out. The clock moves only by the command's own waits (steps
  // of 10 ms here): the pause of 30 ms before the send, the step that brought the answer, then
  // the quiet gap, which the first step past it ends.
  EXPECT_EQ(Clock().MonotonicMs() - Start, 30 + 10 + int64_t(Obj->IdleGap) + 10);
  // Silence: the time-out.
  Fake.State->OnWrite = nullptr;
  EXPECT_FALSE(Obj->SendModemCommand("ATZ\r", 3000, St, false));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);
}

TEST_F(FakeModemTest, AbortStatusKeepsTheCarrierLossOfAConnectedLine)
{
  Obj->AbortCode = int32_t(CE_FRAME);
  TRueckgabe Lost{9, 13, ""};
  Obj->SetConnected(true);
  Obj->GetAbortStatus(true, Lost);
  EXPECT_EQ(Lost.Fehlercode, 13);
  Obj->GetAbortStatus(false, Lost);
  EXPECT_EQ(Lost.Fehlergruppe, 3);
  EXPECT_EQ(Lost.Fehlercode, int32_t(CE_FRAME));
  Obj->SetConnected(false);
  TRueckgabe Other{9, 13, ""};
  Obj->GetAbortStatus(true, Other);
  EXPECT_EQ(Other.Fehlergruppe, 3);
}

TEST_F(FakeModemTest, ResetModemDtrDropsAndRaisesTheLines)
{
  ResetModemDTR(*Obj->Serial);
  EXPECT_EQ(Fake.State->DtrDrops, 1);
  EXPECT_TRUE(Fake.State->Dtr);
  EXPECT_TRUE(Fake.State->Rts);
}

TEST_F(FakeModemTest, FailedTriesResetDtrOnAPlainModemAndRetryAGsmModem)
{
  int32_t Group = -1, Code = -1;
  // First command answered, init string never: a plain modem gets one DTR reset per round.
  Fake.State->OnWrite = [](TFakeLineState& S) {
    if (S.Written.size() >= 4 && S.Written.compare(S.Written.size() - 4, 4, "ATZ\r") == 0)
      S.Input = "\r\nOK\r\n";
  };
  EXPECT_FALSE(InitModem(*Obj, "ATZ", "AT&F", false, "", 3000, 30000, Group, Code));
  EXPECT_EQ(Group, 5);
  EXPECT_EQ(Code, 3);
  EXPECT_EQ(Fake.State->DtrDrops, 3);
  // A GSM modem is asked twenty times per round instead, without a DTR reset.
  TVirtualClock Faster(1000);
  // The program's clock never goes backwards: the faster one goes on from the fixture's time.
  Faster.Advance(Virtual.MonotonicMs());
  TClockScope FasterScope(Faster);
  Fake.State->DtrDrops = 0;
  Fake.State->Written.clear();
  Fake.State->OnWrite = [](TFakeLineState& S) {
    const bool Atz = S.Written.size() >= 4 && S.Written.compare(S.Written.size() - 4, 4, "ATZ\r") == 0;
    S.Input = Atz ? "\r\nOK\r\n" : "\r\nERROR\r\n";
  };
  EXPECT_FALSE(InitModem(*Obj, "ATZ", "AT&F", true, "", 3000, 30000, Group, Code));
  EXPECT_EQ(Code, 3);
  EXPECT_EQ(Fake.State->DtrDrops, 0);
  size_t Tries = 0;
  for (size_t P = Fake.State->Written.find("AT&F\r"); P != std::string::npos;
       P = Fake.State->Written.find("AT&F\r", P + 1))
    ++Tries;
  EXPECT_EQ(Tries, 60u);
}

} // namespace
