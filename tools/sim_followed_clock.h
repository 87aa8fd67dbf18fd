#pragma once
// What the simulated unit needs of a test's clock: the time it keeps its delays on, and a
// way to hold that time while it is at work on what the program sent it. The clock itself
// belongs to the tests; the unit (and the demo program built on it) sees only this.

#include <cstdint>
#include <functional>
#include <string>

class TSimFollowedClock
{
public:
  virtual ~TSimFollowedClock() = default;
  // Milliseconds from an arbitrary start; never goes backwards. May be read from any thread.
  virtual int64_t MonotonicMs() = 0;
  // PeerIdle tells whether the peer has nothing left to do (nullptr: always idle); PeerName
  // says who holds the clock when a test stalls on it.
  virtual void SetPeerIdle(std::function<bool()> PeerIdle, std::string PeerName) = 0;
};
