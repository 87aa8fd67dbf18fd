#pragma once
// A date and time typed in the form the program shows them ("dd.mm.yyyy hh:nn:ss", with
// DateSeparator and TimeSeparator), read back into a TDateTime.

#include "foundation/date_time.h"

#include <string>

// Day, month and year (two digits: 00..49 = 2000.., 50..99 = 1950..), optionally followed
// by hours and minutes and optionally seconds; blanks around the parts are ignored. False
// for anything else or a date or time that does not exist.
bool TryDisplayStrToDateTime(const std::string& S, TDateTime& DT);

// The message when a typed text is no date and time: "'<S>' ist keine gültige Datums- und
// Uhrzeitangabe" (Latin-1).
std::string InvalidDateTimeMessage(const std::string& S);
