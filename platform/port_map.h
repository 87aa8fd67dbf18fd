#pragma once
// Which device file stands behind COM1 .. COM257. The user names ports in a folder of
// symbolic links "com1", "com2", ... (like a dosdevices folder); serial devices the kernel
// knows (ttyS*, ttyUSB*, ttyACM*, any tty with a driver) fill the numbers no link claims,
// in name order. Whether a port exists is decided from the file system alone, never by
// opening it: a port in use by someone else still exists.

#include <array>
#include <string>

constexpr int MaxComPorts = 257;

struct TPortMapSource
{
  std::string PortDir;     // folder of comN links
  std::string SysfsTtyDir; // the kernel's list of ttys (/sys/class/tty)
  std::string DevDir;      // where their device files are (/dev)
};

// The links folder from $PENDRIX_PORT_DIR, else $HOME/.config/pendrix/ports; the system's
// sysfs and /dev.
TPortMapSource DefaultPortMapSource();
// The source in force: the default unless a test installed another.
TPortMapSource PortMapSource();
// Installs a copy of Source; nullptr goes back to the default.
void SetPortMapSource(const TPortMapSource* Source);

class TPortMapScope
{
public:
  explicit TPortMapScope(const TPortMapSource& S) { SetPortMapSource(&S); }
  ~TPortMapScope() { SetPortMapSource(nullptr); }
  TPortMapScope(const TPortMapScope&) = delete;
  TPortMapScope& operator=(const TPortMapScope&) = delete;
};

// Device path of every port, entry n-1 for COMn; empty where no link or device claims it.
using TPortPaths = std::array<std::string, MaxComPorts>;
TPortPaths ReadPortMap(const TPortMapSource& Source);
TPortPaths ReadPortMap();

// True when the number lies in 1..257 and its path leads to a character device.
bool ComPortExists(const TPortPaths& Map, int N);
// The device path of COMn from a fresh look at the source in force; empty when none.
std::string ComPortDevice(int N);
