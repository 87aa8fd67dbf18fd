#include "platform/temp_file.h"

bool CreateNewFileExclusive(const std::string&) { return false; }
