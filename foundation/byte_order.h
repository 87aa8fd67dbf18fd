#pragma once
// Numbers as byte strings for the firmware image: least significant byte first.

#include <cstdint>
#include <string>

// The first two bytes of S (first = low byte); 0 when S has fewer than 2.
uint16_t BinStrToWord(const std::string& S);
std::string WordToBinStr(uint16_t W);
std::string LongToBinStr(uint32_t L);
