/*
 * Gives tests the master end of a pseudo-terminal, whose slave the program opens as its serial
 * port, and a temporary port folder that maps comN links to devices. TPtyPair sets the master raw,
 * writes and reads it against real-time deadlines, and decodes the line settings the program
 * applied to the slave. TTestPortFolder installs a TPortMapScope on its own folder for as long as
 * it lives.
 */
#include "tests/support/pty_pair.h"

#include <asm/termbits.h>
#include <sys/ioctl.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

TPtyPair::TPtyPair()
{
  // Opened nonblocking, so ReadAvailable returns once no bytes wait instead of blocking.
  FMaster = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (FMaster < 0)
    return;
  char Name[128] = {};
  // A failure at any step leaves FMaster at -1: Valid reports false, reads return empty text and
  // Write fails for non-empty data.
  if (::grantpt(FMaster) != 0 || ::unlockpt(FMaster) != 0 || ::ptsname_r(FMaster, Name, sizeof Name) != 0)
  {
    CloseMaster();
    return;
  }
  FSlavePath = Name;
  // The master side passes bytes as they are: no echo, no line editing on the slave until
  // the program sets it raw itself.
  termios2 T{};
  if (::ioctl(FMaster, TCGETS2, &T) == 0)
  {
    T.c_lflag &= ~(ECHO | ICANON | ISIG | IEXTEN);
    T.c_iflag &= ~(ICRNL | IXON);
    T.c_oflag &= ~OPOST;
    ::ioctl(FMaster, TCSETS2, &T);
  }
}

TPtyPair::~TPtyPair()
{
  CloseMaster();
}

void TPtyPair::CloseMaster()
{
  if (FMaster >= 0)
    ::close(FMaster);
  FMaster = -1;
}

bool TPtyPair::Write(const std::string& Data)
{
  size_t Done = 0;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  // A full pty buffer (EAGAIN) is retried every millisecond until three seconds have passed.
  while (FMaster >= 0 && Done < Data.size())
  {
    const ssize_t N = ::write(FMaster, Data.data() + Done, Data.size() - Done);
    if (N > 0)
      Done += size_t(N);
    else if (N < 0 && errno != EAGAIN && errno != EINTR)
      return false;
    else if (std::chrono::steady_clock::now() > Deadline)
      return false;
    else
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Done == Data.size();
}

std::string TPtyPair::ReadAvailable()
{
  std::string Out;
  char Buf[4096];
  while (FMaster >= 0)
  {
    const ssize_t N = ::read(FMaster, Buf, sizeof Buf);
    if (N <= 0)
      break;
    Out.append(Buf, size_t(N));
  }
  return Out;
}

std::string TPtyPair::ReadWhile(const std::function<bool(const std::string&)>& Wanting, int WaitMs)
{
  std::string Out;
  const auto Deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
  // Wanting is checked again after each read so that a satisfied caller does not sleep; when the
  // deadline passes, the result can be shorter than wanted.
  while (Wanting(Out) && std::chrono::steady_clock::now() < Deadline)
  {
    Out += ReadAvailable();
    if (Wanting(Out))
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Out;
}

std::string TPtyPair::ReadCount(size_t Count, int WaitMs)
{
  return ReadWhile([Count](const std::string& Out) { return Out.size() < Count; }, WaitMs);
}

std::string TPtyPair::ReadUntil(const std::string& Needle, int WaitMs)
{
  return ReadWhile([&Needle](const std::string& Out) { return Out.find(Needle) == std::string::npos; }, WaitMs);
}

TPtyPair::TSettings TPtyPair::Settings() const
{
  TSettings S;
  termios2 T{};
  if (FMaster < 0 || ::ioctl(FMaster, TCGETS2, &T) != 0)
    return S;
  S.Baud = T.c_ospeed;
  switch (T.c_cflag & CSIZE)
  {
  case CS5: S.DataBits = 5; break;
  case CS6: S.DataBits = 6; break;
  case CS7: S.DataBits = 7; break;
  default: S.DataBits = 8; break;
  }
  // With CMSPAR set, the parity bit is fixed: PARODD gives mark ('M'), otherwise space ('S').
  if (!(T.c_cflag & PARENB))
    S.Parity = 'N';
  else if (T.c_cflag & CMSPAR)
    S.Parity = (T.c_cflag & PARODD) ? 'M' : 'S';
  else
    S.Parity = (T.c_cflag & PARODD) ? 'O' : 'E';
  S.StopBits = (T.c_cflag & CSTOPB) ? 2 : 1;
  S.RtsCts = (T.c_cflag & CRTSCTS) != 0;
  return S;
}

TTestPortFolder::TTestPortFolder()
{
  // Only the port folder is created here; the sysfs and device folders do not exist, so the port
  // map finds no detected devices, only these links.
  FSource.PortDir = FDir.path().toStdString() + "/ports";
  FSource.SysfsTtyDir = FDir.path().toStdString() + "/no-sysfs";
  FSource.DevDir = FDir.path().toStdString() + "/no-dev";
  ::mkdir(FSource.PortDir.c_str(), 0700);
  FScope = std::make_unique<TPortMapScope>(FSource);
}

TTestPortFolder::~TTestPortFolder() = default;

bool TTestPortFolder::Link(int N, const std::string& Target)
{
  const std::string Name = FSource.PortDir + "/com" + std::to_string(N);
  ::unlink(Name.c_str());
  return ::symlink(Target.c_str(), Name.c_str()) == 0;
}

std::string TTestPortFolder::Path() const
{
  return FSource.PortDir;
}

void TTestPortFolder::RemoveFromDisk()
{
  FDir.remove();
}
