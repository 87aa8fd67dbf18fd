// Processor time of the simulated unit while a program asks and then does not read: the
// answers wait on a full line, and the unit must wait for room there instead of spinning. The
// figure is the processor time per second of the whole process (the benchmark's own thread
// only sleeps meanwhile), beside the same unit with its line open and nothing to send,
// measured in the same run, as a ratio.
//
// Usage: bench_sim_idle [seconds per span, default 2]

#include "tests/support/sim_test_line.h"
#include "tools/sim_unit.h"
#include "tools/unit_simulator.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>

namespace
{
// Processor time this process has used so far, in milliseconds.
double CpuMs()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return (double(U.ru_utime.tv_sec) + double(U.ru_stime.tv_sec)) * 1000.0 +
         (double(U.ru_utime.tv_usec) + double(U.ru_stime.tv_usec)) / 1000.0;
}

// Processor milliseconds per second of the process over a span of ASeconds.
double CpuMsPerSecond(int ASeconds)
{
  const double Before = CpuMs();
  const auto T0 = std::chrono::steady_clock::now();
  std::this_thread::sleep_for(std::chrono::seconds(ASeconds));
  const double Took = std::chrono::duration<double>(std::chrono::steady_clock::now() - T0).count();
  return (CpuMs() - Before) / Took;
}
} // namespace

int main(int argc, char** argv)
{
  const int Seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2;
  TSimOptions O;
  O.Serial = true;
  TUnitSimulator Sim(O);
  std::string Error;
  if (!Sim.Start(Error))
  {
    std::printf("simulated unit did not start: %s\n", Error.c_str());
    return 1;
  }
  TSimTestLine Line;
  if (!Line.OpenPty(Sim.SerialPath(), 115200) || Line.Exchange(SimFrame("B")).empty())
  {
    std::printf("the simulated unit's serial line does not answer\n");
    return 1;
  }
  const double Quiet = CpuMsPerSecond(Seconds);
  std::printf("line open, nothing to send:        %.2f ms processor time per second\n", Quiet);

  const int Asked = 100; // some 300 KB of answers, far more than a pseudo-terminal holds
  for (int I = 0; I < Asked; ++I)
    if (!Line.Write(SimFrame("B")))
      return 1;
  if (!Sim.WaitForTelegrams(size_t(Asked) + 1, 5000))
  {
    std::printf("the simulated unit did not receive the telegrams\n");
    return 1;
  }
  const double Held = CpuMsPerSecond(Seconds);
  std::printf("%d answers held for a reader that does not read: %.2f ms processor time per second\n", Asked, Held);
  std::printf("ratio held / quiet: %.2f x\n", Quiet > 0 ? Held / Quiet : 0.0);
  return 0;
}
