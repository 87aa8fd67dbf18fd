#pragma once

#include <cstdint>
// Lets the window (or any Qt event loop in the process) handle pending events while a
// cooperative wait runs on the one GUI thread. Without an application object it does nothing.
void ProcessPendingEvents();

// Blocks until Fd (when >= 0) has something to read, a window event arrives, or Ms real
// milliseconds have passed, whichever is first, and processes the pending events. Off the
// application's thread, or without an application object, it waits on Fd alone. A line
// that has hung up (readable for ever) is not watched: the step then runs its full time,
// so a wait on a dead line does not spin.
// Keeps the window responsive inside a long loop by time rather than per item: Poll()
// processes the pending events at its first call and then whenever IntervalMs of real time
// have passed since the last pass. An event pass costs far more than one line of a file or
// one record of a telegram, so passing once per item made long loops slow.
class TEventPacer
{
public:
  explicit TEventPacer(int IntervalMs = 10);
  void Poll();

private:
  int64_t FIntervalNs;
  int64_t FNextNs = 0;
};

// True when the step ran its full time (nothing ended it early).
bool WaitForEventsOrInput(int Fd, int Ms);
