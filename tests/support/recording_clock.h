#pragma once
// A test clock that notes how the program waited: the time asked of every wait step, the steps
// that an event ended before their time was over, and the sleeps. Otherwise the virtual clock
// it is, so the notes do not depend on the processor time a test gets.

#include "tests/support/virtual_clock.h"

#include <vector>

class TRecordingClock : public TVirtualClock
{
public:
  using TVirtualClock::TVirtualClock;
  void Sleep(int Ms) override
  {
    ++Sleeps;
    TVirtualClock::Sleep(Ms);
  }
  void WaitStep(int Fd, int Ms) override
  {
    StepMs.push_back(Ms);
    const int64_t Before = MonotonicMs();
    TVirtualClock::WaitStep(Fd, Ms);
    if (MonotonicMs() - Before < Ms)
      ++EndedEarly;
  }
  int Sleeps = 0;
  std::vector<int> StepMs; // what each wait step asked for, in order
  int EndedEarly = 0;
};
