#pragma once
// Creating a file that must not exist yet (O_EXCL): two programs asking for a new temporary
// name can never get the same file.

#include <string>

// Creates Path empty and closes it; False when it exists or cannot be created.
bool CreateNewFileExclusive(const std::string& Path);
