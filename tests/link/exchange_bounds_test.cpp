// The bounds of one exchange against a unit that never stops sending: the size of one
// answer, the overall time of an exchange however steadily the bytes trickle in, and the
// cancellation when the window closes. Real lines: a loopback TCP connection and a
// pseudo-terminal as the serial port; the trickling peer is driven by the test clock, so a
// bound of two minutes passes in milliseconds and is measured exactly.
#include "link/com_log_file.h"
#include "link/modem_comm_obj.h"
#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/pty_pair.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <functional>
#include <memory>
#include <ostream>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

const std::string STX = "\x02", ETX = "\x03";

std::string Telegram(const std::string& Inner)
{
  return STX + Inner + ETX;
}

// A virtual clock that plays a unit trickling an answer one byte every GapMs into the peer's
// end of the line: STX, then "x" for ever. Each wait step advances the clock by its whole
// time; once a byte is written the step waits (really) until the program's side can read it,
// so the program sees every byte at the virtual moment it was sent.
class TTrickleClock : public TVirtualClock
{
public:
  // The trickle stops at AStopAtMs of the clock, so a program without a bound fails the
  // test by its idle time-out instead of hanging it.
  TTrickleClock(int APeerFd, int AGapMs, int64_t AStopAtMs = INT64_MAX)
    : FPeerFd(APeerFd), FGapMs(AGapMs), FStopAtMs(AStopAtMs)
  {
  }
  // The peer's end, for a line opened on this clock.
  void SetPeer(int APeerFd) { FPeerFd = APeerFd; }

  void WaitStep(int Fd, int Ms) override
  {
    Advance(std::max(1, Ms));
    if (OnStep)
      OnStep(MonotonicMs());
    if (FPeerFd < 0 || FGapMs <= 0)
      return;
    if (FNextByteMs == 0)
      FNextByteMs = MonotonicMs() + FGapMs;
    if (MonotonicMs() < FNextByteMs || MonotonicMs() >= FStopAtMs)
      return;
    FNextByteMs += FGapMs;
    const char* Byte = FWritten++ == 0 ? "\x02" : "x";
    if (::write(FPeerFd, Byte, 1) == 1 && Fd >= 0)
    {
      pollfd P{Fd, POLLIN, 0};
      ::poll(&P, 1, 1000);
    }
  }

  // Called after every step with the clock's time (a test that cancels midway).
  std::function<void(int64_t)> OnStep;

private:
  int FPeerFd;
  int FGapMs;
  int64_t FStopAtMs;
  int64_t FNextByteMs = 0;
  int64_t FWritten = 0;
};

enum class TRoute
{
  TcpIp,
  Direct, // the direct serial line
  Modem   // a modem on the serial port, not yet connected (no carrier supervised)
};

// One route the trickle runs over, with the overall bound the exchange must keep to.
struct TRouteCase
{
  const char* Name;
  TRoute Route;
  int32_t Baud;
  TDataBits DataBits;
  TParityBit Parity;
  TStopBits StopBits;
  int64_t AllowanceMs; // time the longest answer may take on top of the idle time-out
};

