/*
 * Checks that a scope installs a virtual clock as Clock(), that its monotonic time and date move
 * together, and that leaving the scope restores the previous clock.
 */
#include "tests/support/virtual_clock.h"

#include <gtest/gtest.h>

TEST(VirtualClock, SleepAdvancesByFactorAndDateRunsWithIt)
{
  TVirtualClock c(1000, 46000.0);
  TClockScope scope(c);
  const int64_t start = Clock().MonotonicMs();
  Clock().Sleep(1);
  // With the factor 1000 given first, Sleep(1) counts as 1000 ms.
  EXPECT_EQ(Clock().MonotonicMs() - start, 1000);
  c.Advance(86400000 / 2);
  // The date counts in days, so 1000 ms slept plus 43200000 ms advanced adds 43201000/86400000,
  // just over half a day.
  EXPECT_DOUBLE_EQ(Clock().Now(), 46000.0 + (1000.0 + 43200000.0) / 86400000.0);
  c.SetDate(45000.25);
  EXPECT_DOUBLE_EQ(Clock().Now(), 45000.25);
}

TEST(VirtualClock, ScopeRestoresTheSystemClock)
{
  TVirtualClock c;
  {
    TClockScope scope(c);
    EXPECT_EQ(&Clock(), &c);
  }
  EXPECT_NE(&Clock(), &c);
  const int64_t a = Clock().MonotonicMs();
  Clock().Sleep(2);
  EXPECT_GE(Clock().MonotonicMs() - a, 2);
}

TEST(VirtualClock, ANestedScopeRestoresTheClockBeforeIt)
{
  TVirtualClock Outer, Inner;
  TClockScope OuterScope(Outer);
  {
    TClockScope InnerScope(Inner);
    EXPECT_EQ(&Clock(), &Inner);
  }
  EXPECT_EQ(&Clock(), &Outer) << "the outer test's clock, not the system clock";
}
