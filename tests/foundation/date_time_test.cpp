/*
 * Tests the day-count date value, where 1899-12-30 is day 0 and the time is the fraction of a day.
 * The checks cover decoding with millisecond rounding, formatting, the difference in seconds, and
 * the fixed-position date and time strings. They also cover the Unix-second and hex conversions
 * and file times read as UTC. Every value is built through DT, so each test also exercises
 * EncodeDateTime.
 */
#include "foundation/date_time.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <utime.h>

namespace
{
// The time fields default to zero, so a date alone lands on midnight; the result is whatever
// EncodeDateTime gives, 0.0 for an impossible date, as the last check of the next test shows.
TDateTime DT(int Y, int M, int D, int h = 0, int n = 0, int s = 0, int z = 0)
{
  return EncodeDateTime(Y, M, D, h, n, s, z);
}
} // namespace

TEST(DateTimeValue, DayCountAndMillisecondRounding)
{
  EXPECT_EQ(DT(1899, 12, 30), 0.0);
  // 1899-12-31 is day 1, so 1900-01-01 is day 2.
  EXPECT_EQ(DT(1900, 1, 1), 2.0);
  EXPECT_EQ(DT(1970, 1, 1), 25569.0);
  EXPECT_EQ(DT(2024, 12, 31), 45657.0);
  // 10:00:00 is 0.41666... of a day; decoding must not give 09:59:59.999.
  const TDateTimeFields f = DecodeDateTime(45657.0 + 10.0 / 24.0);
  EXPECT_EQ(f.Year, 2024);
  EXPECT_EQ(f.Hour, 10);
  EXPECT_EQ(f.Min, 0);
  EXPECT_EQ(f.Sec, 0);
  EXPECT_EQ(f.MSec, 0);
  // Every second of a day survives encode + decode.
  for (int s = 0; s < 86400; ++s)
  {
    // The hour is s/3600, the minute s/60%60 and the second s%60, so s=3725 gives 01:02:05. A leap
    // day is used so the day must also stay 29, and ASSERT stops at the first failure instead of
    // reporting up to 86400 of them.
    const TDateTimeFields g = DecodeDateTime(DT(2000, 2, 29, s / 3600, s / 60 % 60, s % 60));
    ASSERT_EQ(g.Hour * 3600 + g.Min * 60 + g.Sec, s);
    ASSERT_EQ(g.Day, 29);
  }
  // A value just below midnight rounds into the next day, not to 24:00.
  const TDateTimeFields m = DecodeDateTime(DT(2024, 12, 31) + 0.9999999999);
  EXPECT_EQ(m.Year, 2025);
  EXPECT_EQ(m.Hour, 0);
  // Before 1899-12-30 the day part counts towards zero and the fraction is the time of that
  // day: 23:59:59.99999 of 1899-12-29 (-1.99999...) rounds to 1899-12-30 00:00.
  for (const auto& [Value, Day] : {std::pair{-1.9999999999, 30}, std::pair{-0.9999999999, 31}})
  {
    // For -0.9999999999 the day part is 0, which is 1899-12-30, and a time just short of 24 hours
    // rounds into 1899-12-31 00:00.
    const TDateTimeFields e = DecodeDateTime(Value);
    EXPECT_EQ(e.Year, 1899);
    EXPECT_EQ(e.Month, 12);
    EXPECT_EQ(e.Day, Day) << Value;
    EXPECT_EQ(e.Hour, 0);
  }
  EXPECT_EQ(DT(2023, 2, 29), 0.0); // a date that does not exist
}

TEST(DateTimeValue, FormatsWithTheDisplayFormat)
{
  // SDateTimeFormat gives day.month.year and 24-hour time; in the second pattern mm is the month,
  // nn the minutes and zzz the milliseconds, padded to three digits.
  EXPECT_EQ(FormatDateTime(SDateTimeFormat, DT(2024, 12, 31, 23, 59, 59)), "31.12.2024 23:59:59");
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss,zzz", DT(2026, 1, 2, 3, 4, 5, 6)), "2026-01-02 03:04:05,006");
}

TEST(CompareDateTimeFields, IgnoresMilliseconds)
{
  // Only whole seconds count, so 100 ms and 900 ms of the same second compare equal. The result is
  // -1, 0 or 1, and across a year boundary the full date decides.
  EXPECT_EQ(CompareDateTimeFields(DT(2024, 5, 1, 10, 0, 0, 100), DT(2024, 5, 1, 10, 0, 0, 900)), 0);
  EXPECT_EQ(CompareDateTimeFields(DT(2024, 5, 1, 10, 0, 1), DT(2024, 5, 1, 10, 0, 0)), 1);
  EXPECT_EQ(CompareDateTimeFields(DT(2024, 5, 1, 10, 0, 0), DT(2024, 5, 1, 10, 0, 1)), -1);
  EXPECT_EQ(CompareDateTimeFields(DT(2023, 12, 31, 23, 59, 59), DT(2024, 1, 1)), -1);
}

