/*
 * Checks that InitAbrufTimeouts overwrites a zeroed TAbrufTimeouts with exactly the fourteen
 * listed values, compared as one whole.
 */
#include "foundation/abruf_timeouts.h"

#include <gtest/gtest.h>

TEST(AbrufTimeouts, InitFillsTheFourteenValues)
{
  TAbrufTimeouts t{};
  InitAbrufTimeouts(t);
  const TAbrufTimeouts expected = {500, 3000, 30000, 120000, 5000, 60000, 10000,
                                   5000, 180000, 180000, 90000, 10000, 20000, 30000};
  EXPECT_EQ(t, expected);
}
