#pragma once
// The tests' clock. Its time moves only by the program's own waits, and never while the peer
// the program waits for is still at work, so a test's verdict does not depend on how much CPU
// time the program or its peer get:
// - Sleep(Ms) really sleeps the asked time and moves the clock by Factor times as much.
// - A wait step really waits at most its time divided by Factor (at least 1 ms). When bytes
//   wait on its line at its end the clock stands still (the program reads them first), even
//   if the step's time ran out as well. A step that ran out moves it by the step's whole
//   time (at least Factor ms for a step of 1 ms); one that a window event ended early moves
//   it by Factor times the real time it took, never by more than the whole step. Either only
//   while the peer is idle (see SetPeerIdle): a peer still working on what it was sent holds
//   the clock, so no time-out runs down meanwhile.
// - A hold that makes no progress (the same peer busy, or the same bytes left unread, with no
//   byte read or written, for StallCeilingMs of real time) is a hung test, not a slow machine:
//   the test fails with a message naming what held the clock, and from then on nothing holds
//   it, so the program's own time-outs end the test.
// Advance() moves it by hand. Its date starts at the given day count and runs with it. The
// time may be read from another thread (a simulated unit that keeps its delays on it).

#include "platform/clock.h"
#include "tools/sim_followed_clock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class TVirtualClock : public TClock, public TSimFollowedClock
{
public:
  // Real time a hold may last without progress before the test counts as hung: far beyond
  // anything a peer or a loaded machine needs for one step.
  static constexpr int64_t StallCeilingMs = 60000;

  explicit TVirtualClock(int Factor = 1000, double StartDate = 46000.5);
  int64_t MonotonicMs() override;
  void Sleep(int Ms) override;
  void WaitStep(int Fd, int Ms) override;
  double Now() override;
  void Advance(int64_t Ms);
  void SetDate(double Date);
  // Tells whether the peer has nothing left to do (none set: it is always idle). Called on
  // the program's thread at the end of every wait step, before its line is looked at.
  void SetPeerIdle(std::function<bool()> PeerIdle, std::string PeerName) override;
  void SetPeerIdle(std::function<bool()> PeerIdle) { SetPeerIdle(std::move(PeerIdle), "the test's peer"); }
  // How many wait steps ran out and moved the clock by their whole time.
  int64_t StepsRunOut() const { return FStepsRunOut; }
  // Sets the real time a hold may last without progress (tests of the ceiling itself).
  void SetStallCeiling(std::chrono::milliseconds Ceiling) { FStallCeiling = Ceiling; }

private:
  // What held the clock at the end of a step: empty when nothing did. Pending is the number
  // of bytes waiting on the step's line.
  std::string Holder(int Fd, int& Pending) const;
  // Notes a held step (the bytes waiting on its line before and after it); fails the test
  // once the same hold outlasts the ceiling.
  void WatchHold(const std::string& Holder, int PendingBefore, int PendingAfter);

  int FFactor;
  std::atomic<int64_t> FMs{0};
  int64_t FRemainderUs = 0; // virtual time of interrupted steps not yet a whole millisecond
  double FStartDate;
  int64_t FDateBaseMs = 0;
  std::function<bool()> FPeerIdle;
  std::string FPeerName;
  int64_t FStepsRunOut = 0;
  // The hold in force since FHeldSince (real time), and the bytes waiting on the line after
  // the last held step.
  std::string FHeldBy;
  int FHeldPending = -1;
  std::chrono::steady_clock::time_point FHeldSince;
  std::chrono::milliseconds FStallCeiling{StallCeilingMs};
  bool FStalled = false; // the ceiling was passed: nothing holds the clock any more
};
