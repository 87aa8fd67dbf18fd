// How quickly one exchange returns once its answer is complete, and what the wait costs.
// An echo peer on a socket pair hands the telegram back a few milliseconds after the send;
// the figure is the time from the moment the peer has written the end character to the
// return of SendReceive, beside a plain blocking read of the same echo in the same run.
// Then an exchange that gets no answer waits out its 10 s idle time-out and the process
// CPU time spent per second of that wait is measured, beside a bare 1 ms sleep loop. Last,
// the time to collect the largest real answer (192 KiB) piece by piece, alone and with the
// rest of an earlier answer (3,000 bytes and its ETX) in front and a telegram after it.
//
// Plain program: bench_exchange [rounds]   (prints its figures)

#include "link/comm_obj.h"
#include "platform/clock.h"
#include "platform/event_processing.h"

#include <QCoreApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// Writes each telegram handed to it back on its end of a socket pair once its delay is over,
// and notes when the last byte went out.
class TEchoPeer
{
public:
  explicit TEchoPeer(int Fd) : FFd(Fd), FThread([this] { Run(); }) {}
  ~TEchoPeer()
  {
    {
      std::lock_guard<std::mutex> Lock(FMutex);
      FStop = true;
    }
    FWake.notify_all();
    FThread.join();
  }
  void Echo(const std::string& Text, int DelayUs)
  {
    {
      std::lock_guard<std::mutex> Lock(FMutex);
      FPending = Text;
      FDue = SteadyClock::now() + std::chrono::microseconds(DelayUs);
    }
    FWake.notify_all();
  }
  std::atomic<int64_t> WrittenNs{0};

private:
  void Run()
  {
    std::unique_lock<std::mutex> Lock(FMutex);
    while (!FStop)
    {
      if (FPending.empty())
      {
        FWake.wait(Lock);
        continue;
      }
      if (FWake.wait_until(Lock, FDue) != std::cv_status::timeout && SteadyClock::now() < FDue)
        continue;
      const std::string Text = std::move(FPending);
      FPending.clear();
      size_t Done = 0;
      while (Done < Text.size())
      {
        const ssize_t N = ::write(FFd, Text.data() + Done, Text.size() - Done);
        if (N <= 0)
          return;
        Done += size_t(N);
      }
      WrittenNs = SteadyClock::now().time_since_epoch().count();
    }
  }

  int FFd;
  std::mutex FMutex;
  std::condition_variable FWake;
  std::string FPending;
  SteadyClock::time_point FDue{};
  bool FStop = false;
  std::thread FThread;
};

class TEchoTransport : public TDSfGCommObj
{
public:
  TEchoTransport(int Fd, TEchoPeer& Peer) : TDSfGCommObj(std::string(), nullptr), FFd(Fd), FPeer(Peer) {}

  bool Echo = true;
  int DelayUs = 3000;
  std::string Reply; // not empty: the peer answers this instead of the telegram

  bool Send(const std::string& Text) override
  {
    if (Echo)
      FPeer.Echo(Reply.empty() ? Text : Reply, DelayUs);
    return true;
  }
  void Receive(bool, uint32_t, std::string& Data) override
  {
    Data.clear();
    char Buf[256];
    const ssize_t N = ::recv(FFd, Buf, sizeof Buf, MSG_DONTWAIT);
    if (N > 0)
      Data.assign(Buf, size_t(N));
  }
  bool CheckConnection(TRueckgabe&) override { return true; }
  void ClearInput() override {}
  void GetAbortStatus(bool, TRueckgabe& Status) override
  {
    Status.Fehlergruppe = 3;
    Status.Fehlercode = AbortCode;
  }

protected:
  int LineWaitHandle() const override { return FFd; }
  // A loopback socket, as the TCP/IP transport.
  int64_t TransferAllowanceMs() const override { return 120000; }
  int64_t QuietGapMs() const override { return 1000; }

private:
  int FFd;
  TEchoPeer& FPeer;
};

double MsSince(int64_t Ns)
{
  return double(SteadyClock::now().time_since_epoch().count() - Ns) / 1e6;
}

double CpuSeconds()
{
  timespec Ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &Ts);
  return double(Ts.tv_sec) + double(Ts.tv_nsec) / 1e9;
}

