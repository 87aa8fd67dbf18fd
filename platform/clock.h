#pragma once
// The one clock every wait of the program reads. Time-outs of a minute and more must not
// cost a test a minute, so tests install a virtual clock in place of the system one.

#include <cstdint>

class TClock
{
public:
  virtual ~TClock() = default;
  // Milliseconds from an arbitrary start; never goes backwards.
  virtual int64_t MonotonicMs() = 0;
  // Sleeps about Ms milliseconds without serving the window (blocking pauses).
  virtual void Sleep(int Ms) = 0;
  // One step of a cooperative wait: returns once Fd (when >= 0) has something to read, a
  // window event has come, or Ms milliseconds of this clock have passed, whichever is
  // first, with the window's pending events processed. The system clock blocks in the
  // event loop meanwhile, so a wait costs no core and ends as soon as its data is there.
  virtual void WaitStep(int Fd, int Ms);
  // Local date and time as a day count from 1899-12-30 (fraction = time of day).
  virtual double Now() = 0;
};

// The clock in force: the system clock unless a test installed another.
TClock& Clock();
// Installs a clock (not owned); nullptr goes back to the system clock.
void SetClock(TClock* NewClock);

// Installs a clock for the life of a scope (a test's clock, a fuzz target's clock), then puts
// back the clock that was in force before it, so scopes nest.
class TClockScope
{
public:
  explicit TClockScope(TClock& C) : FBefore(&Clock()) { SetClock(&C); }
  ~TClockScope() { SetClock(FBefore); }
  TClockScope(const TClockScope&) = delete;
  TClockScope& operator=(const TClockScope&) = delete;

private:
  TClock* FBefore;
};
