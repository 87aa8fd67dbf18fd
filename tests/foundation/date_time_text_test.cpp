/*
 * Checks that TryDisplayStrToDateTime reads day.month.year with an optional time. Blanks,
 * one-digit fields and missing seconds are accepted, and two-digit years give 2025 for 25 and 1999
 * for 99. Impossible dates or times, other separators, a lone hour, extra fields and words fail.
 * The error message built from the text comes back as Latin-1 bytes.
 */
#include "foundation/date_time_text.h"

#include <gtest/gtest.h>

TEST(DateTimeText, ReadsTheDisplayFormBack)
{
  struct TCase
  {
    const char* Text;
    bool Ok;
    TDateTime Expected;
  };
  const TCase Cases[] = {
    {"28.02.2025 13:45:01", true, EncodeDateTime(2025, 2, 28, 13, 45, 1, 0)},
    {" 1.3.2025  7:05 ", true, EncodeDateTime(2025, 3, 1, 7, 5, 0, 0)},
    {"01.03.25 12:00:00", true, EncodeDateTime(2025, 3, 1, 12, 0, 0, 0)},
    {"01.03.99", true, EncodeDateTime(1999, 3, 1, 0, 0, 0, 0)},
    {"29.02.2025 12:00:00", false, 0},
    {"28.02.2025 24:00:00", false, 0},
    {"28.02.2025 12:60", false, 0},
    {"28.02.2025 12", false, 0},
    {"28-02-2025", false, 0},
    {"28.02.2025 12:00:00:00", false, 0},
    {"", false, 0},
    {"heute", false, 0},
  };
  for (const TCase& C : Cases) {
    // DT starts at -5, and only successful cases compare it; what a failure leaves in it isn't
    // checked.
    TDateTime DT = -5;
    EXPECT_EQ(TryDisplayStrToDateTime(C.Text, DT), C.Ok) << C.Text;
    if (C.Ok) {
      EXPECT_DOUBLE_EQ(DT, C.Expected) << C.Text;
    }
  }
  EXPECT_EQ(InvalidDateTimeMessage("x"), "'x' ist keine g\xFCltige Datums- und Uhrzeitangabe");
}
