#pragma once
// Looking up values in the unit's answers to parameter-setting commands.

#include <cstdint>
#include <string>

// Finds the field "<value>/<Key>" in the answer body (after its first "A", then record by
// record between US characters). Value gets the value part; the result is whether it holds
// the same characters as Expected (SameCharSet). Not found: False, Value empty.
bool FindAnswerValue(const std::string& Key, const std::string& Expected, const std::string& Telegram,
                     std::string& Value);
// Splits the echo of a parameter change: R = Answer from position Start (1-based) without its
// last character; OldValue = R before its first US, NewValue = after it. True when they differ.
// R shorter than 2 characters: both empty, False.
bool SplitAndCompare(int32_t Start, const std::string& Answer, std::string& OldValue, std::string& NewValue);
