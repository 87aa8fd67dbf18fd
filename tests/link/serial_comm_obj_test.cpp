// The direct serial transport: against the simulated unit on a pseudo-terminal at both line
// settings of the fallback, and through a fake line for what a pseudo-terminal cannot do
// (line errors, an unreadable queue state, input that never stops).
#include "link/com_log_file.h"
#include "link/serial_comm_obj.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/fake_serial_line.h"
#include "tests/support/pty_pair.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <memory>
#include <vector>
#include <functional>
#include <poll.h>
#include <unistd.h>

namespace {

const std::string STX = "\x02", ETX = "\x03";

std::string Telegram(const std::string& Inner)
{
  return STX + Inner + ETX;
}

bool Has(const std::string& Text, const std::string& Part)
{
  return Text.find(Part) != std::string::npos;
}

struct TLineCase
{
  const char* Name;
  TSimGeneration Generation;
  int32_t Baud;
  TDataBits DataBits;
  TParityBit Parity;
  int32_t OtherBaud;
};

// The case's name stands for it in the test list (its bytes differ from build to build).
void PrintTo(const TLineCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class SerialLineTest : public ::testing::TestWithParam<TLineCase>
{
protected:
  void SetUp() override
  {
    TSimOptions O;
    O.Serial = true;
    O.SerialCom = 3;
    O.PortDir = Ports.Path();
    O.ProfilePath = SimDefaultProfile(GetParam().Generation);
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
  }
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
};

TEST_P(SerialLineTest, ExchangesTelegramsAtTheUnitsLineSettings)
{
  const TLineCase C = GetParam();
  TDSfGSerialCommObj Obj(".", &Log);
  EXPECT_EQ(Obj.Prefix, "");
  ASSERT_EQ(Obj.OpenPort(3, C.Baud, C.DataBits, C.Parity, sb_1), 0);
  EXPECT_TRUE(Has(LogText, "COM ist ge\xF6"
                           "ffnet"));
  TRueckgabe St;
  bool LineGone = false;
  ASSERT_TRUE(Obj.SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0));
  EXPECT_EQ(St.Antwort.substr(0, 5), STX + "B003");
  EXPECT_EQ(St.Antwort.back(), '\x03');
  EXPECT_FALSE(LineGone);
  ASSERT_TRUE(Sim->WaitForTelegrams(1, 2000));
  EXPECT_EQ(Sim->Telegrams().back().Raw, Telegram("B003"));
  EXPECT_TRUE(Sim->Telegrams().back().LineMatched);
  // The log holds the send block and the answer.
  EXPECT_TRUE(Has(LogText, "*** Sendedaten:"));
  EXPECT_TRUE(Has(LogText, "*** Empfangsdaten:"));
}

TEST_P(SerialLineTest, AtTheOtherSettingTheUnitStaysSilent)
{
  const TLineCase C = GetParam();
  TVirtualClock Virtual(100);
  TClockScope Scope(Virtual);
  TSimFollowsClock Follows(*Sim, Virtual);
  TDSfGSerialCommObj Obj(".", nullptr);
  ASSERT_EQ(Obj.OpenPort(3, C.OtherBaud, db_8, none, sb_1), 0);
  TRueckgabe St;
  bool LineGone = false;
  EXPECT_FALSE(Obj.SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);
  EXPECT_FALSE(LineGone);
}

TEST_P(SerialLineTest, ALineThatVanishesEndsTheExchangeWithTheSystemError)
{
  const TLineCase C = GetParam();
  TDSfGSerialCommObj Obj(".", nullptr);
  ASSERT_EQ(Obj.OpenPort(3, C.Baud, C.DataBits, C.Parity, sb_1), 0);
  Sim->DropLines(); // the device behind the port is gone (a pulled USB adapter)
  for (int I = 0; I < 3000 && Obj.Serial->DCDState(); ++I)
    usleep(1000); // the drop is done on the simulator's thread
  ASSERT_FALSE(Obj.Serial->DCDState());
  TRueckgabe St;
  bool LineGone = false;
  // A clock that moves only by the exchange's own waits: the look at the line before the send
  // (is it quiet?) finds the device gone, so nothing is sent and no time passes. Not the
  // time-out of a silent unit.
  TVirtualClock Virtual(10);
  TClockScope Scope(Virtual);
  EXPECT_FALSE(Obj.SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0));
  EXPECT_EQ(Virtual.MonotonicMs(), 0) << "ended at its first look at the line, before the send";
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, 10000 + EIO);
  EXPECT_TRUE(LineGone) << "a device that is gone is a lost line";
}