void PrintTo(const TRouteCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

// A line to a peer the test plays: a loopback TCP connection or a pseudo-terminal as COM5.
class TPeerLine
{
public:
  explicit TPeerLine(const TRouteCase& C)
  {
    if (C.Route != TRoute::TcpIp)
    {
      Ports.Link(5, Pty.SlavePath());
      TDSfGSerialCustomCommObj* S = nullptr;
      if (C.Route == TRoute::Modem)
        S = new TDSfGModemCommObj(".", nullptr);
      else
        S = new TDSfGSerialCommObj(".", nullptr);
      Obj.reset(S);
      Opened = S->OpenPort(5, C.Baud, C.DataBits, C.Parity, C.StopBits) == 0;
      PeerFd = Pty.MasterFd();
      return;
    }
    auto* S = new TDSfGClientSocketCommObj(".", nullptr);
    Obj.reset(S);
    int32_t Group = 0, Code = 0;
    Opened = S->Connect("127.0.0.1", Listener.Port, 5000, Group, Code);
    PeerFd = Listener.Accept();
    Opened = Opened && PeerFd >= 0;
  }
  ~TPeerLine()
  {
    Obj.reset();
    if (PeerFd >= 0 && PeerFd != Pty.MasterFd())
      ::close(PeerFd);
  }
  TPeerLine(const TPeerLine&) = delete;
  TPeerLine& operator=(const TPeerLine&) = delete;

  // What the program has sent to the peer so far, without waiting.
  std::string PeerReceived()
  {
    std::string Text;
    char Buffer[4096];
    for (;;)
    {
      pollfd P{PeerFd, POLLIN, 0};
      if (::poll(&P, 1, 50) <= 0 || !(P.revents & POLLIN))
        break;
      const ssize_t N = ::read(PeerFd, Buffer, sizeof(Buffer));
      if (N <= 0)
        break;
      Text.append(Buffer, size_t(N));
    }
    return Text;
  }

  TTestPortFolder Ports;
  TPtyPair Pty;
  TLoopbackListener Listener;
  std::unique_ptr<TDSfGCommObj> Obj;
  bool Opened = false;
  int PeerFd = -1;
};

class ExchangeBoundsTest : public ::testing::TestWithParam<TRouteCase>
{
};

TEST_P(ExchangeBoundsTest, ATrickleThatNeverEndsEndsAtTheOverallBoundWithTheTimeOut)
{
  const TRouteCase& C = GetParam();
  constexpr int32_t IdleTimeout = 10000;
  constexpr int GapMs = 100; // far inside the idle time-out: only the overall bound ends it
  const int64_t Bound = IdleTimeout + C.AllowanceMs;
  // The line opens on the test clock and stands quiet for a while before the command, as after
  // a connection: a port just opened waits for a whole quiet gap before its first command.
  TTrickleClock Clock(-1, GapMs, 2 * Bound);
  TClockScope Scope(Clock);
  TPeerLine Line(C);
  ASSERT_TRUE(Line.Opened);
  Clock.SetPeer(Line.PeerFd);
  Clock.Advance(1000);

  TRueckgabe St;
  bool LineGone = false;
  const int64_t Start = Clock.MonotonicMs();
  EXPECT_FALSE(Line.Obj->SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, IdleTimeout, true, St, LineGone, 0));
  const int64_t Took = Clock.MonotonicMs() - Start;

  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 1);
  EXPECT_FALSE(LineGone);
  // The clock moves only by the exchange's own wait steps, so the end is exact: the first look
  // at the line after the bound, at most one wait step (50 ms) past it, counted after the
  // serial line's pause of 30 ms before the send.
  EXPECT_GE(Took, Bound);
  EXPECT_LT(Took, Bound + 30 + 50);
  // The bytes kept coming all along: the idle time-out never had its turn.
  EXPECT_GT(int64_t(St.Antwort.size()), (Bound - 1000) / GapMs);
}

// A serial line allows the time of the largest real answer, 192 KiB, not of the size limit:
// at 9600 bits/s with 10 bits a character that is 204.8 s, so a trickle ends within four
// minutes (the 1 MiB limit would take 18); at 115200 bits/s 17.1 s; at 4800 bits/s 409.6 s.
// Behind a modem the port's rate is not the line's: a GSM data call carries 9600 bits/s at
// most, so the modem's port at 115200 is reckoned at 9600. One and a half stop bits (a UART
// has them with five data bits only) count as two: 8 bits a character, 163.84 s at 9600; with
// eight data bits two stop bits make 11 bits, 225.28 s.
INSTANTIATE_TEST_SUITE_P(
    Routes, ExchangeBoundsTest,
    ::testing::Values(TRouteCase{"TcpIp", TRoute::TcpIp, 0, db_8, none, sb_1, 120000},
                      TRouteCase{"Serial9600SevenEven", TRoute::Direct, 9600, db_7, even, sb_1, 204800},
                      TRouteCase{"Serial115200EightNone", TRoute::Direct, 115200, db_8, none, sb_1, 17067},
                      TRouteCase{"Serial9600FiveDataBitsOneAndAHalfStopBits", TRoute::Direct, 9600, db_5, none, sb_15, 163840},
                      TRouteCase{"Serial9600TwoStopBits", TRoute::Direct, 9600, db_8, none, sb_2, 225280},
                      TRouteCase{"Modem115200ReckonedAt9600", TRoute::Modem, 115200, db_8, none, sb_1, 204800},
                      TRouteCase{"Modem4800KeepsItsRate", TRoute::Modem, 4800, db_8, none, sb_1, 409600}),
    [](const auto& Info) { return std::string(Info.param.Name); });

