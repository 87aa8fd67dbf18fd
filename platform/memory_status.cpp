#include "platform/memory_status.h"

#include <sys/resource.h>
#include <sys/sysinfo.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
// The value of "Key:   1234 kB" in a /proc text, in bytes; False when the key is missing.
bool ProcValue(const std::string& Text, const char* Key, uint64_t& Bytes)
{
  const std::string key = std::string(Key) + ":";
  size_t pos = 0;
  while ((pos = Text.find(key, pos)) != std::string::npos)
  {
    if (pos == 0 || Text[pos - 1] == '\n')
    {
      const char* p = Text.c_str() + pos + key.size();
      char* end = nullptr;
      const unsigned long long v = std::strtoull(p, &end, 10);
      if (end == p)
        return false;
      // /proc gives kB; a bare number (no unit) is taken as kB as well.
      Bytes = static_cast<uint64_t>(v) * 1024u;
      return true;
    }
    pos += key.size();
  }
  return false;
}

std::string ReadProcFile(const char* Path)
{
  std::ifstream in(Path, std::ios::binary);
  if (!in)
    return {};
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Size of the process's address space: its RLIMIT_AS when one is set, else the user half
// of a 47-bit address space (128 TiB) of a 64-bit Linux process.
uint64_t AddressSpaceSize()
{
  rlimit rl{};
  if (getrlimit(RLIMIT_AS, &rl) == 0 && rl.rlim_cur != RLIM_INFINITY)
    return static_cast<uint64_t>(rl.rlim_cur);
  return sizeof(void*) == 8 ? (uint64_t(1) << 47) : (uint64_t(1) << 31);
}

uint32_t LoadPercent(uint64_t Total, uint64_t Avail)
{
  if (Total == 0)
    return 0;
  const uint64_t used = Avail > Total ? 0 : Total - Avail;
  return static_cast<uint32_t>(used * 100u / Total);
}
} // namespace

bool ParseMemoryStatus(const std::string& MemInfo, const std::string& SelfStatus, uint64_t TotalVirtual,
                       TMemoryStatusEx& Status)
{
  uint64_t total = 0, avail = 0, memFree = 0, swapTotal = 0, swapFree = 0, vmSize = 0;
  if (!ProcValue(MemInfo, "MemTotal", total) || total == 0)
    return false;
  // Kernels before 3.14 have no MemAvailable; free memory is the nearest figure there.
  if (!ProcValue(MemInfo, "MemAvailable", avail))
  {
    ProcValue(MemInfo, "MemFree", memFree);
    avail = memFree;
  }
  ProcValue(MemInfo, "SwapTotal", swapTotal);
  ProcValue(MemInfo, "SwapFree", swapFree);
  ProcValue(SelfStatus, "VmSize", vmSize);

  Status.dwMemoryLoad = LoadPercent(total, avail);
  Status.ullTotalPhys = total;
  Status.ullAvailPhys = avail > total ? total : avail;
  Status.ullTotalPageFile = total + swapTotal;
  Status.ullAvailPageFile = Status.ullAvailPhys + (swapFree > swapTotal ? swapTotal : swapFree);
  Status.ullTotalVirtual = TotalVirtual;
  Status.ullAvailVirtual = vmSize > TotalVirtual ? 0 : TotalVirtual - vmSize;
  Status.ullAvailExtendedVirtual = 0;
  return true;
}

bool GetMemoryStatusEx(TMemoryStatusEx& Status)
{
  Status = TMemoryStatusEx();
  Status.dwLength = 64;
  try
  {
    if (ParseMemoryStatus(ReadProcFile("/proc/meminfo"), ReadProcFile("/proc/self/status"), AddressSpaceSize(),
                          Status))
      return true;
    // Without /proc (a restricted container): the kernel's summary still has the totals.
    struct sysinfo si
    {
    };
    if (sysinfo(&si) != 0 || si.totalram == 0)
      return false;
    const uint64_t unit = si.mem_unit ? si.mem_unit : 1;
    Status.ullTotalPhys = si.totalram * unit;
    Status.ullAvailPhys = (si.freeram + si.bufferram) * unit;
    if (Status.ullAvailPhys > Status.ullTotalPhys)
      Status.ullAvailPhys = Status.ullTotalPhys;
    Status.dwMemoryLoad = LoadPercent(Status.ullTotalPhys, Status.ullAvailPhys);
    Status.ullTotalPageFile = Status.ullTotalPhys + si.totalswap * unit;
    Status.ullAvailPageFile = Status.ullAvailPhys + si.freeswap * unit;
    Status.ullTotalVirtual = AddressSpaceSize();
    Status.ullAvailVirtual = Status.ullTotalVirtual;
    return true;
  }
  catch (...)
  {
    Status = TMemoryStatusEx();
    Status.dwLength = 64;
    return false;
  }
}

void GlobalMemoryStatus(TMemoryStatus& Status)
{
  TMemoryStatusEx ex;
  GetMemoryStatusEx(ex);
  Status = TMemoryStatus();
  Status.dwLength = 32;
  Status.dwMemoryLoad = ex.dwMemoryLoad;
  Status.dwTotalPhys = ex.ullTotalPhys;
  Status.dwAvailPhys = ex.ullAvailPhys;
  Status.dwTotalPageFile = ex.ullTotalPageFile;
  Status.dwAvailPageFile = ex.ullAvailPageFile;
  Status.dwTotalVirtual = ex.ullTotalVirtual;
  Status.dwAvailVirtual = ex.ullAvailVirtual;
}
