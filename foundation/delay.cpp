#include "foundation/delay.h"

#include "platform/clock.h"
#include "platform/event_processing.h"

void Delay(uint32_t MSecs)
{
  if (MSecs == 0)
    return;
  // The clock is a 64-bit monotonic count, so a wait across the 32-bit tick wrap of the
  // original platform needs no special case.
  const int64_t start = Clock().MonotonicMs();
  while (Clock().MonotonicMs() - start < static_cast<int64_t>(MSecs))
  {
    Clock().Sleep(1);
    ProcessPendingEvents();
  }
}
