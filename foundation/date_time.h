#pragma once
// The program's date-time value and its conversions. A TDateTime counts whole days since
// 30 December 1899 plus the fraction of the day; 0 stands for "no date". Everything works on
// local wall-clock time, without time zone or daylight-saving shifts. Decoding rounds to the
// millisecond, so 10:00:00 never reads back as 09:59:59.999.

#include <cstdint>
#include <string>
#include <string_view>

using TDateTime = double;

// Display format of device times in the update log and the service displays: "/" and ":"
// stand for the date and time separators (DateSeparator, TimeSeparator).
extern const char* const SDateTimeFormat; // "dd/mm/yyyy hh:nn:ss"
extern char DateSeparator;                // '.' (German)
extern char TimeSeparator;                // ':'

// Calendar helpers (proleptic Gregorian). The Try forms give False for a date or time that
// does not exist; EncodeDateTime gives 0 then.
bool IsLeapYear(int Year);
int DaysInMonth(int Year, int Month);
bool TryEncodeDate(int Year, int Month, int Day, TDateTime& DT);
bool TryEncodeTime(int Hour, int Min, int Sec, int MSec, TDateTime& DT);
TDateTime EncodeDateTime(int Year, int Month, int Day, int Hour, int Min, int Sec, int MSec);
struct TDateTimeFields
{
  int Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
};
// Splits DT into its fields, rounded to the nearest millisecond.
TDateTimeFields DecodeDateTime(TDateTime DT);

// Formats DT with the tokens yyyy, yy, mm, dd, hh, nn, ss, zzz, "/" and ":"; other bytes are
// copied. FormatDateTime(SDateTimeFormat, DT) gives "31.12.2024 23:59:59".
std::string FormatDateTime(const std::string& Format, TDateTime DT);

// Fields year..second compared in order (milliseconds ignored): 1, -1 or 0.
int32_t CompareDateTimeFields(TDateTime A, TDateTime B);
// (T2 - T1) in seconds, rounded half to even, clamped to the signed 32-bit range.
void SecondsBetweenDT(int32_t& Secs, TDateTime T1, TDateTime T2);
// "YYYYMMDD" (blanks and control characters around it ignored, more characters ignored).
bool DateStrToDateTime(const std::string& S, TDateTime& DT);
// "HHMMSS" as the fraction of a day.
bool TimeStrToDateTime(const std::string& S, TDateTime& DT);
// Last-write time of a file as the file system records it (UTC); -1 for a missing file or
// a directory.
TDateTime GetFileDateTime(const std::string& FileName);

// Unix time of the unit: seconds since 1970-01-01 counted from local wall-clock time, years
// by their last two digits (70..99 = 1970..1999, 00..69 = 2000..2069), every fourth year a
// leap year.
uint32_t DateTimeToUnixSec(TDateTime DT);
void UnixSecToDateTime(uint32_t Secs, TDateTime& DT);
// Hexadecimal digits only (either case, at least one, fits 32 bits).
bool HexStrToInt(std::string_view S, uint32_t& Value);
// DateTimeToUnixSec as exactly 8 upper-case hex digits.
std::string DateTimeToUnixHex(TDateTime DT);
bool UnixHexToDateTime(const std::string& S, TDateTime& DT);
