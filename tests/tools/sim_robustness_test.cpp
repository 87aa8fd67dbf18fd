// Random input, fixed seed: the unit's engine, the framer and the modem's command parser
// take anything without crashing or reading outside their buffers (the sanitizer build
// watches), and the unit still answers a proper telegram afterwards over every front end.

#include "tests/support/sim_test_line.h"
#include "tests/support/virtual_clock.h"
#include "tools/sim_framer.h"
#include "tools/sim_modem.h"
#include "tools/sim_unit.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>
#include <chrono>
#include <gtest/gtest.h>
#include <random>
#include <sys/resource.h>
#include <thread>

namespace
{
const std::string STX = "\x02", ETX = "\x03";

// Random bytes biased towards the characters that mean something to the unit and modem.
std::string Noise(std::mt19937& R, size_t MaxLen)
{
  static const std::string Special = std::string("\x02\x03\x1e\x1f\r\n", 6) + "YWsBCATKI1+&D=?!0123456789";
  std::uniform_int_distribution<size_t> Len(0, MaxLen);
  std::uniform_int_distribution<int> Byte(0, 255), Pick(0, 2);
  std::string S(Len(R), '\0');
  for (char& C : S)
    C = Pick(R) == 0 ? static_cast<char>(Byte(R)) : Special[static_cast<size_t>(Byte(R)) % Special.size()];
  return S;
}
} // namespace

