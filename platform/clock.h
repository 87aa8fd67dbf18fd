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

// A clock whose time runs Factor times faster than real time: each Sleep really sleeps
// the asked time but advances the clock by Factor times as much; a wait step really waits
// at most its time divided by Factor (at least 1 ms) and advances the clock by Factor times
// the time it really took. Advance() moves it by hand. Its date starts at the given day
// count and runs with it.
class TVirtualClock : public TClock
{
public:
  explicit TVirtualClock(int Factor = 1000, double StartDate = 46000.5);
  int64_t MonotonicMs() override;
  void Sleep(int Ms) override;
  void WaitStep(int Fd, int Ms) override;
  double Now() override;
  void Advance(int64_t Ms);
  void SetDate(double Date);

private:
  int FFactor;
  int64_t FMs = 0;
  int64_t FRemainderUs = 0; // virtual time of the wait steps not yet a whole millisecond
  double FStartDate;
  int64_t FDateBaseMs = 0;
};

// Installs a clock for the life of a scope (tests).
class TClockScope
{
public:
  explicit TClockScope(TClock& C) { SetClock(&C); }
  ~TClockScope() { SetClock(nullptr); }
  TClockScope(const TClockScope&) = delete;
  TClockScope& operator=(const TClockScope&) = delete;
};
