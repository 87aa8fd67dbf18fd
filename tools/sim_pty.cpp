/*
 * Creates the pseudo-terminal pairs that serve as the simulator's serial lines, reads back the
 * rate and stop bits a program set on the slave, and keeps the comN links of the port folder. A
 * line is made with OpenSimPty, linked with LinkSimPort to the slave path that call returned,
 * polled with ReadSimPtyLine while in use, and unlinked with UnlinkSimPort. An existing link is
 * replaced only when it is a symlink into /dev/pts/, and removed only while it still points to the
 * given target.
 */
#include "tools/sim_pty.h"

#include "platform/port_map.h"

// The kernel's own termios2 carries the rate as a number, whatever way it was set.
#include <asm/termbits.h>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// Maps a termios speed constant to its rate in bits per second; a code missing from the table
// gives -1.
int RateOfCode(unsigned Code)
{
  struct
  {
    unsigned Code;
    int Rate;
  } static const Table[] = {{B0, 0},         {B50, 50},         {B75, 75},         {B110, 110},
                            {B134, 134},     {B150, 150},       {B200, 200},       {B300, 300},
                            {B600, 600},     {B1200, 1200},     {B1800, 1800},     {B2400, 2400},
                            {B4800, 4800},   {B9600, 9600},     {B19200, 19200},   {B38400, 38400},
                            {B57600, 57600}, {B115200, 115200}, {B230400, 230400}, {B460800, 460800},
                            {B921600, 921600}};
  for (const auto& E : Table)
    if (E.Code == Code)
      return E.Rate;
  return -1;
}
} // namespace

bool OpenSimPty(int& MasterFd, std::string& SlavePath, std::string& Error)
{
  // O_NOCTTY keeps the pseudo-terminal from becoming the simulator's controlling terminal;
  // O_NONBLOCK lets the poll loop read and write without ever blocking.
  MasterFd = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (MasterFd < 0)
  {
    Error = std::string("Pseudo-Terminal kann nicht angelegt werden: ") + std::strerror(errno);
    return false;
  }
  char Name[256];
  // The program can open the slave only after grantpt and unlockpt; the || chain stops at the
  // first failing call, so errno belongs to that call.
  if (grantpt(MasterFd) != 0 || unlockpt(MasterFd) != 0 || ptsname_r(MasterFd, Name, sizeof(Name)) != 0)
  {
    Error = std::string("Pseudo-Terminal kann nicht freigegeben werden: ") + std::strerror(errno);
    close(MasterFd);
    MasterFd = -1;
    return false;
  }
  fcntl(MasterFd, F_SETFD, FD_CLOEXEC);
  SlavePath = Name;
  // Raw from the start, so nothing the unit sends is echoed or changed before the program
  // sets its own settings.
  struct termios2 T;
  // If the settings cannot be read, the pair is still returned with the kernel's default settings.
  if (ioctl(MasterFd, TCGETS2, &T) == 0)
  {
    T.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
    T.c_oflag &= ~OPOST;
    T.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    ioctl(MasterFd, TCSETS2, &T);
  }
  return true;
}

bool ReadSimPtyLine(int MasterFd, int& Baud, int& StopBits)
{
  struct termios2 T;
  if (ioctl(MasterFd, TCGETS2, &T) != 0)
    return false;
  const unsigned Code = T.c_cflag & CBAUD;
  // A rate set through a standard constant such as B9600 is looked up in the table (9600), a rate
  // set through BOTHER is read from c_ospeed, and B0, which the simulator treats as a dropped DTR,
  // gives 0.
  Baud = Code == BOTHER ? static_cast<int>(T.c_ospeed) : RateOfCode(Code);
  StopBits = (T.c_cflag & CSTOPB) ? 2 : 1;
  return true;
}

std::string SimPortDir(const std::string& Given)
{
  if (!Given.empty())
    return Given;
  // The folder the program reads its port map from.
  const std::string Dir = DefaultPortMapSource().PortDir;
  return Dir.empty() ? "/tmp/.config/pendrix/ports" : Dir;
}

std::string LinkSimPort(const std::string& Folder, int Com, const std::string& Target, std::string& Error)
{
  // The number is checked before anything touches the file system.
  if (Com < 1 || Com > 257)
  {
    Error = "Schnittstellennummer " + std::to_string(Com) + " liegt nicht zwischen 1 und 257.";
    return {};
  }
  std::error_code Ec;
  // An existing folder is no error here, so only a real failure stops the link.
  std::filesystem::create_directories(Folder, Ec);
  if (Ec)
  {
    Error = "Schnittstellenordner " + Folder + " kann nicht angelegt werden.";
    return {};
  }
  const std::string Link = Folder + "/com" + std::to_string(Com);
  struct stat St;
  // lstat examines the link itself, so a link whose target is gone is still found and can be
  // replaced.
  if (lstat(Link.c_str(), &St) == 0)
  {
    if (!S_ISLNK(St.st_mode))
    {
      Error = Link + " ist keine Verknüpfung und wird nicht ersetzt.";
      return {};
    }
    // A link to a pseudo-terminal is one a simulator left (or renews after a dropped line);
    // a link to a real port is the user's own and stays.
    char Old[512];
    // readlink does not terminate the text, so its length N builds the string; a failed read gives
    // an empty target, which fails the prefix test below.
    const ssize_t N = readlink(Link.c_str(), Old, sizeof(Old) - 1);
    const std::string OldTarget = N > 0 ? std::string(Old, static_cast<size_t>(N)) : std::string();
    // rfind with position 0 is a prefix test: only targets beginning with "/dev/pts/" are
    // replaced.
    if (OldTarget.rfind("/dev/pts/", 0) != 0)
    {
      Error = Link + " zeigt auf " + OldTarget + " und wird nicht ersetzt.";
      return {};
    }
    unlink(Link.c_str());
  }
  if (symlink(Target.c_str(), Link.c_str()) != 0)
  {
    Error = "Verknüpfung " + Link + " kann nicht angelegt werden: " + std::strerror(errno);
    return {};
  }
  return Link;
}

void UnlinkSimPort(const std::string& LinkPath, const std::string& Target)
{
  if (LinkPath.empty())
    return;
  char Buffer[512];
  const ssize_t N = readlink(LinkPath.c_str(), Buffer, sizeof(Buffer) - 1);
  // A link that meanwhile points elsewhere is left in place.
  if (N > 0 && std::string(Buffer, static_cast<size_t>(N)) == Target)
    unlink(LinkPath.c_str());
}
