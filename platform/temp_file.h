#pragma once
// Creating a file that must not exist yet (O_EXCL): two programs asking for a new temporary
// name can never get the same file.

#include <string>

enum class TNewFileResult
{
  Created,   // the file is new, empty and closed
  NameTaken, // something stands under the name already (a dangling link too)
  Failed     // any other reason (missing folder, no rights): another name will not help
};

TNewFileResult CreateNewFileExclusive(const std::string& Path);