// A program that asks and then does not read (its line full) must not make the simulator
// spin on its pending answers: it waits for room to write, with nothing to do meanwhile. (The
// processor time that costs is bench_sim_idle's figure.)
TEST(SimRobustness, APeerThatDoesNotReadLeavesTheSimulatorIdle)
{
  TSimOptions O;
  O.Serial = true;
  TUnitSimulator Sim(O);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  TSimTestLine Line;
  ASSERT_TRUE(Line.OpenPty(Sim.SerialPath(), 115200));
  const int Asked = 100; // some 300 KB of answers, far more than a pseudo-terminal holds
  for (int I = 0; I < Asked; ++I)
    ASSERT_TRUE(Line.Write(SimFrame("B")));
  ASSERT_TRUE(Sim.WaitForTelegrams(Asked, 5000));
  // Once it has written what the line takes, it waits with the rest held back.
  bool Idle = false;
  for (int I = 0; I < 5000 && !Idle; ++I)
  {
    Idle = Sim.Idle();
    if (!Idle)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(Idle) << "the simulator keeps working on answers the line has no room for";
  // Reading again gets every answer, whole and in order.
  const std::string All = Line.ReadTelegrams(Asked, 10000);
  const size_t One = All.find(ETX) + 1; // every answer as long as the first (the clock
  ASSERT_GT(One, 1000u);                  // fields have fixed widths)
  ASSERT_EQ(All.size(), One * Asked);
  for (int I = 0; I < Asked; ++I)
    EXPECT_EQ(All.substr(I * One, 5), STX + "B001") << I;
}

TEST(SimRobustness, EngineFramerAndModemParserTakeRandomInput)
{
  std::mt19937 R(4711);
  TSimProfile P;
  std::string Error;
  ASSERT_TRUE(LoadSimProfile(SimDefaultProfile(TSimGeneration::NG), P, Error)) << Error;
  TSimUnit Unit(P, "1234567890123456");
  TSimSession Session{TSimRoute::Tcp, true, false, {}};
  TSimKnobs Knobs;
  TSimFramer Framer;
  TSimModem Modem;
  TSimModemKnobs ModemKnobs;
  ModemKnobs.PinStatus = "SIM PIN";
  for (int I = 0; I < 20000; ++I)
  {
    const std::string In = Noise(R, 40);
    TSimReply Reply = Unit.Handle(In, Session, Knobs);
    if (Reply.Kind == TSimReply::Answer)
    {
      ASSERT_GE(Reply.Text.size(), 3u);
      ASSERT_EQ(Reply.Text.front(), '\x02');
      ASSERT_EQ(Reply.Text.back(), '\x03');
      // No answer ever carries a second ETX inside: the program cuts at the first.
      ASSERT_EQ(Reply.Text.find('\x03'), Reply.Text.size() - 1) << In;
    }
    std::vector<TSimFramed> Out;
    Framer.Feed(In.data(), In.size(), Out);
    Modem.Feed(In.data(), In.size(), ModemKnobs);
  }
  // Still the same unit: a proper command gets its proper answer.
  Session.LoggedIn = true;
  TSimReply Reply = Unit.Handle("YWT", Session, Knobs);
  EXPECT_EQ(Reply.Text, STX + "TACFW" + ETX);
}

TEST(SimRobustness, EveryFrontEndSurvivesNoiseAndAnswersAfterwards)
{
  QTemporaryDir Dir;
  TSimOptions O;
  O.Tcp = O.Serial = O.Modem = true;
  O.PortDir = Dir.path().toStdString();
  TUnitSimulator Sim(O);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  std::mt19937 R(815);

  TSimTestLine Tcp, Serial, Modem;
  ASSERT_TRUE(Tcp.ConnectTcp(Sim.TcpPort()));
  ASSERT_TRUE(Serial.OpenPty(Sim.SerialPath(), 115200));
  ASSERT_TRUE(Modem.OpenPty(Sim.ModemPath(), 115200));
  for (int I = 0; I < 50; ++I)
  {
    ASSERT_TRUE(Tcp.Write(Noise(R, 300)));
    ASSERT_TRUE(Serial.Write(Noise(R, 300)));
    ASSERT_TRUE(Modem.Write(Noise(R, 300)));
  }
  // An end to whatever half telegram or command line the noise left open.
  ASSERT_TRUE(Tcp.Write(ETX));
  ASSERT_TRUE(Serial.Write(ETX));
  Tcp.ReadFor(100);
  Serial.ReadFor(100);
  Modem.ReadFor(100);
  ASSERT_TRUE(Sim.Running());

  EXPECT_EQ(Serial.Exchange("B061"), STX + "B0614" + ETX);
  // The noise may have logged the TCP session in or out, or put the modem into data mode;
  // a fresh connection and a fresh modem line answer as always.
  ASSERT_TRUE(Tcp.ConnectTcp(Sim.TcpPort()));
  EXPECT_EQ(Tcp.Exchange("I1234567890123456"), STX + "I" + ETX);
  EXPECT_EQ(Tcp.Exchange("YWB061"), STX + "B0614" + ETX);
  Modem.Close();
  ASSERT_TRUE(Sim.WaitForModemData(false, 2000));
  ASSERT_TRUE(Modem.OpenPty(Sim.ModemPath(), 115200));
  ASSERT_TRUE(Modem.Write("\rATZ\r"));
  EXPECT_NE(Modem.ReadUntil("OK\r\n").find("OK\r\n"), std::string::npos);
}

// A unit whose thread has left its loop (here its poll() is refused, as it is for more
// descriptors than the process may have open) runs no more, and a test clock that follows it
// is not held by it: the program's wait runs its time instead of hanging the test.
TEST(SimRobustness, AUnitWhoseThreadEndedHoldsTheTestClockNoLonger)
{
  TSimOptions O;
  O.Tcp = true;
  TUnitSimulator Sim(O);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  TVirtualClock Virtual(1000);
  TSimFollowsClock Follows(Sim, Virtual);
  rlimit Saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &Saved), 0);
  rlimit OneDescriptor = Saved;
  OneDescriptor.rlim_cur = 1;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &OneDescriptor), 0);
  // The loop looks at its lines every 10 ms.
  for (int I = 0; I < 500 && Sim.Running(); ++I)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &Saved), 0);
  EXPECT_FALSE(Sim.Running());
  // A held clock never moves; a free one runs a second in a few steps (a window event may end
  // one early).
  for (int Step = 0; Step < 100 && Virtual.MonotonicMs() < 1000; ++Step)
    Virtual.WaitStep(-1, 50);
  EXPECT_GE(Virtual.MonotonicMs(), 1000) << "nothing holds the clock";
}
