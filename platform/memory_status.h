#pragma once
// The memory status the communication log shows in its headings, with the figures of the
// Windows MEMORYSTATUSEX record, read from /proc/meminfo, sysinfo() and /proc/self/status.
//   MemoryLoad        percent of physical memory in use
//   TotalPhys/AvailPhys        MemTotal / MemAvailable
//   TotalPageFile/AvailPageFile  commit limit: RAM + swap / what of it is free
//   TotalVirtual/AvailVirtual  the process's address space / what of it is unused
//   AvailExtendedVirtual       always 0 (as on Windows)

#include <cstdint>
#include <string>

struct TMemoryStatusEx
{
  uint32_t dwLength = 0;
  uint32_t dwMemoryLoad = 0;
  uint64_t ullTotalPhys = 0;
  uint64_t ullAvailPhys = 0;
  uint64_t ullTotalPageFile = 0;
  uint64_t ullAvailPageFile = 0;
  uint64_t ullTotalVirtual = 0;
  uint64_t ullAvailVirtual = 0;
  uint64_t ullAvailExtendedVirtual = 0;
};

// The older record without the extended figure.
struct TMemoryStatus
{
  uint32_t dwLength = 0;
  uint32_t dwMemoryLoad = 0;
  uint64_t dwTotalPhys = 0;
  uint64_t dwAvailPhys = 0;
  uint64_t dwTotalPageFile = 0;
  uint64_t dwAvailPageFile = 0;
  uint64_t dwTotalVirtual = 0;
  uint64_t dwAvailVirtual = 0;
};

// Zero-fills Status, sets dwLength to 64 and fills it; False when the figures cannot be read.
bool GetMemoryStatusEx(TMemoryStatusEx& Status);
// The older query; never fails (figures it cannot read stay 0).
void GlobalMemoryStatus(TMemoryStatus& Status);

// The parser behind both, for tests: the texts of /proc/meminfo and /proc/self/status and the
// size of the address space. False when MemTotal is missing or 0.
bool ParseMemoryStatus(const std::string& MemInfo, const std::string& SelfStatus, uint64_t TotalVirtual,
                       TMemoryStatusEx& Status);
