#pragma once
// The one clock every wait of the program reads. Time-outs of a minute and more must not
// cost a test a minute, so tests install a virtual clock in place of the system one.

#include <atomic>
#include <cstdint>
#include <functional>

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

// A clock for tests. Its time moves only by the program's own waits, and never while the
// peer the program waits for is still at work, so a test's verdict does not depend on how
// much CPU time the program or its peer get:
// - Sleep(Ms) really sleeps the asked time and moves the clock by Factor times as much.
// - A wait step really waits at most its time divided by Factor (at least 1 ms). When bytes
//   wait on its line at its end the clock stands still (the program reads them first), even
//   if the step's time ran out as well. A step that ran out moves it by the step's whole
//   time (at least Factor ms for a step of 1 ms); one that a window event ended early moves
//   it by Factor times the real time it took, never by more than the whole step. Either only
//   while the peer is idle (see SetPeerIdle): a peer still working on what it was sent holds
//   the clock, so no time-out runs down meanwhile.
// Advance() moves it by hand. Its date starts at the given day count and runs with it. The
// time may be read from another thread (a simulated unit that keeps its delays on it).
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
  // Tells whether the peer has nothing left to do (none set: it is always idle). Called on
  // the program's thread at the end of every wait step, before its line is looked at.
  void SetPeerIdle(std::function<bool()> PeerIdle);
  // How many wait steps ran out and moved the clock by their whole time.
  int64_t StepsRunOut() const { return FStepsRunOut; }

private:
  int FFactor;
  std::atomic<int64_t> FMs{0};
  int64_t FRemainderUs = 0; // virtual time of interrupted steps not yet a whole millisecond
  double FStartDate;
  int64_t FDateBaseMs = 0;
  std::function<bool()> FPeerIdle;
  int64_t FStepsRunOut = 0;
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
