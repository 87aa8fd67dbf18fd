#pragma once
// The texts behind the NTY masks, without any widget: the lines of DNTY.dat (the message types
// the dialog offers) and the unit's answer with the mask of every bus address. Texts are bytes.

#include <cstddef>
#include <string>
#include <vector>

// Longest mask the unit keeps.
constexpr size_t NTYMaxMaskLength = 40;

// One line of DNTY.dat: "letter;name;offer". True (with the letter and the name) when the
// letter is one character and the offer flag is "T" or "t"; every other line is skipped.
bool ParseDNTYLine(const std::string& ALine, char& ALetter, std::string& AName);

// One record of the unit's mask answer: the bus address, its mask cut to the longest the unit
// keeps, and the text the list shows (made from the mask as the unit sent it).
struct TNTYMaskRecord
{
  char Letter = '\0';
  std::string Mask;
  std::string Shown;
};

// The answer STX "A" <one byte> records separated by US ETX, each record a bus-address letter
// followed by its mask; empty records are skipped. False (and no records) when the text between
// STX and ETX is empty or does not start with "A": the unit does not know the command.
bool ParseNTYAnswer(const std::string& AAnswer, std::vector<TNTYMaskRecord>& ARecords);

// The mask as the list shows it: every letter followed by a blank; an empty mask is named so.
std::string FormatNTYMaske(const std::string& AMaske);