const TRouteCase Tcp{"TcpIp", TRoute::TcpIp, 0, db_8, none, sb_1, 120000};

// An answer of exactly the size limit is still an answer; one byte more ends the exchange
// with (4, 8), the answer holding no more than the limit.
TEST(ExchangeSizeLimit, AnAnswerUpToTheLimitArrivesOneByteMoreFails)
{
  struct TCase
  {
    size_t Size;
    bool Arrives;
  };
  for (const TCase& Case : {TCase{TCommObj::MaxAnswerSize, true}, TCase{TCommObj::MaxAnswerSize + 1, false}})
  {
    SCOPED_TRACE(Case.Size);
    TPeerLine Line(Tcp);
    ASSERT_TRUE(Line.Opened);
    // The unit is a thread of this test that answers the telegram once it has it all. The
    // clock stands until it has sent its whole answer, so the idle time-out cannot run down
    // while it waits for the processor.
    std::atomic<bool> AllSent{false};
    TVirtualClock Virtual(100);
    TClockScope Scope(Virtual);
    Virtual.SetPeerIdle([&AllSent] { return AllSent.load(); });
    const std::string Answer = STX + std::string(Case.Size - 2, 'a') + ETX;
    const int Peer = Line.PeerFd;
    std::thread Unit([Peer, &Answer, &AllSent] {
      std::string Asked;
      char C = 0;
      while (Asked != Telegram("B") && ::recv(Peer, &C, 1, 0) == 1)
        Asked += C;
      for (size_t At = 0; At < Answer.size();)
      {
        const ssize_t N = ::send(Peer, Answer.data() + At, Answer.size() - At, MSG_NOSIGNAL);
        if (N <= 0)
          break;
        At += size_t(N);
      }
      AllSent = true;
    });
    TRueckgabe St;
    bool LineGone = false;
    const bool Ok = Line.Obj->SendReceive(Telegram("B"), TCharSet{'\x03'}, 1, 10000, true, St, LineGone, 0);
    ::shutdown(Peer, SHUT_RDWR); // a peer still sending stops
    Unit.join();
    EXPECT_EQ(Ok, Case.Arrives);
    if (Case.Arrives)
      EXPECT_EQ(St.Antwort, Answer);
    else
    {
      EXPECT_EQ(St.Fehlergruppe, 4);
      EXPECT_EQ(St.Fehlercode, 8);
      EXPECT_LE(St.Antwort.size(), TCommObj::MaxAnswerSize);
    }
  }
}

// An answer at the size limit followed in the same burst by bytes after its ETX is whole: the
// limit counts the answer up to its ETX. The simulated unit answers "B003" with exactly the
// limit and then CR LF and 8 bytes, over a loopback socket and over a pseudo-terminal as the
// direct serial line.
class ExchangeSizeLimitSim : public ::testing::TestWithParam<TRoute>
{
};

TEST_P(ExchangeSizeLimitSim, AnAnswerAtTheLimitWithBytesAfterItsEtxIsWhole)
{
  const bool Serial = GetParam() == TRoute::Direct;
  TSimOptions O;
  O.Tcp = !Serial;
  O.Serial = Serial;
  TUnitSimulator Sim(O);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  const std::string Value(TCommObj::MaxAnswerSize - 6, 'a');
  ASSERT_TRUE(Sim.SetParameterValue(3, Value));
  TSimKnobs K;
  K.RequireLogin = false;
  K.TextAfterEtx = "\r\n12345678";
  Sim.SetKnobs(K);

  TTestPortFolder Ports;
  std::unique_ptr<TDSfGCommObj> Obj;
  std::string Prefix;
  if (Serial)
  {
    ASSERT_TRUE(Ports.Link(6, Sim.SerialPath()));
    auto* Line = new TDSfGSerialCommObj(".", nullptr);
    Obj.reset(Line);
    ASSERT_EQ(Line->OpenPort(6, 115200, db_8, none, sb_1), 0);
  }
  else
  {
    auto* Socket = new TDSfGClientSocketCommObj(".", nullptr);
    Obj.reset(Socket);
    int32_t Group = 0, Code = 0;
    ASSERT_TRUE(Socket->Connect("127.0.0.1", Sim.TcpPort(), 5000, Group, Code));
    Prefix = "YW";
  }
  TRueckgabe St;
  bool LineGone = false;
  EXPECT_TRUE(Obj->SendReceive(Telegram(Prefix + "B003"), TCharSet{'\x03'}, 1, 10000, true, St, LineGone, 0))
      << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort.size(), TCommObj::MaxAnswerSize);
  EXPECT_TRUE(St.Antwort == Telegram("B003" + Value)) << "the answer alone, whole";
}

