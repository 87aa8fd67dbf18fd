// The port map: links claim numbers, detected devices fill the gaps, existence without
// opening, numbers outside 1..257 never reach a table.
#include "platform/port_map.h"
#include "tests/support/pty_pair.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Each test gets its own port folder, sysfs tty folder and fake /dev under a fresh temporary root,
// so ReadPortMap sees only what that test builds.
class PortMapTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    Source.PortDir = Root() + "/ports";
    Source.SysfsTtyDir = Root() + "/sys";
    Source.DevDir = Root() + "/dev";
    for (const std::string& D : {Source.PortDir, Source.SysfsTtyDir, Source.DevDir})
      ASSERT_EQ(::mkdir(D.c_str(), 0700), 0);
  }
  std::string Root() const { return Dir.path().toStdString(); }
  void Link(const std::string& Name, const std::string& Target)
  {
    ASSERT_EQ(::symlink(Target.c_str(), (Source.PortDir + "/" + Name).c_str()), 0);
  }
  // A sysfs entry with a driver (or without), optionally with a port type, and its device
  // file in the fake /dev (a link to a real character device).
  void Tty(const std::string& Name, bool WithDriver, int Type = -1, const std::string& Device = "/dev/null")
  {
    const std::string E = Source.SysfsTtyDir + "/" + Name;
    ASSERT_EQ(::mkdir(E.c_str(), 0700), 0);
    if (WithDriver)
    {
      ASSERT_EQ(::mkdir((E + "/device").c_str(), 0700), 0);
      ASSERT_EQ(::mkdir((E + "/device/driver").c_str(), 0700), 0);
    }
    // No type file is written when Type is negative; the test with 0 treats it as a UART slot with
    // no hardware behind it.
    if (Type >= 0)
      std::ofstream(E + "/type") << Type << "\n";
    // Every fake device links to a real character device, so the existence check on the mapped
    // path can succeed.
    ASSERT_EQ(::symlink(Device.c_str(), (Source.DevDir + "/" + Name).c_str()), 0);
  }

  QTemporaryDir Dir;
  TPortMapSource Source;
};

TEST_F(PortMapTest, LinksClaimTheirNumbersAndDetectedDevicesFillTheGapsInNameOrder)
{
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  Link("com1", Pty.SlavePath());
  Link("COM3", "/dev/null");
  Link("com4", Root() + "/dev/ttyS0"); // a device that is also detected: listed once
  Tty("ttyS10", true, -1, "/dev/random");
  Tty("ttyS2", true, -1, "/dev/full");
  Tty("ttyS0", true, -1, "/dev/zero");
  Tty("ttyUSB0", true, -1, "/dev/urandom");
  Tty("ttyS3", true, 0);  // a UART slot without hardware
  Tty("tty5", false);     // no driver: a virtual console, no port

  // Links claim 1, 3 and 4. ttyS0 is skipped because com4 already points at it, and ttyS3 and tty5
  // are left out. Gaps 2, 5 and 6 then go to ttyS2, ttyS10 and ttyUSB0 in that order, so names are
  // sorted by their number (2 before 10), not as plain strings.
  const TPortPaths Map = ReadPortMap(Source);
  EXPECT_EQ(Map[0], Source.PortDir + "/com1");
  EXPECT_EQ(Map[1], Source.DevDir + "/ttyS2");
  EXPECT_EQ(Map[2], Source.PortDir + "/COM3");
  EXPECT_EQ(Map[3], Source.PortDir + "/com4");
  EXPECT_EQ(Map[4], Source.DevDir + "/ttyS10");
  EXPECT_EQ(Map[5], Source.DevDir + "/ttyUSB0");
  for (int N = 7; N <= MaxComPorts; ++N)
    EXPECT_TRUE(Map[N - 1].empty()) << N;
  for (int N = 1; N <= 6; ++N)
    EXPECT_TRUE(ComPortExists(Map, N)) << N;
}

TEST_F(PortMapTest, DanglingLinkClaimsItsNumberButThePortDoesNotExist)
{
  // A link whose target is missing still takes number 1, so the detected ttyUSB0 moves to 2.
  Link("com1", Root() + "/gone");
  Tty("ttyUSB0", true);
  const TPortPaths Map = ReadPortMap(Source);
  EXPECT_FALSE(ComPortExists(Map, 1));
  EXPECT_EQ(Map[1], Source.DevDir + "/ttyUSB0");
  EXPECT_TRUE(ComPortExists(Map, 2));
}

