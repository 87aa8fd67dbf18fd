#pragma once
// Looking at the names the program makes, as the file system keeps them: whole UTF-8 text,
// and names of many-byte characters that reach the length limit exactly.

#include <string>

// True when AText is whole UTF-8 (no cut character, no byte that begins none).
bool ValidUtf8(const std::string& AText);

// As many ACharacter as fit into ABytes, filled up to exactly ABytes with 'x'.
std::string NameOfBytes(const std::string& ACharacter, size_t ABytes);
