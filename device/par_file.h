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

// What a parameter file holds for the one who wants to use its parameters.
enum class TParFileContent
{
  Telegram,   // a whole telegram: its STX and, after it, the ETX that ends it
  Unreadable, // missing, not an ordinary file, unreadable or empty
  NoTelegram, // anything else, such as a file cut off inside a value
};

// Reads a parameter file for use: the offline list, the restore into the unit and the
// restore after a firmware update all take a file only through here. AText gets the file's
// bytes when they are a whole telegram and stays as it was otherwise.
TParFileContent LoadParFile(const std::string& AFileName, std::string& AText);
