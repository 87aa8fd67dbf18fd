#include "foundation/delay.h"

#include "platform/clock.h"

#include <algorithm>
#include <cstdint>

void Delay(uint32_t MSecs)
{
  if (MSecs == 0)
    return;
  // The clock is a 64-bit monotonic count, so a wait across the 32-bit tick wrap of the
  // original platform needs no special case.
  const int64_t start = Clock().MonotonicMs();
  for (;;)
  {
    const int64_t left = static_cast<int64_t>(MSecs) - (Clock().MonotonicMs() - start);
    if (left <= 0)
      break;
    // One step sleeps until the rest of the pause is over or the window has an event.
    Clock().WaitStep(-1, static_cast<int>(std::min<int64_t>(left, INT32_MAX)));
  }
}
