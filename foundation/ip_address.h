#pragma once
// Dotted addresses as the unit stores them ("192.168.001.010") and as a socket wants them
// ("192.168.1.10").

#include <string>

// Each non-empty dot-separated group loses its leading zeros ("0" when nothing is left);
// empty groups and every dot, a trailing one too, stay.
std::string StripIPAddressZeros(const std::string& S);
// Each group (an empty one too) left-padded with "0" to three characters, joined with ".";
// a trailing dot disappears.
std::string PadIPAddressZeros(const std::string& S);
