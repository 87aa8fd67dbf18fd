#pragma once
// Timing helpers the hand-run benchmark programs share.

#include "platform/clock.h"
#include "platform/event_processing.h"

#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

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

// The least any parse of AText costs, the baseline the parsing and showing figures are set
// beside: every byte looked at once, the control characters counted.
inline size_t PlainScan(const std::string& AText)
{
  size_t Separators = 0;
  for (const char C : AText)
    Separators += static_cast<unsigned char>(C) < 0x20 ? 1 : 0;
  return Separators;
}

// The resident size of the process now, in KB.
inline long CurrentRssKb()
{
  long Pages = 0, Resident = 0;
  if (FILE* F = std::fopen("/proc/self/statm", "r"))
  {
    if (std::fscanf(F, "%ld %ld", &Pages, &Resident) != 2)
      Resident = 0;
    std::fclose(F);
  }
  return Resident * (sysconf(_SC_PAGESIZE) / 1024);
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
