#pragma once
// Conversion of a decimal number text as the unit and the data files write it: an optional
// sign followed by at least one digit, nothing else, within the range of int.

#include <string>

bool TryDecimal(const std::string& AText, int& AValue);
