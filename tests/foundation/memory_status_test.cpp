/*
 * Checks GetMemoryStatusEx and the older GlobalMemoryStatus on the running machine, where only
 * bounds between the figures can be asserted. It also checks ParseMemoryStatus on fixed
 * meminfo-style and process-status texts, whose results are worked out by hand.
 */
#include "platform/memory_status.h"

#include <gtest/gtest.h>

TEST(MemoryStatus, ReadsTheFiguresOfThisMachine)
{
  TMemoryStatusEx s;
  // Set out of range so that the check below shows the call overwrites the load.
  s.dwMemoryLoad = 999;
  ASSERT_TRUE(GetMemoryStatusEx(s));
  EXPECT_EQ(s.dwLength, 64u);
  EXPECT_GT(s.ullTotalPhys, 0u);
  EXPECT_LE(s.ullAvailPhys, s.ullTotalPhys);
  EXPECT_LE(s.dwMemoryLoad, 100u);
  EXPECT_GE(s.ullTotalPageFile, s.ullTotalPhys);
  EXPECT_LE(s.ullAvailPageFile, s.ullTotalPageFile);
  EXPECT_GT(s.ullTotalVirtual, 0u);
  EXPECT_LT(s.ullAvailVirtual, s.ullTotalVirtual); // this process uses some of it
  EXPECT_EQ(s.ullAvailExtendedVirtual, 0u);

  TMemoryStatus old;
  GlobalMemoryStatus(old);
  EXPECT_GT(old.dwTotalPhys, 0u);
}

TEST(MemoryStatus, ParsesProcTexts)
{
  const std::string memInfo = "MemTotal:        8000000 kB\n"
                              "MemFree:          100000 kB\n"
                              "MemAvailable:    2000000 kB\n"
                              "SwapTotal:       1000000 kB\n"
                              "SwapFree:         500000 kB\n";
  const std::string self = "Name:\ttest\nVmPeak:\t  900 kB\nVmSize:\t     1000 kB\n";
  TMemoryStatusEx s;
  // Worked figures: load is used over total, (8000000-2000000)/8000000 = 75 %; the page file adds
  // swap, 8000000+1000000 kB total and 2000000+500000 kB free; free virtual is the given total
  // less VmSize, 1000 kB.
  ASSERT_TRUE(ParseMemoryStatus(memInfo, self, 1048576000, s));
  EXPECT_EQ(s.ullTotalPhys, 8000000ull * 1024);
  EXPECT_EQ(s.ullAvailPhys, 2000000ull * 1024);
  EXPECT_EQ(s.dwMemoryLoad, 75u);
  EXPECT_EQ(s.ullTotalPageFile, 9000000ull * 1024);
  EXPECT_EQ(s.ullAvailPageFile, 2500000ull * 1024);
  EXPECT_EQ(s.ullTotalVirtual, 1048576000u);
  EXPECT_EQ(s.ullAvailVirtual, 1048576000u - 1000u * 1024);

  // An older kernel without MemAvailable: free memory stands in.
  TMemoryStatusEx o;
  ASSERT_TRUE(ParseMemoryStatus("MemTotal: 1000 kB\nMemFree: 250 kB\n", "", 0, o));
  EXPECT_EQ(o.ullAvailPhys, 250u * 1024);
  EXPECT_EQ(o.dwMemoryLoad, 75u);
  EXPECT_EQ(o.ullAvailVirtual, 0u);

  TMemoryStatusEx bad;
  // Refused: no text, a total of zero, or a total that is not a number.
  EXPECT_FALSE(ParseMemoryStatus("", "", 0, bad));
  EXPECT_FALSE(ParseMemoryStatus("MemTotal: 0 kB\n", "", 0, bad));
  EXPECT_FALSE(ParseMemoryStatus("MemTotal: x kB\n", "", 0, bad));
}
