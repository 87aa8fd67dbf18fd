// Where the program finds its settings file, and the maker folder read once at start.
#include "foundation/pendrix_ini.h"
#include "foundation/program_files.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(ProgramFiles, SettingsFileLiesBesideTheExecutable)
{
  const std::string Exe = ProgramFilePath();
  ASSERT_FALSE(Exe.empty());
  EXPECT_EQ(Exe.front(), '/');
  EXPECT_TRUE(std::filesystem::exists(Exe));
  const std::string Dir = ProgramDir();
  ASSERT_EQ(Dir.back(), '/');
  EXPECT_EQ(Exe.substr(0, Dir.size()), Dir);
  EXPECT_EQ(std::filesystem::path(Exe).parent_path(),
            std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()));
  EXPECT_EQ(ProgramIniFileName(), Exe + ".ini"); // the test program's name has no extension
  EXPECT_EQ(TPendrixIni().FileName(), ProgramIniFileName());
}

TEST(ProgramFiles, ChangeFileExt)
{
  struct
  {
    const char* Name;
    const char* Result;
  } Cases[] = {
      {"/opt/bin/pendrix", "/opt/bin/pendrix.ini"},
      {"/opt/bin/pendrix.exe", "/opt/bin/pendrix.ini"},
      {"/opt/b.in/pendrix", "/opt/b.in/pendrix.ini"},
      {"a.b.c", "a.b.ini"},
      {"", ".ini"},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(ChangeFileExt(C.Name, ".ini"), C.Result) << C.Name;
}

TEST(TarnikIniDir, ExpandedAgainstTheProgramFolder)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string Root = Dir.path().toStdString();
  const std::string Program = Root + "/opt/pendrix/bin/";
  const std::string Ini = Root + "/pendrix.ini";
  const std::string CwdBefore = std::filesystem::current_path().string();
  struct
  {
    const char* Content; // nullptr: no file
    std::string Expected;
  } Cases[] = {
      {nullptr, Root + "/opt/pendrix/"}, // default "..\"
      {"[Tarnik]\r\nTarnikIni=..\\..\\tarnik\\\r\n", Root + "/opt/tarnik/"},
      {"[tarnik]\r\ntarnikini=sub\\dir\r\n", Program + "sub/dir/"},
      {"[Tarnik]\r\nTarnikIni=/srv/tarnik\r\n", "/srv/tarnik/"},
      {"[Tarnik]\r\nTarnikIni=\r\n", Root + "/opt/pendrix/bin/"},
      // The settings file is Latin-1 text; the folder's name is the file system's.
      {"[Tarnik]\r\nTarnikIni=..\\M\xFCller\\\r\n", Root + "/opt/pendrix/M\xC3\xBCller/"},
  };
  for (const auto& C : Cases) {
    std::filesystem::remove(Ini);
    if (C.Content != nullptr)
      std::ofstream(Ini, std::ios::binary) << C.Content;
    InitTarnikIniDir(Ini, Program);
    EXPECT_EQ(TarnikIniDir(), C.Expected) << (C.Content ? C.Content : "(no file)");
  }
  EXPECT_EQ(std::filesystem::current_path().string(), CwdBefore);
}

} // namespace