TEST(SecondsBetweenDT, RoundsAndClamps)
{
  // The count is the second value minus the first; secs starts at -7 to show it is overwritten.
  // 1950 to 2050 is about 3.16e9 seconds, beyond int32, so the result clamps to INT32_MAX, and the
  // reverse order clamps to INT32_MIN.
  int32_t secs = -7;
  SecondsBetweenDT(secs, DT(2024, 1, 1), DT(2024, 1, 2));
  EXPECT_EQ(secs, 86400);
  SecondsBetweenDT(secs, DT(1950, 1, 1), DT(2050, 1, 1));
  EXPECT_EQ(secs, 2147483647);
  SecondsBetweenDT(secs, DT(2050, 1, 1), DT(1950, 1, 1));
  EXPECT_EQ(secs, INT32_MIN);
  SecondsBetweenDT(secs, 0.0, 2.5 / 86400.0);
  EXPECT_EQ(secs, 2); // half to even
  SecondsBetweenDT(secs, 0.0, 3.5 / 86400.0);
  EXPECT_EQ(secs, 4);
  SecondsBetweenDT(secs, DT(2024, 1, 1, 0, 0, 10), DT(2024, 1, 1));
  EXPECT_EQ(secs, -10);
}

TEST(DateAndTimeStrings, ReadByPosition)
{
  struct Case
  {
    std::string S;
    bool Ok;
    TDateTime Expected;
  };
  // Blanks and line ends around the text are trimmed and characters after the date are ignored.
  // Six characters, a non-digit or year 0000 fail. April 31 fails, and 2100 is no leap year, so
  // 21000229 fails while 20240229 passes. Each failure leaves v at 0, not at the 99 it started
  // with.
  const Case dates[] = {
    {"20241231", true, DT(2024, 12, 31)},
    {"  20241231\r\n", true, DT(2024, 12, 31)},
    {"20240431", false, 0},
    {"2024053", true, DT(2024, 5, 3)}, // the day is the single character at position 7
    {"202405", false, 0},
    {"20240503123456", true, DT(2024, 5, 3)},
    {"2024x503", false, 0},
    {"", false, 0},
    {"00000101", false, 0},
    {"20240229", true, DT(2024, 2, 29)},
    {"21000229", false, 0},
  };
  for (const Case& c : dates)
  {
    TDateTime v = 99;
    EXPECT_EQ(DateStrToDateTime(c.S, v), c.Ok) << c.S;
    EXPECT_EQ(v, c.Expected) << c.S;
  }
  // Each time is hhmmss turned into a fraction of a day, so 235959 gives 86399/86400. Hour 24,
  // minute 60, a non-digit or only four characters fail; blanks around the text are trimmed.
  const Case times[] = {
    {"235959", true, (23 * 3600 + 59 * 60 + 59) / 86400.0},
    {"240000", false, 0},
    {"126000", false, 0},
    {"12a000", false, 0},
    {"1200", false, 0},
    {" 000001 ", true, 1 / 86400.0},
  };
  for (const Case& c : times)
  {
    TDateTime v = 99;
    EXPECT_EQ(TimeStrToDateTime(c.S, v), c.Ok) << c.S;
    // The time is a quotient of doubles, so the check allows a few units in the last place.
    EXPECT_DOUBLE_EQ(v, c.Expected) << c.S;
  }
}

TEST(UnixTime, WorkedValues)
{
  // The count is unsigned 32-bit seconds from 1970-01-01; 3155759999 for 2069 is above INT32_MAX.
  // A date of 1899 gives the same count as the same day in 1999, and milliseconds are dropped.
  EXPECT_EQ(DateTimeToUnixSec(DT(1970, 1, 1)), 0u);
  EXPECT_EQ(DateTimeToUnixSec(DT(1970, 1, 1, 0, 1, 0)), 60u);
  EXPECT_EQ(DateTimeToUnixSec(DT(2000, 3, 1)) - DateTimeToUnixSec(DT(2000, 2, 29)), 86400u);
  EXPECT_EQ(DateTimeToUnixSec(DT(2024, 12, 31, 23, 59, 59)), 1735689599u);
  EXPECT_EQ(DateTimeToUnixSec(DT(2069, 12, 31, 23, 59, 59)), 3155759999u);
  EXPECT_EQ(DateTimeToUnixSec(DT(1899, 12, 31)), DateTimeToUnixSec(DT(1999, 12, 31)));
  EXPECT_EQ(DateTimeToUnixSec(DT(2024, 1, 1, 0, 0, 0, 999)), DateTimeToUnixSec(DT(2024, 1, 1)));
  EXPECT_EQ(DateTimeToUnixHex(DT(1970, 1, 1, 0, 0, 1)), "00000001");
  // Eight uppercase hex digits of the same count as the 2024 check above.
  EXPECT_EQ(DateTimeToUnixHex(DT(2024, 12, 31, 23, 59, 59)), "6774857F");
}

