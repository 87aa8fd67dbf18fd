/*
 * Converts between TDateTime (days since 1899-12-30, time as the fraction of a day), calendar
 * fields, text, file times and the unit's seconds count. Encoding goes through DaysFromCivil and
 * TryEncodeTime; decoding goes through DecodeDateTime and CivilFromDays, which every formatter and
 * comparison here builds on. The unit's seconds count treats every fourth year as a leap year
 * (UnitMonthDays), unlike the calendar rule in IsLeapYear. DateSeparator and TimeSeparator are
 * shared state read by FormatDateTime.
 */
#include "foundation/date_time.h"

#include "foundation/string_helpers.h"

#include <sys/stat.h>

#include <cmath>
#include <ctime>

const char* const SDateTimeFormat = "dd/mm/yyyy hh:nn:ss";
// FormatDateTime puts these two in place of each '/' and ':' in its format.
char DateSeparator = '.';
char TimeSeparator = ':';

namespace
{
constexpr int64_t MsPerDay = 86400000;

// Days from 0001-01-01 to the given date (proleptic Gregorian), then shifted so that
// 1899-12-30 is day 0.
int64_t DaysFromCivil(int64_t y, int m, int d)
{
  // Counting March as the first month puts the leap day at the end of the year, so January and
  // February belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468; // days since 1970-01-01
}
// TryEncodeDate subtracts this, so 1899-12-30 gives day 0 and 1970-01-01 gives 25569.
constexpr int64_t Epoch1899 = -25569; // 1899-12-30 relative to 1970-01-01

void CivilFromDays(int64_t z, int& y, int& m, int& d)
{
  // The inverse of DaysFromCivil: z counts days since 1970-01-01; DecodeDateTime adds Epoch1899
  // before calling.
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

std::string Digits(int Value, int Width)
{
  // Only the magnitude is padded, so a negative value loses its sign: Digits(-5, 2) gives "05".
  std::string s = std::to_string(Value < 0 ? -Value : Value);
  while (static_cast<int>(s.size()) < Width)
    s.insert(0, 1, '0');
  return s;
}

// An unsigned decimal field by position (1-based From, Count bytes): False when it is empty,
// holds a non-digit or exceeds 65535.
bool DecimalField(const std::string& S, size_t From, size_t Count, int& Value)
{
  // A From of 0 wraps around in the unsigned subtraction and also gives False; a field past the
  // end of S is shorter than Count.
  if (From - 1 >= S.size())
    return false;
  const std::string f = S.substr(From - 1, Count);
  if (f.empty())
    return false;
  int v = 0;
  for (char c : f)
  {
    if (c < '0' || c > '9')
      return false;
    v = v * 10 + (c - '0');
  }
  if (v > 65535)
    return false;
  Value = v;
  return true;
}

constexpr int MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Years and months as the unit counts them: every fourth year a leap year.
int UnitMonthDays(int Year, int Month)
{
  // Any year divisible by 4 counts, so 2100 gets a 29 February here, unlike DaysInMonth.
  if (Month == 2 && Year % 4 == 0)
    return 29;
  return MonthDays[Month - 1];
}
} // namespace

// The calendar rule: 2000 is a leap year, 1900 and 2100 are not.
bool IsLeapYear(int Year) { return Year % 4 == 0 && (Year % 100 != 0 || Year % 400 == 0); }

int DaysInMonth(int Year, int Month)
{
  if (Month < 1 || Month > 12)
    return 0;
  if (Month == 2 && IsLeapYear(Year))
    return 29;
  return MonthDays[Month - 1];
}

bool TryEncodeDate(int Year, int Month, int Day, TDateTime& DT)
{
  DT = 0;
  // The day is checked against the calendar month, so 2023-02-29 fails and leaves DT at 0.
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > DaysInMonth(Year, Month))
    return false;
  DT = static_cast<double>(DaysFromCivil(Year, Month, Day) - Epoch1899);
  return true;
}

bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& DT)
{
  DT = 0;
  if (Hour < 0 || Hour > 23 || Min < 0 || Min > 59 || Sec < 0 || Sec > 59 || MSec < 0 || MSec > 999)
    return false;
  // The time is a fraction of a day: 12:00:00.000 gives 43200000 / 86400000 = 0.5.
  DT = (((Hour * 60.0 + Min) * 60.0 + Sec) * 1000.0 + MSec) / MsPerDay;
  return true;
}

TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec)
{
  TDateTime d = 0, t = 0;
  // Either part being invalid makes the whole result 0, which reads as 1899-12-30 00:00.
  if (!TryEncodeDate(Year, Month, Day, d) || !TryEncodeTime(Hour, Min, Sec, MSec, t))
    return 0;
  // Before 1899-12-30 the day count is negative and the time still counts forward from the
  // start of that day, the platform's convention for such values.
  return d >= 0 ? d + t : d - t;
}

