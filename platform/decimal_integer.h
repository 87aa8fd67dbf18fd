#pragma once
// The decimal form of an integer as the program reads it from settings, files, telegrams and
// input fields. It stands in the lowest layer so that every layer uses the one parser; the
// string helpers of the foundation bring it along.

#include <string>

// An optional sign and decimal digits that fit 32 bits, nothing else. False (Result
// unchanged) for anything else, an empty text included.
bool ParseDecimalInteger(const std::string& S, int& Result);
