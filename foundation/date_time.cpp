#include "foundation/date_time.h"

const char* const SDateTimeFormat = "dd/mm/yyyy hh:nn:ss";
char DateSeparator = '.';
char TimeSeparator = ':';
bool IsLeapYear(int) { return false; }
int DaysInMonth(int, int) { return 0; }
bool TryEncodeDate(int, int, int, TDateTime& DT) { DT = 0; return false; }
bool TryEncodeTime(int, int, int, int, TDateTime& DT) { DT = 0; return false; }
TDateTime EncodeDateTime(int, int, int, int, int, int, int) { return 0; }
TDateTimeFields DecodeDateTime(TDateTime) { return {}; }
std::string FormatDateTime(const std::string&, TDateTime) { return {}; }
int32_t CompareDateTimeFields(TDateTime, TDateTime) { return 0; }
void SecondsBetweenDT(int32_t& Secs, TDateTime, TDateTime) { Secs = 0; }
bool DateStrToDateTime(const std::string&, TDateTime& DT) { DT = 0; return false; }
bool TimeStrToDateTime(const std::string&, TDateTime& DT) { DT = 0; return false; }
TDateTime GetFileDateTime(const std::string&) { return -1; }
uint32_t DateTimeToUnixSec(TDateTime) { return 0; }
void UnixSecToDateTime(uint32_t, TDateTime& DT) { DT = 0; }
bool HexStrToInt(const std::string&, uint32_t& Value) { Value = 0; return false; }
std::string DateTimeToUnixHex(TDateTime) { return "00000000"; }
bool UnixHexToDateTime(const std::string&, TDateTime& DT) { DT = 0; return false; }
