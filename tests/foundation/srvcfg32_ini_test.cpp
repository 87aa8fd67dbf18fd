// The signature-server settings and the date helpers of the server configuration.
#include "foundation/srvcfg32_ini.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <sys/time.h>

namespace {

TEST(SrvCfg32Ini, DefaultsWithoutAFile)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // A folder without the settings file gives the connection off, the loopback address, port 9995,
  // and -1 as the file date.
  TSrvCfg32Ini Ini(Dir.path().toStdString() + "/");
  EXPECT_FALSE(Ini.GetSignaturVerbindung());
  EXPECT_EQ(Ini.GetSignaturIPAdresse(), "127.0.0.1");
  EXPECT_EQ(Ini.GetSignaturPortID(), 9995);
  EXPECT_EQ(Ini.GetFileDate(), -1);
}

TEST(SrvCfg32Ini, ValuesAndTheFileDateTakenAtCreation)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string File = Dir.path().toStdString() + "/SRVCFG32.INI";
  std::ofstream(File, std::ios::binary)
      << "[signaturserver]\r\nVerbindung=1\r\nIPAdresse=10.1.2.3\r\nPortID=0x2710\r\n";
  // 2024-02-29 12:34:56 UTC as the last-write time.
  const struct timeval Times[2] = {{1709210096, 0}, {1709210096, 0}};
  ASSERT_EQ(::utimes(File.c_str(), Times), 0);
  // The section name is matched in any case, and PortID is read as hex, 0x2710 giving 10000.
  TSrvCfg32Ini Ini(Dir.path().toStdString() + "/");
  EXPECT_TRUE(Ini.GetSignaturVerbindung());
  EXPECT_EQ(Ini.GetSignaturIPAdresse(), "10.1.2.3");
  EXPECT_EQ(Ini.GetSignaturPortID(), 10000);
  // The date is a floating value, so it is compared within a small tolerance.
  EXPECT_NEAR(Ini.GetFileDate(), EncodeDateTime(2024, 2, 29, 12, 34, 56, 0), 1e-8);
  // A later change of the file does not move the date kept.
  const struct timeval Later[2] = {{1709300000, 0}, {1709300000, 0}};
  ASSERT_EQ(::utimes(File.c_str(), Later), 0);
  EXPECT_NEAR(Ini.GetFileDate(), EncodeDateTime(2024, 2, 29, 12, 34, 56, 0), 1e-8);
  // With false the date is the settings file's own, the same as GetFileDateTime gives.
  EXPECT_NEAR(GetCfgFileDateTime(File, false), GetFileDateTime(File), 1e-9);
}

TEST(SrvCfg32Ini, CtrNamesAndDates)
{
  struct
  {
    const char* Name;
    const char* Ctr;
  } Cases[] = {
      {"", ""},
      {"/etc/cfg/", ""},
      {"C:\\cfg\\", ""},
      {"/etc/cfg/SRVCFG32.INI", "/etc/cfg/SRVCFG32.ctr"},
      {"plain", "plain.ctr"},
      {"/a.b/file", "/a.b/file.ctr"},
  };
  // An empty name or a folder ending in '/' or '\' yields no .ctr name. Otherwise the extension is
  // replaced or added, and a dot in a folder name is not taken as one.
  for (const auto& C : Cases)
    EXPECT_EQ(GetCtrFileName(C.Name), C.Ctr) << C.Name;

  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string Ini = Dir.path().toStdString() + "/SRVCFG32.INI";
  std::ofstream(Ini) << "x";
  // With true the date comes from the .ctr file beside it, and is -1 while that file is missing.
  EXPECT_EQ(GetCfgFileDateTime(Ini, true), -1); // no .ctr file
  std::ofstream(Dir.path().toStdString() + "/SRVCFG32.ctr") << "x";
  EXPECT_GT(GetCfgFileDateTime(Ini, true), 0);
  EXPECT_EQ(GetCfgFileDateTime("", false), -1);
  // An empty name or a folder has no .ctr file, so the result is -1 again.
  EXPECT_EQ(GetCfgFileDateTime(Dir.path().toStdString() + "/", true), -1);
}

} // namespace
