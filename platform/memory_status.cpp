#include "platform/memory_status.h"

bool GetMemoryStatusEx(TMemoryStatusEx& Status) { Status = TMemoryStatusEx(); Status.dwLength = 64; return false; }
void GlobalMemoryStatus(TMemoryStatus& Status) { Status = TMemoryStatus(); }
bool ParseMemoryStatus(const std::string&, const std::string&, uint64_t, TMemoryStatusEx&) { return false; }
