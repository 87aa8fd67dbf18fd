/*
 * A polled timer: Start schedules the first tick one interval ahead, and Poll fires OnTimer once
 * for each interval that has passed, catching up on missed ones.
 */
#include "link/exchange_timer.h"

#include "platform/clock.h"

// At least 1 ms, so Poll's catch-up loop always advances.
TExchangeTimer::TExchangeTimer(int Interval) : FInterval(Interval < 1 ? 1 : Interval)
{
}

void TExchangeTimer::Start()
{
  FEnabled = true;
  FNextTick = Clock().MonotonicMs() + FInterval;
}

void TExchangeTimer::Stop()
{
  FEnabled = false;
}

int64_t TExchangeTimer::MsToNextTick() const
{
  if (!FEnabled)
    return -1;
  const int64_t Left = FNextTick - Clock().MonotonicMs();
  return Left < 0 ? 0 : Left;
}

void TExchangeTimer::Poll()
{
  if (!FEnabled)
    return;
  const int64_t Now = Clock().MonotonicMs();
  while (FEnabled && Now >= FNextTick)
  {
    FNextTick += FInterval;
    if (OnTimer)
      OnTimer();
  }
}
