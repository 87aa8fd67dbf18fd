#include "device/decimal_text.h"

#include "platform/ini_file.h"

// The settings files read numbers in the same form; one parser serves both.
bool TryDecimal(const std::string& AText, int& AValue) { return ParseDecimalInteger(AText, AValue); }
