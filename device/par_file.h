#pragma once
// Parameter files ".par": the raw bytes of one parameter telegram (type 'B' or 'b'), STX to
// ETX, nothing before or after, no line end.

#include <string>

// Reads the whole file. False when it is missing, not an ordinary file, unreadable or empty.
bool ReadParFile(const std::string& AFileName, std::string& AText);
// Writes the text through a temporary file in the same folder that then replaces the target,
// so a failed write never leaves a half-written or emptied parameter file. An empty text is
// refused (False): it would replace a stored parameter set with nothing.
bool WriteParFile(const std::string& AFileName, const std::string& AText);
