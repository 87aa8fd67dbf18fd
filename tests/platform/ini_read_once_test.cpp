// One reading of a settings file for a whole operation: the reads inside the scope answer from
// the file as it was when the scope began, a write through the same object is seen at once,
// and after the scope every read goes to the file anew.
#include "platform/ini_file.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace {

class IniReadOnceTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string Path() const { return Dir.path().toStdString() + "/test.ini"; }
  void Put(const std::string& Bytes) const { std::ofstream(Path(), std::ios::binary) << Bytes; }
  std::string Get() const
  {
    std::ifstream In(Path(), std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }

  QTemporaryDir Dir;
};

TEST_F(IniReadOnceTest, ReadsInsideTheScopeSeeOneReadingOfTheFile)
{
  Put("[S]\r\nA=1\r\nB=2\r\n");
  const TIniFile Ini(Path());
  {
    const TIniFile::TReadOnce Once(Ini);
    // Another program rewrites the file meanwhile: the operation goes on with what it read.
    Put("[S]\r\nA=9\r\n[T]\r\nC=3\r\n");
    EXPECT_EQ(Ini.ReadString("S", "A", "-"), "1");
    EXPECT_EQ(Ini.ReadInteger("S", "B", 0), 2);
    EXPECT_EQ(Ini.ReadSections(), (std::vector<std::string>{"S"}));
    EXPECT_EQ(Ini.ReadSectionValues("s"), (std::vector<std::string>{"A=1", "B=2"}));
    EXPECT_FALSE(Ini.SectionExists("T"));
    EXPECT_TRUE(Ini.ValueExists("S", "B"));
  }
  // The next operation reads the file anew.
  EXPECT_EQ(Ini.ReadString("S", "A", "-"), "9");
  EXPECT_FALSE(Ini.ValueExists("S", "B"));
  EXPECT_EQ(Ini.ReadString("T", "C", "-"), "3");
}

TEST_F(IniReadOnceTest, AWriteInsideTheScopeIsReadBack)
{
  Put("[S]\r\nA=1\r\n");
  TIniFile Ini(Path());
  const TIniFile::TReadOnce Once(Ini);
  ASSERT_TRUE(Ini.WriteString("S", "A", "2"));
  ASSERT_TRUE(Ini.WriteString("New", "K", "v"));
  EXPECT_EQ(Ini.ReadString("S", "A", "-"), "2");
  EXPECT_EQ(Ini.ReadSectionValues("new"), (std::vector<std::string>{"K=v"}));
  EXPECT_EQ(Get(), "[S]\r\nA=2\r\n\r\n[New]\r\nK=v\r\n") << "the write reached the file";
}

TEST_F(IniReadOnceTest, ScopesNestAndAMissingFileGivesDefaults)
{
  const TIniFile Ini(Path());
  {
    const TIniFile::TReadOnce Outer(Ini);
    {
      const TIniFile::TReadOnce Inner(Ini);
      Put("[S]\r\nA=1\r\n");
      EXPECT_EQ(Ini.ReadString("S", "A", "fehlt"), "fehlt");
    }
    // The outer scope still holds the reading taken when it began: no file then.
    EXPECT_EQ(Ini.ReadString("S", "A", "fehlt"), "fehlt");
    EXPECT_TRUE(Ini.ReadSections().empty());
  }
  EXPECT_EQ(Ini.ReadString("S", "A", "fehlt"), "1");
}

// A long section read in one pass still gives each key the value of its first line, names
// compared without regard to case (Latin-1 letters included).
TEST_F(IniReadOnceTest, SectionValuesOfRepeatedNamesShowTheFirstValue)
{
  std::string Text = "[S]\r\n";
  for (int N = 1; N <= 3000; ++N)
    Text += "Dev" + std::to_string(N) + "=v" + std::to_string(N) + "\r\n";
  Text += "DEV2=spaet\r\n\xDC" "ber=1\r\n\xFC" "BER=2\r\n";
  Put(Text);
  const std::vector<std::string> Values = TIniFile(Path()).ReadSectionValues("S");
  ASSERT_EQ(Values.size(), 3003u);
  EXPECT_EQ(Values[1], "Dev2=v2");
  EXPECT_EQ(Values[2999], "Dev3000=v3000");
  EXPECT_EQ(Values[3000], "DEV2=v2");
  EXPECT_EQ(Values[3001], "\xDC" "ber=1");
  EXPECT_EQ(Values[3002], "\xFC" "BER=1");
}

} // namespace
