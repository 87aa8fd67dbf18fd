#include "foundation/file_helpers.h"

int32_t GetFileSizeByName(const std::string&) { return -1; }
std::string GetTempFileNameIn(const std::string&, const std::string&) { return {}; }
bool CreateEmptyFile(const std::string&) { return false; }
bool AppendStringToFile(const std::string&, const std::string&, bool) { return false; }
std::string ReadFileToString(const std::string&, bool) { return {}; }
bool WriteStringToFile(const std::string&, const std::string&, bool, bool, bool) { return false; }
