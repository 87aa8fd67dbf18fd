#pragma once
// The exchange's 500 ms timer. It is not an event-loop timer: the waiting loops poll it
// after each wait step, and it fires one tick for every interval that has passed on the
// program clock since it was started. So a test that runs a virtual clock sees a 90 s
// time-out pass in milliseconds, and the tick phase is the one of the start, as with a
// real timer (resetting the idle count does not restart the phase).

#include <cstdint>
#include <functional>

class TExchangeTimer
{
public:
  explicit TExchangeTimer(int Interval = 500);

  // Called once per tick while enabled.
  std::function<void()> OnTimer;

  int Interval() const { return FInterval; }
  bool Enabled() const { return FEnabled; }
  // Starts (or restarts) the timer: the first tick is one interval from now.
  void Start();
  void Stop();
  // Delivers the ticks that are due by now. Stops delivering as soon as the timer is
  // stopped from a tick handler.
  void Poll();
  // Milliseconds until the next tick is due (0 when overdue); -1 while stopped.
  int64_t MsToNextTick() const;

private:
  int FInterval;
  bool FEnabled = false;
  int64_t FNextTick = 0;
};
