// Names the program makes fit the file system's length and are never cut inside a UTF-8
// character: names of two-, three- and four-byte characters right at the limit, the
// temporary name beside such a file, and the file itself written and replaced for real
// (new or already there, with no temporary file left behind).
#include "platform/file_name_fit.h"
#include "platform/replace_file.h"
#include "tests/support/file_name_text.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace
{
std::string Content(const std::string& AFile)
{
  std::ifstream In(AFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

struct TCharacterCase
{
  const char* Name;
  std::string Character;
};

const TCharacterCase CharacterCases[] = {
    {"TwoByteCharacters", "\xC3\x9C"},            // Ü
    {"ThreeByteCharacters", "\xE2\x82\xAC"},      // €
    {"FourByteCharacters", "\xF0\x9F\x93\x9F"},   // a pager, outside the 16-bit plane
};

void PrintTo(const TCharacterCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class NameAtTheLimitTest : public ::testing::TestWithParam<TCharacterCase>
{
};

// Every cut ends between two characters, so what is kept reads as whole characters.
TEST_P(NameAtTheLimitTest, CutsKeepWholeCharacters)
{
  const std::string& C = GetParam().Character;
  std::string Text;
  for (int I = 0; I < 40; ++I)
    Text += C;
  for (size_t Max = 0; Max <= Text.size() + 1; ++Max)
  {
    const std::string Kept = Utf8Beginning(Text, Max);
    EXPECT_TRUE(ValidUtf8(Kept)) << Max;
    EXPECT_EQ(Kept.size(), std::min(Text.size(), Max / C.size() * C.size())) << Max;
    EXPECT_EQ(Text.compare(0, Kept.size(), Kept), 0);
  }
}

TEST_P(NameAtTheLimitTest, TemporaryNameFitsAndKeepsWholeCharacters)
{
  for (size_t Bytes : {FileNameMaxBytes, FileNameMaxBytes - 1, FileNameMaxBytes - 8})
  {
    const std::string Name = NameOfBytes(GetParam().Character, Bytes);
    const std::string Temp = TemporaryNameFor(Name);
    EXPECT_LE(Temp.size(), FileNameMaxBytes) << Bytes;
    EXPECT_TRUE(ValidUtf8(Temp)) << Bytes;
    ASSERT_EQ(Temp.substr(Temp.size() - 7), ".XXXXXX");
    EXPECT_EQ(Name.compare(0, Temp.size() - 8, Temp, 1, Temp.size() - 8), 0) << "the name's beginning";
    EXPECT_GT(Temp.size() + GetParam().Character.size(), FileNameMaxBytes) << "cut only as far as needed";
  }
}

TEST_P(NameAtTheLimitTest, FileOfTheLongestNameIsWrittenNewAndReplaced)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string Name = NameOfBytes(GetParam().Character, FileNameMaxBytes);
  ASSERT_EQ(Name.size(), FileNameMaxBytes);
  const std::string File = Dir.path().toStdString() + "/" + Name;

  ASSERT_TRUE(ReplaceFile(File, "neu"));
  EXPECT_EQ(Content(File), "neu");
  ASSERT_TRUE(ReplaceFile(File, "ersetzt"));
  EXPECT_EQ(Content(File), "ersetzt");
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

INSTANTIATE_TEST_SUITE_P(Characters, NameAtTheLimitTest, ::testing::ValuesIn(CharacterCases),
                         [](const ::testing::TestParamInfo<TCharacterCase>& AInfo)
                         { return std::string(AInfo.param.Name); });

TEST(FittedNameTest, CutsTheListedPartsInTurnAndKeepsTheOthersWhole)
{
  const std::string Ue = "\xC3\x9C";
  std::string Long;
  for (int I = 0; I < 200; ++I)
    Long += Ue;
  // The first listed part goes as far as it must; the second only when the first is gone.
  const std::string A = FittedName({"NG_", Long, "_4711", ".par"}, {1, 2});
  EXPECT_EQ(A.size(), FileNameMaxBytes - 1) << "no half character to fill the last byte";
  EXPECT_EQ(A.substr(0, 5), "NG_" + Ue);
  EXPECT_EQ(A.substr(A.size() - 9), "_4711.par");
  EXPECT_TRUE(ValidUtf8(A));

  const std::string B = FittedName({"NG_", Long, "_" + Long, ".par"}, {1, 2});
  EXPECT_EQ(B.substr(0, 4), "NG__") << "the first part is gone before the second gives way";
  EXPECT_LE(B.size(), FileNameMaxBytes);
  EXPECT_TRUE(ValidUtf8(B));

  // A name that fits stays as it is, also with parts that are no UTF-8.
  EXPECT_EQ(FittedName({"Alt", "\xFC", ".log"}, {0}), "Alt\xFC.log");
  // A byte that begins no whole character counts as one of its own.
  EXPECT_EQ(Utf8Beginning(std::string("ab\xC3") + "x", 3), "ab\xC3");
  EXPECT_EQ(Utf8Beginning("ab\xC3\x9C", 3), "ab");
  // A lead byte before another lead byte is such a byte; the second begins the character.
  EXPECT_EQ(Utf8Beginning("ab\xC3\xC3\x9C", 3), "ab\xC3");
  EXPECT_EQ(Utf8Beginning("ab\xC3\xC3\x9C", 4), "ab\xC3");
}
} // namespace