double Percentile(std::vector<double> V, double P)
{
  std::sort(V.begin(), V.end());
  const size_t I = std::min(V.size() - 1, size_t(P * double(V.size() - 1) + 0.5));
  return V[I];
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  const int Rounds = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;

  int Pair[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Pair) != 0)
  {
    std::printf("no socket pair\n");
    return 1;
  }
  TEchoPeer Peer(Pair[1]);
  TEchoTransport T(Pair[0], Peer);
  TRueckgabe Status;
  bool Lost = false;
  const std::string Telegram = std::string(1, '\x02') + "YWB003" + '\x03';

  // 1. Latency from the end character's arrival to the return, beside a plain blocking read.
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int> Delay(2000, 6000); // spread over the 1 ms step phase
  std::vector<double> LatencyMs, PlainMs;
  LatencyMs.reserve(size_t(Rounds));
  int Failures = 0;
  for (int I = 0; I < Rounds; ++I)
  {
    T.DelayUs = Delay(Rng);
    const bool Ok = T.SendReceive(Telegram, TCharSet{'\x03'}, 1, 5000, true, Status, Lost, 0);
    const double Ms = MsSince(Peer.WrittenNs);
    if (!Ok || Status.Antwort != Telegram)
    {
      ++Failures;
      continue;
    }
    LatencyMs.push_back(Ms);
  }
  for (int I = 0; I < Rounds; ++I)
  {
    Peer.Echo(Telegram, Delay(Rng));
    std::string Got;
    char Buf[256];
    while (Got.find('\x03') == std::string::npos)
    {
      pollfd P{Pair[0], POLLIN, 0};
      ::poll(&P, 1, 1000);
      const ssize_t N = ::recv(Pair[0], Buf, sizeof Buf, MSG_DONTWAIT);
      if (N > 0)
        Got.append(Buf, size_t(N));
    }
    PlainMs.push_back(MsSince(Peer.WrittenNs));
  }
  if (LatencyMs.empty())
  {
    std::printf("no exchange succeeded\n");
    return 1;
  }
  std::printf("exchange: end character to return of SendReceive over %zu exchanges (%d failed)\n",
              LatencyMs.size(), Failures);
  std::printf("  median %.3f ms   p90 %.3f ms   p99 %.3f ms   max %.3f ms\n", Percentile(LatencyMs, 0.5),
              Percentile(LatencyMs, 0.9), Percentile(LatencyMs, 0.99), Percentile(LatencyMs, 1.0));
  std::printf("  plain blocking read for comparison: median %.3f ms; ratio exchange/plain %.1f x\n",
              Percentile(PlainMs, 0.5), Percentile(LatencyMs, 0.5) / std::max(1e-6, Percentile(PlainMs, 0.5)));

  // 2. CPU time while waiting for an answer that does not come.
  T.Echo = false;
  const double Cpu0 = CpuSeconds();
  const auto Wall0 = SteadyClock::now();
  T.SendReceive(Telegram, TCharSet{'\x03'}, 1, 10000, true, Status, Lost, 0);
  const double Wall = std::chrono::duration<double>(SteadyClock::now() - Wall0).count();
  const double Cpu = CpuSeconds() - Cpu0;
  std::printf("idle wait: %.2f s waited (ended with (%d, %d)), CPU %.1f ms per second of waiting (%.2f %% of a core)\n",
              Wall, Status.Fehlergruppe, Status.Fehlercode, 1000.0 * Cpu / Wall, 100.0 * Cpu / Wall);

  // For comparison: the bare 1 ms wait loop of old (1 ms sleep, pending events) for 3 s.
  const double BaseCpu0 = CpuSeconds();
  const auto BaseWall0 = SteadyClock::now();
  while (SteadyClock::now() - BaseWall0 < std::chrono::seconds(3))
  {
    Clock().Sleep(1);
    ProcessPendingEvents();
  }
  const double BaseWall = std::chrono::duration<double>(SteadyClock::now() - BaseWall0).count();
  const double BaseCpu = (CpuSeconds() - BaseCpu0) / BaseWall;
  std::printf("bare 1 ms wait loop for comparison: CPU %.1f ms per second; ratio idle wait/loop %.3f\n",
              1000.0 * BaseCpu, BaseCpu > 0 ? (Cpu / Wall) / BaseCpu : 0.0);

  // 3. The largest real answer, collected in the transport's 256-byte pieces.
  T.Echo = true;
  T.DelayUs = 0;
  const std::string Long = std::string(1, '\x02') + "b" + std::string(192 * 1024, 'a') + '\x03';
  const std::string Junk = std::string(3000, '0') + '\x03';
  const std::string After = std::string(1, '\x02') + "F\x1f" + "0" + '\x03';
  const int LongRounds = std::max(5, Rounds / 25);
  auto Collect = [&](const std::string& AReply, int& AFailures) {
    std::vector<double> Ms;
    T.Reply = AReply;
    for (int I = 0; I < LongRounds; ++I)
    {
      const auto Start = SteadyClock::now();
      const bool Ok = T.SendReceive(Telegram, TCharSet{'\x03'}, 1, 5000, true, Status, Lost, 0);
      Ms.push_back(std::chrono::duration<double, std::milli>(SteadyClock::now() - Start).count());
      if (!Ok || Status.Antwort != Long)
        ++AFailures;
      // Whatever an exchange left on the line is not the next one's.
      char Buf[4096];
      while (::recv(Pair[0], Buf, sizeof Buf, MSG_DONTWAIT) > 0)
      {
      }
    }
    T.Reply.clear();
    return Percentile(Ms, 0.5);
  };
  int AloneFailures = 0, JunkFailures = 0;
  const double AloneMs = Collect(Long, AloneFailures);
  const double JunkMs = Collect(Junk + Long + After, JunkFailures);
  std::printf("long answer (%zu bytes) over %d exchanges each: alone median %.2f ms (%d not the answer); "
              "with junk in front and a telegram after median %.2f ms (%d not the answer); ratio %.2f x\n",
              Long.size(), LongRounds, AloneMs, AloneFailures, JunkMs, JunkFailures, JunkMs / std::max(1e-6, AloneMs));
  ::close(Pair[0]);
  return 0;
}