TDateTimeFields DecodeDateTime(TDateTime DT)
{
  TDateTimeFields f;
  // A non-finite value, or one more than 3 million days from the epoch, is decoded as 0.
  if (!std::isfinite(DT) || std::fabs(DT) > 3.0e6)
    DT = 0; // far outside any date the program handles
  // Whole milliseconds, rounded, so 0.41666666 (10:00) does not read as 09:59:59.999.
  const double days = std::trunc(DT);
  int64_t day = static_cast<int64_t>(days);
  // The fraction is taken as a magnitude, so a negative value's time still counts forward from the
  // start of its day.
  int64_t ms = std::llround(std::fabs(DT - days) * MsPerDay);
  // Example: 0.9999999999 rounds to 86400000 ms, which becomes 00:00:00.000 of the following day.
  if (ms >= MsPerDay)
  {
    // Rounded up to the next midnight: before 1899-12-30 the day part counts towards zero,
    // so the next day is one up there too.
    ms -= MsPerDay;
    day += 1;
  }
  CivilFromDays(day + Epoch1899, f.Year, f.Month, f.Day);
  f.MSec = static_cast<int>(ms % 1000);
  ms /= 1000;
  f.Sec = static_cast<int>(ms % 60);
  ms /= 60;
  f.Min = static_cast<int>(ms % 60);
  f.Hour = static_cast<int>(ms / 60);
  return f;
}

std::string FormatDateTime(const std::string& Format, TDateTime DT)
{
  const TDateTimeFields f = DecodeDateTime(DT);
  std::string out;
  size_t i = 0;
  // Tokens are tried longest first, so "yyyy" wins over "yy"; "mm" is always the month, minutes
  // are "nn", and an unmatched letter such as a single 'y' is copied as it stands.
  auto starts = [&](const char* token) { return Format.compare(i, std::char_traits<char>::length(token), token) == 0; };
  while (i < Format.size())
  {
    // Example: "yymmdd" on 2024-03-05 gives "240305"; "hhnnss" at 09:07:03 gives "090703".
    if (starts("yyyy"))
    {
      out += Digits(f.Year, 4);
      i += 4;
    }
    else if (starts("yy"))
    {
      out += Digits(f.Year % 100, 2);
      i += 2;
    }
    else if (starts("mm"))
    {
      out += Digits(f.Month, 2);
      i += 2;
    }
    else if (starts("dd"))
    {
      out += Digits(f.Day, 2);
      i += 2;
    }
    else if (starts("hh"))
    {
      out += Digits(f.Hour, 2);
      i += 2;
    }
    else if (starts("nn"))
    {
      out += Digits(f.Min, 2);
      i += 2;
    }
    else if (starts("ss"))
    {
      out += Digits(f.Sec, 2);
      i += 2;
    }
    else if (starts("zzz"))
    {
      out += Digits(f.MSec, 3);
      i += 3;
    }
    else if (Format[i] == '/')
    {
      out += DateSeparator;
      ++i;
    }
    else if (Format[i] == ':')
    {
      out += TimeSeparator;
      ++i;
    }
    else
      out += Format[i++];
  }
  return out;
}

int32_t CompareDateTimeFields(TDateTime A, TDateTime B)
{
  const TDateTimeFields a = DecodeDateTime(A);
  const TDateTimeFields b = DecodeDateTime(B);
  // Milliseconds are left out, so two times within the same second compare equal; the result is 1,
  // -1 or 0 from the first field that differs.
  const int fa[6] = {a.Year, a.Month, a.Day, a.Hour, a.Min, a.Sec};
  const int fb[6] = {b.Year, b.Month, b.Day, b.Hour, b.Min, b.Sec};
  for (int i = 0; i < 6; ++i)
  {
    if (fa[i] > fb[i])
      return 1;
    if (fa[i] < fb[i])
      return -1;
  }
  return 0;
}

void SecondsBetweenDT(int32_t& Secs, TDateTime T1, TDateTime T2)
{
  // The difference in days becomes seconds: half a day is 43200.
  const double diff = std::nearbyint((T2 - T1) * 86400.0); // default rounding: half to even
  // The negated test also catches NaN, which the inner check (diff != diff) turns into 0; larger
  // values clamp to INT32_MAX.
  if (!(diff < 2147483647.0))
    Secs = diff != diff ? 0 : 2147483647;
  else if (diff < -2147483648.0)
    Secs = INT32_MIN; // the lower bound mirrors the upper clamp
  else
    Secs = static_cast<int32_t>(diff);
}

bool DateStrToDateTime(const std::string& S, TDateTime& DT)
{
  DT = 0;
  const std::string t = TrimBlanksAndControls(S);
  int y = 0, m = 0, d = 0;
  // The trimmed text is read as "yyyymmdd", for example "20240229"; text after the eighth byte is
  // ignored.
  if (!DecimalField(t, 1, 4, y) || !DecimalField(t, 5, 2, m) || !DecimalField(t, 7, 2, d))
    return false;
  return TryEncodeDate(y, m, d, DT);
}

bool TimeStrToDateTime(const std::string& S, TDateTime& DT)
{
  DT = 0;
  const std::string t = TrimBlanksAndControls(S);
  int h = 0, n = 0, s = 0;
  // The trimmed text is read as "hhnnss"; the encoded time always has 0 milliseconds.
  if (!DecimalField(t, 1, 2, h) || !DecimalField(t, 3, 2, n) || !DecimalField(t, 5, 2, s))
    return false;
  return TryEncodeTime(h, n, s, 0, DT);
}

