#pragma once
// The two forms of a parameter value: the unit's device form (YYMMDD dates, HHMMSS times,
// Unix times as 8 hexadecimal digits, numbers with leading zeros) and the display form the
// technician reads and types (German dates "dd.mm.yyyy", times "hh:nn:ss"). Texts are bytes.
//
// Every conversion gives its input back unchanged when it fails; the validity tests say
// whether a device-form text can be stored by the unit as it stands. A date outside what the
// device form holds (two-digit years of type "D": 1981 to 2080; Unix times: 1970 to 2069) is
// no valid date, so it can never be stored as a date of another century.

#include "foundation/date_time.h"

#include <cstdint>
#include <string>
#include <vector>

// Display form of a device value of input type ATyp ("D", "Z", "U", "u"; others unchanged).
// Type "u" shows a time at or before 1970-01-01 00:00:00 as an empty text.
std::string ParaWertToDisplay(const std::string& AWert, const std::string& ATyp);

// Display text -> device form.
std::string DatumToParaWert(const std::string& AText);
std::string ZeitToParaWert(const std::string& AText);
std::string UnixToParaWert(const std::string& AText, const std::string& ATyp);

// Device-form validity.
bool IsValidParaInteger(const std::string& AWert, int64_t* AValue = nullptr);
bool IsValidParaDate(const std::string& AWert);
bool IsValidParaTime(const std::string& AWert);
bool IsValidParaUnixTime(const std::string& AWert);

// Reads a display date "d.m.yyyy" (also a two-digit year) with an optional time "h:n[:s]"
// after a blank; AWithTime False refuses a time part.
bool ParseDisplayDateTime(const std::string& AText, bool AWithTime, TDateTime& ADateTime);
// Reads a display time "h:n[:s]".
bool ParseDisplayTime(const std::string& AText, TDateTime& ATime);
// The display forms.
std::string DisplayDate(TDateTime ADate);
std::string DisplayTime(TDateTime ATime);
std::string DisplayDateTime(TDateTime ADateTime);

// The device value of an "I" parameter after typing: the sign of a signed old value is kept
// (or taken from the typed text) and the digits are left-filled with '0' to the old width.
std::string IntegerToParaWert(const std::string& ATyped, const std::string& AOld);

// The items of a ";"-separated choice list, from the start up to the first empty item.
std::vector<std::string> SplitChoiceList(const std::string& AList);