TEST_F(PortMapTest, ExistenceNeedsACharacterDeviceAndIsDecidedWithoutOpening)
{
  // A regular file behind a link does not count as a port. Only a character device makes the
  // number exist.
  std::ofstream(Root() + "/plain") << "x";
  Link("com2", Root() + "/plain");
  // A port held exclusively by someone else still exists.
  TPtyPair Pty;
  ASSERT_TRUE(Pty.Valid());
  Link("com3", Pty.SlavePath());
  const TPortPaths Map = ReadPortMap(Source);
  EXPECT_FALSE(ComPortExists(Map, 2));
  EXPECT_TRUE(ComPortExists(Map, 3));
}

TEST_F(PortMapTest, NamesOutsideTheRangeOrOddlyWrittenAreIgnored)
{
  // Numbers out of range, leading zeros, non-digits, a missing number, overflow-sized numbers and
  // other prefixes all leave the map empty. com257, the top of the range, is accepted.
  for (const char* Name : {"com0", "com258", "com03", "comX", "com", "com1000000", "tty1", "com-1"})
    Link(Name, "/dev/null");
  const TPortPaths Map = ReadPortMap(Source);
  for (int N = 1; N <= MaxComPorts; ++N)
    EXPECT_TRUE(Map[N - 1].empty()) << N;
  Link("com257", "/dev/null");
  EXPECT_TRUE(ComPortExists(ReadPortMap(Source), 257));
}

TEST_F(PortMapTest, NumbersOutsideTheRangeNeverExist)
{
  Link("com1", "/dev/null");
  const TPortPaths Map = ReadPortMap(Source);
  // Covers both ends of int, with the minimum written so that it needs no overflowing literal.
  for (int N : {0, -1, 258, 100000, -2147483647 - 1, 2147483647})
    EXPECT_FALSE(ComPortExists(Map, N)) << N;
  // While the scope lives, ComPortDevice looks numbers up from this Source. It gives an empty
  // string outside 1..257.
  TPortMapScope Scope(Source);
  EXPECT_EQ(ComPortDevice(1), Source.PortDir + "/com1");
  EXPECT_EQ(ComPortDevice(0), "");
  EXPECT_EQ(ComPortDevice(258), "");
}

TEST_F(PortMapTest, MissingFoldersGiveAnEmptyMap)
{
  // All three folders missing gives no entries at all, not an error.
  TPortMapSource Missing{Root() + "/a", Root() + "/b", Root() + "/c"};
  const TPortPaths Map = ReadPortMap(Missing);
  for (int N = 1; N <= MaxComPorts; ++N)
    EXPECT_FALSE(ComPortExists(Map, N));
}

TEST_F(PortMapTest, MoreDevicesThanNumbersStopAt257)
{
  // Only 257 numbers exist, so ttyUSB257 to ttyUSB259 get none. Index 256 holds ttyUSB256 because
  // of the numeric name order.
  for (int I = 0; I < 260; ++I)
    Tty("ttyUSB" + std::to_string(I), true);
  const TPortPaths Map = ReadPortMap(Source);
  EXPECT_EQ(Map[0], Source.DevDir + "/ttyUSB0");
  EXPECT_EQ(Map[256], Source.DevDir + "/ttyUSB256");
}

TEST(PortMapDefault, FolderComesFromTheEnvironmentElseTheUsersConfig)
{
  const char* OldHome = std::getenv("HOME");
  const std::string SavedHome = OldHome ? OldHome : "";
  ::setenv("PENDRIX_PORT_DIR", "/tmp/some-ports", 1);
  // The environment variable wins over HOME. Without it, the folder is built from HOME, and the
  // sysfs folder is the fixed system path.
  EXPECT_EQ(DefaultPortMapSource().PortDir, "/tmp/some-ports");
  ::unsetenv("PENDRIX_PORT_DIR");
  ::setenv("HOME", "/home/tech", 1);
  EXPECT_EQ(DefaultPortMapSource().PortDir, "/home/tech/.config/pendrix/ports");
  EXPECT_EQ(DefaultPortMapSource().SysfsTtyDir, "/sys/class/tty");
  ::setenv("HOME", SavedHome.c_str(), 1);
}

} // namespace
