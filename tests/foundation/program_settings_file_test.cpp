// Where the program finds its settings file, and the maker folder read once at start.
#include "foundation/pendrix_ini.h"
#include "foundation/program_files.h"
#include "platform/file_name_fit.h"
#include "tests/support/file_name_text.h"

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

// A program whose name takes the file system's whole length still gets a settings file
// name the file system takes: the name gives way to the extension, whole characters only.
TEST(ProgramFiles, ChangeFileExtKeepsTheNameWithinTheLimit)
{
  for (const std::string Character : {"\xC3\x9C", "\xE2\x82\xAC"})
  {
    const std::string Name = NameOfBytes(Character, FileNameMaxBytes);
    const std::string Changed = ChangeFileExt("/opt/b.in/" + Name, ".ini");
    ASSERT_EQ(Changed.rfind("/opt/b.in/", 0), 0u);
    const std::string NewName = Changed.substr(10);
    EXPECT_LE(NewName.size(), FileNameMaxBytes);
    EXPECT_TRUE(ValidUtf8(NewName));
    EXPECT_EQ(NewName.substr(NewName.size() - 4), ".ini");
    EXPECT_EQ(Name.compare(0, NewName.size() - 4, NewName, 0, NewName.size() - 4), 0);
  }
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
