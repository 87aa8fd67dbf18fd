#pragma once
// The 8-character time code that a time-coded command carries. The unit rebuilds the code
// from its own clock and refuses the command ("=") when it does not match, so the program
// and the simulated unit must build it from the very same tables: they live in
// telegram_code.cpp and nowhere else.

#include <cstdint>
#include <string>

// Code for the time value given as hexadecimal digits (8 digits of Unix seconds). An empty
// or invalid text stands for 0. Every 32-bit value has its own code, the values from 2^31
// on (dates from 2038 on) included.
std::string BuildTelegramCode(const std::string& Hex8);

// The same for a value at hand.
std::string BuildTelegramCodeFromValue(uint32_t Value);

// Reads a code back into its time value. False (Value 0) when Code is not exactly 8
// characters long or is not a code the tables can produce.
bool DecodeTelegramCode(const std::string& Code, uint32_t& Value);
