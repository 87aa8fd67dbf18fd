// How quickly one exchange returns once its answer is complete, and what the wait costs.
// An in-process echo transport hands the telegram back a few milliseconds after the send;
// the figure is the time from the moment the end character is there to read to the return
// of SendReceive. Then an exchange that gets no answer waits out its idle time-out and the
// process CPU time spent per second of that wait is measured.
//
// Plain program: bench_exchange [rounds]   (prints its figures)

#include "link/comm_obj.h"
#include "platform/clock.h"
#include "platform/event_processing.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <random>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

class TEchoTransport : public TDSfGCommObj
{
public:
  TEchoTransport() : TDSfGCommObj(std::string(), nullptr) {}

  bool Echo = true;
  int DelayUs = 3000;
  SteadyClock::time_point Due{};

  bool Send(const std::string& Text) override
  {
    if (Echo)
    {
      FPending = Text;
      Due = SteadyClock::now() + std::chrono::microseconds(DelayUs);
    }
    return true;
  }
  void Receive(bool, uint32_t, std::string& Data) override
  {
    Data.clear();
    if (!FPending.empty() && SteadyClock::now() >= Due)
      Data.swap(FPending);
  }
  bool CheckConnection(TRueckgabe&) override { return true; }
  void ClearInput() override { FPending.clear(); }
  void GetAbortStatus(bool, TRueckgabe& Status) override
  {
    Status.Fehlergruppe = 3;
    Status.Fehlercode = AbortCode;
  }

private:
  std::string FPending;
};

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

  TEchoTransport T;
  TRueckgabe Status;
  bool Lost = false;
  const std::string Telegram = std::string(1, '\x02') + "YWB003" + '\x03';

  // 1. Latency from the end character's arrival to the return.
  std::mt19937 Rng(7);
  std::uniform_int_distribution<int> Delay(2000, 6000); // spread over the 1 ms sleep phase
  std::vector<double> LatencyMs;
  LatencyMs.reserve(size_t(Rounds));
  int Failures = 0;
  for (int I = 0; I < Rounds; ++I)
  {
    T.DelayUs = Delay(Rng);
    const bool Ok = T.SendReceive(Telegram, TCharSet{'\x03'}, 1, 5000, true, Status, Lost, 0);
    const auto Back = SteadyClock::now();
    if (!Ok || Status.Antwort != Telegram)
    {
      ++Failures;
      continue;
    }
    LatencyMs.push_back(std::chrono::duration<double, std::milli>(Back - T.Due).count());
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

  // 2. CPU time while waiting for an answer that does not come.
  T.Echo = false;
  const double Cpu0 = CpuSeconds();
  const auto Wall0 = SteadyClock::now();
  T.SendReceive(Telegram, TCharSet{'\x03'}, 1, 3000, true, Status, Lost, 0);
  const double Wall = std::chrono::duration<double>(SteadyClock::now() - Wall0).count();
  const double Cpu = CpuSeconds() - Cpu0;
  std::printf("idle wait: %.2f s waited (ended with (%d, %d)), CPU %.1f ms per second of waiting (%.2f %% of a core)\n",
              Wall, Status.Fehlergruppe, Status.Fehlercode, 1000.0 * Cpu / Wall, 100.0 * Cpu / Wall);

  // For comparison: the bare cooperative wait (1 ms sleep, pending events) for as long.
  const double BaseCpu0 = CpuSeconds();
  const auto BaseWall0 = SteadyClock::now();
  while (SteadyClock::now() - BaseWall0 < std::chrono::seconds(3))
  {
    Clock().Sleep(1);
    ProcessPendingEvents();
  }
  const double BaseWall = std::chrono::duration<double>(SteadyClock::now() - BaseWall0).count();
  std::printf("bare 1 ms wait loop for comparison: CPU %.1f ms per second\n",
              1000.0 * (CpuSeconds() - BaseCpu0) / BaseWall);
  return 0;
}
