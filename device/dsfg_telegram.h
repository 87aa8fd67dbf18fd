#pragma once
// The DSfG request telegram that goes through the unit to a bus participant (the Ethernet test
// sends it): STX receiver US "255" US "1" US "1" US "1" US sender US "A" US "J" US "M" US "1"
// US data FS ETX, followed by the two block-check characters.

#include <string>

// Builds the telegram up to and including its ETX, without the block check; no validation
// of the arguments (a NUL sender or receiver goes into the text as it is).
void BuildDSfGTelegram(char ASender, char AReceiver, const std::string& AData, std::string& ATelegram);

// The two printable block-check characters of ATelegram: the XOR over the text after STX up
// to and including the first ETX (or ETB), start value 0.
std::string DSfGBlockCheckChars(const std::string& ATelegram);

// BuildDSfGTelegram followed by its block-check characters: the telegram as it goes on the line.
std::string DSfGTelegramWithBlockCheck(char ASender, char AReceiver, const std::string& AData);
