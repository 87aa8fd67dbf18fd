#pragma once
// Timing helpers the hand-run benchmark programs share.

#include "platform/clock.h"
#include "platform/event_processing.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Median of ARounds runs of AWork, in milliseconds.
inline double MedianMs(int ARounds, const std::function<void()>& AWork)
{
  std::vector<double> Times;
  for (int I = 0; I < ARounds; ++I)
  {
    const auto T0 = std::chrono::steady_clock::now();
    AWork();
    Times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count());
  }
  std::sort(Times.begin(), Times.end());
  return Times[Times.size() / 2];
}

// Lets the window come up: true once it is exposed (bounded to five seconds).
inline bool WaitExposed(QWidget& AWindow)
{
  const int64_t Deadline = Clock().MonotonicMs() + 5000;
  while (Clock().MonotonicMs() < Deadline)
  {
    ProcessPendingEvents();
    if (AWindow.windowHandle() != nullptr && AWindow.windowHandle()->isExposed())
      return true;
    Clock().Sleep(1);
  }
  return false;
}
