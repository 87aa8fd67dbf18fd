#pragma once
// Writing a whole file so that it is never found half written: the content goes to a new
// temporary file in the same folder, which then takes the file's place in one rename.

#include <string>

struct stat;

// The pattern of the temporary file's name beside a file named AName: "." + AName + ".XXXXXX"
// (the six X become a unique part), the name's end given up where the whole would be too long.
std::string TemporaryNameFor(const std::string& AName);

// Writes Data into the open file Fd from its start on; False on a write error.
bool WriteAllAt(int Fd, const std::string& Data);

// Replaces Target's content. The new file keeps owner, group and mode of Old (the target's
// status; null for a new file, which gets the mode the user's mask gives). False on any
// failure, with no temporary file left behind; CreateError holds errno when the temporary
// file could not even be created, else 0.
bool ReplaceFile(const std::string& Target, const std::string& Content, const struct stat* Old,
                 int& CreateError);
// The same, with the status of the file that Target names now.
bool ReplaceFile(const std::string& Target, const std::string& Content);