INSTANTIATE_TEST_SUITE_P(Fallback, SerialLineTest,
                         ::testing::Values(TLineCase{"Newer115200_8N1", TSimGeneration::NG, 115200, db_8, none, 9600},
                                           TLineCase{"Older9600_7E1", TSimGeneration::KVR, 9600, db_7, even, 115200}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

// A clock whose waits take exactly the time they ask for, so a pause can be counted to the
// millisecond. OnStep runs after each wait step with the clock's time and the descriptor
// the step watched: a peer that acts at a given moment.
class TExactStepClock : public TClock
{
public:
  int64_t MonotonicMs() override { return FMs; }
  void Sleep(int Ms) override { FMs += Ms > 0 ? Ms : 0; }
  void WaitStep(int Fd, int Ms) override
  {
    FMs += Ms > 0 ? Ms : 0;
    if (OnStep)
      OnStep(FMs, Fd);
  }
  double Now() override { return 46000.5; }

  std::function<void(int64_t, int)> OnStep;

private:
  int64_t FMs = 0;
};

// The device behind the port goes while the program waits for the answer (the other end of
// the pseudo-terminal closes ten seconds into a wait of thirty): the exchange ends then, at
// its next look at the line, as a lost line and not by its time-out. The next exchange finds
// the line gone at its first look and fails at once as well.
TEST(SerialDeviceGoneTest, WhileTheAnswerIsAwaitedItIsALostLine)
{
  TTestPortFolder Ports;
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  ASSERT_TRUE(Ports.Link(3, Pty.SlavePath()));
  // The port opens on the test's clock: the first command waits for the quiet gap on it.
  TExactStepClock Exact;
  TClockScope Scope(Exact);
  TDSfGSerialCommObj Obj(".", nullptr);
  ASSERT_EQ(Obj.OpenPort(3, 115200, db_8, none, sb_1), 0);
  constexpr int64_t GoesAtMs = 10000;
  std::string Received;
  int64_t GoneAt = -1;
  Exact.OnStep = [&](int64_t Now, int Fd) {
    if (GoneAt >= 0 || Now < GoesAtMs || Fd < 0)
      return;
    GoneAt = Now;
    Received = Pty.ReadUntil(ETX);
    Pty.CloseMaster();
    // The step ends once the program's side can see the hang-up, as a real wait would.
    pollfd P{Fd, POLLIN, 0};
    ::poll(&P, 1, 3000);
  };
  TRueckgabe St;
  bool LineGone = false;
  EXPECT_FALSE(Obj.SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, 30000, true, St, LineGone, 0));
  ASSERT_GE(GoneAt, GoesAtMs) << "the exchange still waited when the device went";
  EXPECT_EQ(Exact.MonotonicMs(), GoneAt) << "ended by the look right after the loss";
  EXPECT_EQ(Received, Telegram("B003")) << "the command went out before the device went";
  EXPECT_TRUE(LineGone) << "a lost line, not a line error";
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, 10000 + EIO);
  EXPECT_EQ(St.Antwort, "");

  LineGone = false;
  St = TRueckgabe{};
  const int64_t NextStart = Exact.MonotonicMs();
  EXPECT_FALSE(Obj.SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, 30000, true, St, LineGone, 0));
  // The look before the send finds the device gone: no tick of the time-out has come.
  EXPECT_LT(Exact.MonotonicMs() - NextStart, 500);
  EXPECT_TRUE(LineGone);
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, 10000 + EIO);
}

class SerialFakeLineTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Fake.AddPort(3));
    Obj = std::make_unique<TDSfGSerialCommObj>(".", &Log);
    Obj->Serial->RefreshAllPorts();
  }
  bool Exchange(const std::string& Inner, int32_t Timeout = 5000)
  {
    return Obj->SendReceive(Telegram(Inner), TCharSet{'\x03'}, 1, Timeout, true, St, LineGone, 0);
  }
  TFakeLineScope Fake;
  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
  std::unique_ptr<TDSfGSerialCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
};

TEST_F(SerialFakeLineTest, OpenPortResultsSettingsAndLogLines)
{
  for (int32_t Port : {7, 0, -3, 258, 300})
  {
    LogText.clear();
    EXPECT_EQ(Obj->OpenPort(Port, 115200, db_8, none, sb_1), -1) << Port;
    EXPECT_TRUE(Has(LogText, "COM nicht vorhanden")) << Port;
  }
  EXPECT_EQ(Obj->Serial->Ports(), (std::vector<std::string>{"COM3"})); // refreshed all the same

  Fake.State->OpenFails = true;
  LogText.clear();
  EXPECT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), -2);
  EXPECT_TRUE(Has(LogText, "COM \xF6"
                           "ffnen..."));
  EXPECT_FALSE(Has(LogText, "ist ge\xF6"
                            "ffnet"));

  Fake.State->OpenFails = false;
  ASSERT_EQ(Obj->OpenPort(3, 10000, db_7, even, sb_1), 0);
  EXPECT_EQ(Fake.State->Settings.Baud, 9600u); // the rate table's step at or below 10000
  EXPECT_EQ(Fake.State->Settings.DataBits, 7);
  EXPECT_EQ(Fake.State->Settings.Parity, 2);
  EXPECT_TRUE(Fake.State->Settings.ParityCheck);
  EXPECT_FALSE(Fake.State->Settings.RtsCts);
  EXPECT_TRUE(Fake.State->Dtr);
  EXPECT_TRUE(Fake.State->Rts);
  EXPECT_EQ(Obj->Serial->BufSizeTrm(), 8192u);
  EXPECT_EQ(Obj->Serial->BufSizeRec(), 8192u);

  LogText.clear();
  Obj.reset();
  EXPECT_TRUE(Has(LogText, "COM schlie\xDF"
                           "en..."));
  EXPECT_TRUE(Has(LogText, "COM ist geschlossen"));
  EXPECT_FALSE(Fake.State->Open);
}

