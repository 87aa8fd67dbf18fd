#pragma once
// German literals are written in UTF-8 in the sources; the unit, the data files and the
// window interface speak Latin-1 bytes. This turns the one into the other.

#include <string>

// Characters outside Latin-1 (none in our texts) become '?'; invalid UTF-8 bytes pass as they are.
std::string Latin1(const std::string& AUtf8);
