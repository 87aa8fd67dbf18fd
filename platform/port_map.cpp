/*
 * Builds the table from COM numbers to device paths. ReadPortMap first takes the comN links in the
 * links folder and records the real devices they resolve to. It then gives the remaining numbers,
 * lowest first, to detected ttys in name order, skipping any device a link already reaches. The
 * source comes from the environment unless SetPortMapSource has stored a copy. ComPortDevice reads
 * the whole map again on each call, so a change on disk shows at the next query.
 */
#include "platform/port_map.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <system_error>
#include <sys/stat.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Set only by SetPortMapSource; while it is empty, PortMapSource builds the default again on each
// call.
std::optional<TPortMapSource> Installed;

// "com3", "COM3" -> 3; anything else (no digits, other text, out of range) -> 0.
int LinkNumber(const std::string& Name)
{
  // "com" plus one to three digits, so N cannot overflow.
  if (Name.size() < 4 || Name.size() > 6)
    return 0;
  // A leading zero is refused, so "com03" can never stand beside "com3" for the same number.
  if (std::tolower(static_cast<unsigned char>(Name[0])) != 'c' ||
      std::tolower(static_cast<unsigned char>(Name[1])) != 'o' ||
      std::tolower(static_cast<unsigned char>(Name[2])) != 'm' || Name[3] == '0')
    return 0;
  int N = 0;
  for (size_t I = 3; I < Name.size(); ++I)
  {
    if (!std::isdigit(static_cast<unsigned char>(Name[I])))
      return 0;
    N = N * 10 + (Name[I] - '0');
  }
  // "com258" parses to 258, past MaxComPorts, and gives 0.
  return N >= 1 && N <= MaxComPorts ? N : 0;
}

std::string Canonical(const std::string& Path)
{
  std::error_code Ec;
  const fs::path P = fs::canonical(Path, Ec);
  return Ec ? std::string() : P.string();
}

// Kernel tty names ordered as a person counts them: ttyS2 before ttyS10.
bool TtyNameLess(const std::string& A, const std::string& B)
{
  auto Split = [](const std::string& S) {
    size_t I = S.size();
    while (I > 0 && std::isdigit(static_cast<unsigned char>(S[I - 1])))
      --I;
    const std::string Digits = S.substr(I);
    // A name without trailing digits gets -1, so "tty" sorts before "tty0". The prefix compares
    // first, so every ttyACM name sorts before every ttyS name.
    return std::make_pair(S.substr(0, I), Digits.empty() ? -1L : std::strtol(Digits.c_str(), nullptr, 10));
  };
  return Split(A) < Split(B);
}

// A serial8250 slot without hardware reports port type 0; it is no port.
bool PlaceholderUart(const fs::path& Entry)
{
  std::ifstream Type(Entry / "type");
  int Value = -1;
  // A missing or unreadable type file gives False, so that entry still counts as a port.
  return Type && (Type >> Value) && Value == 0;
}

std::vector<std::string> DetectedDevices(const TPortMapSource& Source)
{
  std::vector<std::string> Names;
  std::error_code Ec;
  if (Source.SysfsTtyDir.empty())
    return Names;
  // If the folder cannot be read, or an error occurs partway, the scan ends with what it has found
  // so far.
  for (fs::directory_iterator It(Source.SysfsTtyDir, Ec), End; !Ec && It != End; It.increment(Ec))
  {
    const fs::path Entry = It->path();
    std::error_code E2;
    // Entries without a driver link, or whose check fails, are skipped.
    if (!fs::exists(Entry / "device" / "driver", E2) || PlaceholderUart(Entry))
      continue;
    Names.push_back(Entry.filename().string());
  }
  std::sort(Names.begin(), Names.end(), TtyNameLess);
  return Names;
}

} // namespace

TPortMapSource DefaultPortMapSource()
{
  TPortMapSource S;
  if (const char* Dir = std::getenv("PENDRIX_PORT_DIR"); Dir && *Dir)
    S.PortDir = Dir;
  else if (const char* Home = std::getenv("HOME"); Home && *Home)
    S.PortDir = std::string(Home) + "/.config/pendrix/ports";
  S.SysfsTtyDir = "/sys/class/tty";
  S.DevDir = "/dev";
  return S;
}

TPortMapSource PortMapSource()
{
  return Installed ? *Installed : DefaultPortMapSource();
}

void SetPortMapSource(const TPortMapSource* Source)
{
  if (Source)
    Installed = *Source;
  else
    Installed.reset();
}

TPortPaths ReadPortMap(const TPortMapSource& Source)
{
  TPortPaths Map;
  std::set<std::string> Claimed; // devices some link already leads to
  std::error_code Ec;
  if (!Source.PortDir.empty())
  {
    std::vector<std::pair<std::string, int>> Links;
    for (fs::directory_iterator It(Source.PortDir, Ec), End; !Ec && It != End; It.increment(Ec))
    {
      const std::string Name = It->path().filename().string();
      if (const int N = LinkNumber(Name))
        Links.emplace_back(Name, N);
    }
    // "COM3" and "com3" side by side: the first name in byte order wins.
    std::sort(Links.begin(), Links.end());
    for (const auto& [Name, N] : Links)
    {
      // Already filled: an earlier name in byte order with the same number has won.
      if (!Map[N - 1].empty())
        continue;
      Map[N - 1] = (fs::path(Source.PortDir) / Name).string();
      // A dangling link stays in the map but claims no device; ComPortExists then reports it
      // missing.
      if (const std::string Target = Canonical(Map[N - 1]); !Target.empty())
        Claimed.insert(Target);
    }
  }
  int Next = 0;
  for (const std::string& Name : DetectedDevices(Source))
  {
    const std::string Path = (fs::path(Source.DevDir) / Name).string();
    const std::string Target = Canonical(Path);
    // A device whose path cannot be resolved is never treated as claimed.
    if (!Target.empty() && Claimed.count(Target))
      continue;
    // Next only moves forward, so devices take the free numbers in order. With links com1 and com3
    // and unclaimed ttyS0 and ttyS1, COM2 gets ttyS0 and COM4 gets ttyS1.
    while (Next < MaxComPorts && !Map[Next].empty())
      ++Next;
    if (Next >= MaxComPorts)
      break;
    Map[Next] = Path;
  }
  return Map;
}

TPortPaths ReadPortMap()
{
  return ReadPortMap(PortMapSource());
}

bool ComPortExists(const TPortPaths& Map, int N)
{
  if (N < 1 || N > MaxComPorts || Map[N - 1].empty())
    return false;
  struct stat St{};
  // stat follows links, so this tests the final target; a link to a missing or regular file means
  // no port.
  return ::stat(Map[N - 1].c_str(), &St) == 0 && S_ISCHR(St.st_mode);
}

std::string ComPortDevice(int N)
{
  if (N < 1 || N > MaxComPorts)
    return {};
  const TPortPaths Map = ReadPortMap();
  return ComPortExists(Map, N) ? Map[N - 1] : std::string();
}
