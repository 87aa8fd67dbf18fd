// A port just opened, on the direct line and behind the modem, against the simulated unit on a
// pseudo-terminal: the first command waits for one whole quiet gap after the open. A quiet port
// costs it that gap and no more; a unit that kept talking while the program let go of the port
// (a direct line, or a modem that passes the unit's bytes on after its hang-up) gets no command
// into its bytes, and the command ends with (4, 9) at its own time-out plus the gap.
#include "foundation/control_chars.h"
#include "link/com_log_file.h"
#include "link/modem_comm_obj.h"
#include "link/serial_comm_obj.h"
#include "tests/support/pty_pair.h"
#include "tests/support/sim_chatter.h"
#include "tests/support/virtual_clock.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct TFreshRoute
{
  const char* Name;
  bool Modem;           // else the direct line
  int64_t GapMs;        // the line's quiet gap
  int32_t TimeoutMs;    // the first command's own time-out
  int ChatterGapMs;     // a unit's pause between two bytes, shorter than the gap
};

void PrintTo(const TFreshRoute& R, std::ostream* Os)
{
  *Os << R.Name;
}

constexpr int Com = 5;
// The pause every send on a serial port makes first, and a wait step's longest time.
constexpr int64_t SendDelayMs = 30;
constexpr int64_t StepMs = 50;

class FreshPortTest : public ::testing::TestWithParam<TFreshRoute>
{
protected:
  void SetUp() override
  {
    TSimOptions O;
    O.Modem = GetParam().Modem;
    O.ModemCom = O.Modem ? Com : 0;
    O.Serial = !O.Modem;
    O.SerialCom = O.Serial ? Com : 0;
    O.PortDir = Ports.Path();
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&Virtual);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    TSimKnobs K = Sim->Knobs();
    K.RequireLogin = false;
    Sim->SetKnobs(K);
  }
  void TearDown() override
  {
    Obj.reset();
    Sim->Stop();
  }

  // Opens the port in a new transport, as a connection does; the time of the open.
  int64_t Open()
  {
    Obj.reset();
    if (GetParam().Modem)
      Obj = std::make_unique<TDSfGModemCommObj>(".", &Log);
    else
      Obj = std::make_unique<TDSfGSerialCommObj>(".", &Log);
    EXPECT_EQ(Obj->OpenPort(Com, GetParam().Modem ? 57600 : 115200, db_8, none, sb_1), 0);
    return Clock().MonotonicMs();
  }

  // The first command of a connection: the modem's reset, or the device read's first telegram.
  bool FirstCommand()
  {
    St = TRueckgabe{};
    if (auto* Modem = dynamic_cast<TDSfGModemCommObj*>(Obj.get()))
      return Modem->SendModemCommand("ATZ\r", GetParam().TimeoutMs, St, false);
    bool LineGone = false;
    return Obj->SendReceive(std::string(1, STX) + "B003" + ETX, TCharSet{ETX}, 1, GetParam().TimeoutMs, true, St,
                            LineGone, 0);
  }

  // A unit that answers and then sends a byte every ChatterGapMs, and keeps on while the
  // program lets go of the port and opens it again.
  void StartChatterThatOutlivesThePort()
  {
    SimArmChatter(*Sim, GetParam().ChatterGapMs);
    TSimKnobs K = Sim->Knobs();
    K.AnswersOutliveTheProgram = true;
    Sim->SetKnobs(K);
    TSimModemKnobs MK = Sim->ModemKnobs();
    MK.PassesOnAfterHangUp = true;
    Sim->SetModemKnobs(MK);
    Open();
    bool LineGone = false;
    if (auto* Modem = dynamic_cast<TDSfGModemCommObj*>(Obj.get()))
    {
      ASSERT_TRUE(Modem->SendModemCommand("atdT0815\r", 120000, St, false));
      Modem->SetConnected(true);
      ASSERT_TRUE(Sim->WaitForModemData(true, 2000));
    }
    ASSERT_TRUE(Obj->SendReceive(std::string(1, STX) + (GetParam().Modem ? "YW" : "") + "B003" + ETX, TCharSet{ETX},
                                 1, 5000, true, St, LineGone, 0));
    for (int Ms = 0; Ms < 1000; Ms += 10)
      Clock().WaitStep(-1, 10);
    // Every byte the unit owed by now is on the line (the clock stands meanwhile) and read:
    // the port opened next finds nothing at its first look, and the unit's next byte comes
    // after it.
    for (int Ms = 0; Ms < 10000 && !Sim->Idle(); ++Ms)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::string Owed;
    Obj->Receive(false, 0, Owed);
  }

  // What the unit and the modem received.
  size_t Received() const { return Sim->Telegrams().size() + Sim->ModemCommands().size(); }

  // A 1 ms step moves this clock by 10 ms: waits are measured to a step.
  TVirtualClock Virtual{10};
  TClockScope Scope{Virtual};
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::vector<int64_t> SentAtMs;
  TComLogFile Log{[this](const std::string& T) {
    if (T.find("*** Sendedaten:") != std::string::npos)
      SentAtMs.push_back(Clock().MonotonicMs());
  }};
  std::unique_ptr<TDSfGSerialCustomCommObj> Obj;
  TRueckgabe St;
};

TEST_P(FreshPortTest, AQuietPortCostsTheFirstCommandOneGap)
{
  const int64_t OpenedAt = Open();
  EXPECT_TRUE(FirstCommand()) << St.Fehlergruppe << "/" << St.Fehlercode;
  ASSERT_EQ(SentAtMs.size(), 1u);
  EXPECT_GE(SentAtMs[0] - OpenedAt, GetParam().GapMs + SendDelayMs);
  EXPECT_LE(SentAtMs[0] - OpenedAt, GetParam().GapMs + SendDelayMs + StepMs);
}

TEST_P(FreshPortTest, AUnitTalkingAtTheOpenGetsNoCommandIntoItsBytes)
{
  ASSERT_NO_FATAL_FAILURE(StartChatterThatOutlivesThePort());
  Sim->ClearRecords();
  SentAtMs.clear();
  Open();
  const int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(FirstCommand());
  const int64_t Took = Clock().MonotonicMs() - Start;
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 9);
  EXPECT_TRUE(SentAtMs.empty()) << "a command went out into the bytes";
  EXPECT_EQ(Received(), 0u);
  EXPECT_GE(Took, GetParam().TimeoutMs + GetParam().GapMs);
  EXPECT_LE(Took, GetParam().TimeoutMs + GetParam().GapMs + StepMs);
}

INSTANTIATE_TEST_SUITE_P(Routes, FreshPortTest,
                         ::testing::Values(TFreshRoute{"DirectLine", false, 20, 5000, 5},
                                           TFreshRoute{"Modem", true, 500, 3000, 200}),
                         [](const ::testing::TestParamInfo<TFreshRoute>& I) { return std::string(I.param.Name); });

} // namespace
