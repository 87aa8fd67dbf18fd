// Replacing a whole file through a temporary one: also a file whose name has the longest
// length the file system takes, new or already there, with no temporary file left behind.
#include "platform/replace_file.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>

namespace {

std::string Content(const std::string& AFile)
{
  std::ifstream In(AFile, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(In), std::istreambuf_iterator<char>());
}

TEST(ReplaceFileTest, FileOfTheLongestNameIsWrittenNewAndReplaced)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  // Two-byte characters up to the limit, so no cut may fall inside one of them.
  std::string Name;
  while (Name.size() + 2 <= NAME_MAX)
    Name += "\xC3\x9C";
  Name += std::string(NAME_MAX - Name.size(), 'x');
  const std::string File = Dir.path().toStdString() + "/" + Name;
  ASSERT_EQ(Name.size(), static_cast<size_t>(NAME_MAX));

  ASSERT_TRUE(ReplaceFile(File, "neu"));
  EXPECT_EQ(Content(File), "neu");
  ASSERT_TRUE(ReplaceFile(File, "ersetzt"));
  EXPECT_EQ(Content(File), "ersetzt");
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file left";
}

} // namespace