TDateTime GetFileDateTime(const std::string& FileName)
{
  struct stat st
  {
  };
  // An empty name, a failing stat or a directory gives -1, which no valid encoded date below
  // returns.
  if (FileName.empty() || stat(FileName.c_str(), &st) != 0 || S_ISDIR(st.st_mode))
    return -1;
  std::tm tm{};
  const time_t secs = st.st_mtim.tv_sec;
  // gmtime_r gives UTC, so the result is the file's time in UTC, not local time.
  if (gmtime_r(&secs, &tm) == nullptr)
    return -1;
  // Whole seconds plus the milliseconds the file system keeps.
  return EncodeDateTime(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min,
                        tm.tm_sec > 59 ? 59 : tm.tm_sec, static_cast<int>(st.st_mtim.tv_nsec / 1000000));
}

uint32_t DateTimeToUnixSec(TDateTime DT)
{
  const TDateTimeFields f = DecodeDateTime(DT);
  // Only the two-digit year counts: 70..99 stand for 1970..1999 and 00..69 for 2000..2069, so 1969
  // and 2069 give the same count.
  const int yy = ((f.Year % 100) + 100) % 100;
  int years = yy - 70;
  if (years < 0)
    years += 100;
  uint32_t secs = 0;
  // Whole years from 1970, with a leap year whenever the two-digit year is divisible by 4 (the
  // unit's rule, so 2000 is one).
  for (int counter = 70; counter < 70 + years; ++counter)
    secs += (counter % 4 == 0 ? 366u : 365u) * 86400u;
  for (int month = 1; month < f.Month; ++month)
    secs += static_cast<uint32_t>(UnitMonthDays(yy, month)) * 86400u;
  // Example: 1970-01-02 00:00:00 gives 0 years, no months and 1 day, so 86400.
  secs += static_cast<uint32_t>(f.Day - 1) * 86400u + static_cast<uint32_t>(f.Hour) * 3600u +
          static_cast<uint32_t>(f.Min) * 60u + static_cast<uint32_t>(f.Sec);
  return secs;
}

void UnixSecToDateTime(uint32_t Secs, TDateTime& DT)
{
  uint32_t rest = Secs;
  int year = 1970;
  // Whole years are peeled off under the same every-fourth-year rule that DateTimeToUnixSec uses,
  // so the two functions reverse each other within the unit's range.
  while (true)
  {
    const uint32_t len = (year % 4 == 0 ? 366u : 365u) * 86400u;
    if (rest < len)
      break;
    rest -= len;
    ++year;
  }
  int month = 1;
  while (true)
  {
    const uint32_t len = static_cast<uint32_t>(UnitMonthDays(year, month)) * 86400u;
    if (rest < len)
      break;
    rest -= len;
    ++month;
  }
  // Example: 86400 leaves year 1970 and month 1 with one whole day, so the result is 2 January
  // 00:00:00.
  const int day = static_cast<int>(rest / 86400u) + 1;
  rest %= 86400u;
  const int hour = static_cast<int>(rest / 3600u);
  rest %= 3600u;
  const int min = static_cast<int>(rest / 60u);
  const int sec = static_cast<int>(rest % 60u);
  // The unit's rule takes 2100 as a leap year; its 29 February does not exist in the
  // calendar, so that one day (and only it) falls on 1 March.
  TDateTime date = 0;
  if (!TryEncodeDate(year, month, day, date))
    TryEncodeDate(year, 3, 1, date);
  TDateTime time = 0;
  TryEncodeTime(hour, min, sec, 0, time);
  DT = date + time;
}

bool HexStrToInt(std::string_view S, uint32_t& Value)
{
  Value = 0;
  if (S.empty())
    return false;
  uint64_t v = 0;
  for (char c : S)
  {
    int digit;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    else if (c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else
    {
      // On a non-hex byte, Value keeps the digits read before it, yet the result is False; "1G"
      // leaves Value at 1.
      Value = static_cast<uint32_t>(v);
      return false;
    }
    v = v * 16 + static_cast<uint64_t>(digit);
    // A value above 32 bits makes Value 0; the 64-bit accumulator keeps the test from overflowing
    // first.
    if (v > 0xFFFFFFFFull)
    {
      Value = 0;
      return false;
    }
  }
  Value = static_cast<uint32_t>(v);
  return true;
}

std::string DateTimeToUnixHex(TDateTime DT)
{
  // The unit's seconds count as UpperHex at width 8.
  return UpperHex(DateTimeToUnixSec(DT), 8);
}

bool UnixHexToDateTime(const std::string& S, TDateTime& DT)
{
  uint32_t v = 0;
  if (!HexStrToInt(S, v))
  {
    // On failure DT is 0; on success it comes from UnixSecToDateTime, which accepts any 32-bit
    // value.
    DT = 0;
    return false;
  }
  UnixSecToDateTime(v, DT);
  return true;
}
