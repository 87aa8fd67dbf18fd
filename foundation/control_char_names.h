#pragma once
// Readable names of the control characters 0..31 ("<STX>", "<ETX>", ...). The communication
// log indexes the table directly; MakeControlCharsReadable renders a whole text with it.

#include <string>

extern const char* const CtrlCharNames[32];

// S with every byte below 32 replaced by its CtrlCharNames entry; all other bytes (127 and
// 128..255 included) are copied unchanged.
std::string MakeControlCharsReadable(const std::string& S);