TEST_F(SerialFakeLineTest, SendPurgesBothQueuesAndTheDirectLineIgnoresCts)
{
  ASSERT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), 0);
  Fake.State->Cts = false; // no handshake on the direct line: CTS does not matter
  Fake.State->Input = "stale";
  Fake.State->OnWrite = [](TFakeLineState& S) { S.Input += Telegram("B003x"); };
  ASSERT_TRUE(Exchange("B003"));
  EXPECT_EQ(St.Antwort, Telegram("B003x"));
  EXPECT_EQ(Fake.State->Written, Telegram("B003"));
}

// The unit needs a pause between its answer and our next telegram: every send on a serial
// line waits 30 ms first.
TEST_F(SerialFakeLineTest, EverySendWaitsThirtyMillisecondsFirst)
{
  ASSERT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), 0);
  TExactStepClock Exact;
  TClockScope Scope(Exact);
  std::vector<int64_t> WrittenAt;
  Fake.State->OnWrite = [&](TFakeLineState&) { WrittenAt.push_back(Clock().MonotonicMs()); };
  EXPECT_TRUE(Obj->Send(Telegram("B003")));
  EXPECT_TRUE(Obj->Send(Telegram("B004")));
  EXPECT_EQ(WrittenAt, (std::vector<int64_t>{30, 60}));
  EXPECT_EQ(Fake.State->Written, Telegram("B003") + Telegram("B004"));
}

TEST_F(SerialFakeLineTest, ALineErrorEndsTheExchangeWithItsFlagsAndFlushesTheInput)
{
  ASSERT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), 0);
  Fake.State->OnWrite = [](TFakeLineState& S) {
    S.Input = STX + "B0";
    S.PendingErrors = CE_FRAME | CE_OVERRUN;
  };
  EXPECT_FALSE(Exchange("B003"));
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, int32_t(CE_FRAME | CE_OVERRUN));
  EXPECT_EQ(St.Antwort, "");
  EXPECT_FALSE(LineGone);
  EXPECT_EQ(Fake.State->Input, "");
}

// The device goes at the very look at the queues that a receive makes, after that pass's
// connection check still found it there. The failed look is then no line error of the unit
// (an abort with the same pair but the line kept): the next pass finds the line lost.
TEST_F(SerialFakeLineTest, ADeviceGoneAtTheReceiveIsALostLineNotALineError)
{
  ASSERT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), 0);
  // The connection check asks for a hang-up, which looks at no queue.
  Fake.State->OnWrite = [](TFakeLineState& S) { S.OnQueueLook = [](TFakeLineState& L) { L.Gone = true; }; };
  EXPECT_FALSE(Exchange("B003", 30000));
  EXPECT_TRUE(LineGone) << "a device that is gone is a lost line";
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, 10000 + EIO);
  EXPECT_EQ(St.Antwort, "");
}

TEST_F(SerialFakeLineTest, AnUnreadableQueueStateEndsWithTheSystemErrorPlus10000)
{
  ASSERT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), 0);
  Fake.State->OnWrite = [](TFakeLineState& S) {
    S.QueueStateFails = true;
    S.QueueStateErrno = 5;
  };
  EXPECT_FALSE(Exchange("B003"));
  EXPECT_EQ(St.Fehlergruppe, 3);
  EXPECT_EQ(St.Fehlercode, 10005);
  EXPECT_EQ(St.Antwort, "");
}

TEST_F(SerialFakeLineTest, ClearInputEndsAfterAQuietPeriodAndWithinASecondWhenBytesKeepComing)
{
  TVirtualClock Virtual(10);
  TClockScope Scope(Virtual);
  ASSERT_EQ(Obj->OpenPort(3, 115200, db_8, none, sb_1), 0);
  Fake.State->Input = "leftover";
  Obj->ClearInput();
  EXPECT_EQ(Fake.State->Input, "");
  EXPECT_EQ(Fake.State->Purges, 1);

  // A line that never falls silent.
  Fake.State->OnQueueLook = [](TFakeLineState& S) { S.Input += "noise"; };
  const int64_t Start = Clock().MonotonicMs();
  Obj->ClearInput();
  const int64_t Took = Clock().MonotonicMs() - Start;
  // Twenty pauses of 50 ms: the first look after the second is over ends it.
  EXPECT_EQ(Took, 1000);
}

} // namespace