TEST(UnixTime, RoundTripsEveryDayOfTheRange)
{
  // Every day from 1970 to 2069 at a time that exercises all fields, and the last second.
  for (TDateTime day = DT(1970, 1, 1); day <= DT(2069, 12, 31); day += 1)
  {
    // At 13:47:31 hour, minute and second all differ from zero; comparing by fields ignores
    // sub-second error from the double round trip.
    const TDateTime v = day + (13 * 3600 + 47 * 60 + 31) / 86400.0;
    TDateTime back = 0;
    UnixSecToDateTime(DateTimeToUnixSec(v), back);
    ASSERT_EQ(CompareDateTimeFields(back, v), 0) << FormatDateTime("yyyy-mm-dd", v);
  }
  TDateTime back = 0;
  UnixSecToDateTime(3155759999u, back);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", back), "2069-12-31 23:59:59");
  // 951782400 is 2000-02-29 00:00:00 UTC, the leap day of a year divisible by 400.
  UnixSecToDateTime(951782400u, back);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", back), "2000-02-29 00:00:00");
  // The largest count stays a valid date (in 2106), whatever it means to the unit.
  UnixSecToDateTime(0xFFFFFFFFu, back);
  EXPECT_GT(back, DT(2106, 1, 1));
}

TEST(HexStrToInt, Table)
{
  struct Case
  {
    std::string S;
    bool Ok;
    uint32_t Value;
  };
  // Up to eight significant hex digits in either case are accepted, and leading zeros don't count,
  // so "0000000000A" is 10. Nine significant digits, a blank, a sign, a 0x prefix or an empty text
  // fail. "12G4" fails yet leaves 18 (0x12), the digits read before the bad character; the other
  // failures leave 0.
  const Case cases[] = {{"ffffffff", true, 0xFFFFFFFFu}, {"100000000", false, 0}, {"12G4", false, 18},
                        {"", false, 0},                  {"0000000000A", true, 10}, {"aBcD", true, 0xABCD},
                        {"G", false, 0},                 {" 1", false, 0},        {"-1", false, 0},
                        {"0x10", false, 0}};
  for (const Case& c : cases)
  {
    uint32_t v = 12345;
    EXPECT_EQ(HexStrToInt(c.S, v), c.Ok) << c.S;
    EXPECT_EQ(v, c.Value) << c.S;
  }
  // d starts at 5 to show that a failed UnixHexToDateTime sets it to 0.0.
  TDateTime d = 5;
  EXPECT_TRUE(UnixHexToDateTime("6774857F", d));
  EXPECT_EQ(FormatDateTime(SDateTimeFormat, d), "31.12.2024 23:59:59");
  EXPECT_FALSE(UnixHexToDateTime("6774857Z", d));
  EXPECT_EQ(d, 0.0);
}

TEST(GetFileDateTime, GivesTheFileTimeInUniversalTime)
{
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const std::string name = dir.filePath("f.txt").toStdString();
  std::ofstream(name) << "x";
  utimbuf t{};
  // utime sets both the access and the modification time to this count. The expected text is the
  // UTC form, so the result must not depend on the machine's time zone.
  t.actime = t.modtime = 1735689599; // 2024-12-31 23:59:59 UTC
  ASSERT_EQ(utime(name.c_str(), &t), 0);
  EXPECT_EQ(FormatDateTime("yyyy-mm-dd hh:nn:ss", GetFileDateTime(name)), "2024-12-31 23:59:59");
  // A folder, a missing file and an empty name each give -1.0 instead of a date.
  EXPECT_EQ(GetFileDateTime(dir.path().toStdString()), -1.0);
  EXPECT_EQ(GetFileDateTime(name + ".missing"), -1.0);
  EXPECT_EQ(GetFileDateTime(""), -1.0);
}