INSTANTIATE_TEST_SUITE_P(Lines, ExchangeSizeLimitSim, ::testing::Values(TRoute::TcpIp, TRoute::Direct),
                         [](const auto& Info) { return std::string(Info.param == TRoute::Direct ? "Serial" : "TcpIp"); });

// The simulated unit answers "B003" with STX, the echo and then NUL bytes as fast as the line
// takes them: the exchange ends with (4, 8) at the limit, and the monitor text it produced
// is bounded with it.
TEST(ExchangeSizeLimit, AUnitStreamingNulBytesEndsAtTheLimit)
{
  TSimOptions O;
  O.Tcp = true;
  O.Password = "1234567890123456";
  TUnitSimulator Sim(O);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  TSimKnobs K;
  K.RequireLogin = false;
  K.Fault = TSimFault::Endless;
  K.FaultAt = 1;
  K.EndlessByte = '\0';
  Sim.SetKnobs(K);

  size_t LogBytes = 0;
  TComLogFile Log([&](const std::string& T) { LogBytes += T.size(); });
  TDSfGClientSocketCommObj Obj(".", &Log);
  int32_t Group = 0, Code = 0;
  ASSERT_TRUE(Obj.Connect("127.0.0.1", Sim.TcpPort(), 5000, Group, Code));
  TRueckgabe St;
  bool LineGone = false;
  EXPECT_FALSE(Obj.SendReceive(Telegram("YWB003"), TCharSet{'\x03'}, 1, 10000, true, St, LineGone, 0));
  EXPECT_EQ(St.Fehlergruppe, 4);
  EXPECT_EQ(St.Fehlercode, 8);
  EXPECT_FALSE(LineGone);
  EXPECT_EQ(St.Antwort.substr(0, 5), STX + "B003");
  // The piece that crosses the limit is dropped. How large the pieces are is the socket's
  // doing (a starved reader finds half a megabyte at once), so only the upper bound is the
  // program's.
  EXPECT_LE(St.Antwort.size(), TCommObj::MaxAnswerSize);
  // Each NUL reads "<NUL>" and a line break on the monitor: what was logged is the answer's
  // worth and no more.
  EXPECT_LT(LogBytes, 8 * TCommObj::MaxAnswerSize + 4096);
}

// The window closes during an exchange: it ends with (200, 1) as soon as the wait step in
// which the window closed is over, and every later exchange of the object ends at once
// without sending anything.
TEST(ExchangeCancel, CancelledExchangeEndsAtOnceAndLaterOnesSendNothing)
{
  TPeerLine Line(Tcp);
  ASSERT_TRUE(Line.Opened);
  TTrickleClock Clock(Line.PeerFd, 100);
  TClockScope Scope(Clock);
  int64_t CancelAt = -1;
  Clock.OnStep = [&](int64_t Now) {
    if (CancelAt < 0 && Now >= 5000)
    {
      CancelAt = Now;
      Line.Obj->CancelExchanges();
    }
  };
  TRueckgabe St;
  bool LineGone = false;
  EXPECT_FALSE(Line.Obj->SendReceive(Telegram("B003"), TCharSet{'\x03'}, 1, 10000, true, St, LineGone, 0));
  EXPECT_EQ(St.Fehlergruppe, 200);
  EXPECT_EQ(St.Fehlercode, 1);
  ASSERT_GE(CancelAt, 0);
  EXPECT_EQ(Clock.MonotonicMs(), CancelAt) << "no further wait step after the cancel";
  EXPECT_EQ(Line.PeerReceived(), Telegram("B003"));

  const int64_t Before = Clock.MonotonicMs();
  EXPECT_FALSE(Line.Obj->SendReceive(Telegram("B"), TCharSet{'\x03'}, 1, 10000, true, St, LineGone, 0));
  EXPECT_EQ(St.Fehlergruppe, 200);
  EXPECT_EQ(St.Fehlercode, 1);
  EXPECT_EQ(Clock.MonotonicMs(), Before);
  EXPECT_EQ(Line.PeerReceived(), "");
  EXPECT_FALSE(LineGone);
}

} // namespace
