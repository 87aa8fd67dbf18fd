/*
 * Tests file helpers on real files in a temporary folder made fresh for each test. The fixture's
 * Path, Contents and Exists read results back without using the helpers under test. The tests
 * cover writing with the replace and CR LF flags, appending, reading and sizing, truncation,
 * unique temporary names and exclusive creation. They also cover refusal of a FIFO and delete,
 * rename and existence. A busy write's retry runs on a virtual clock.
 */
#include "foundation/file_helpers.h"

#include "foundation/file_stream.h"
#include "tests/support/virtual_clock.h"
#include "platform/temp_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

namespace
{
class FileHelpersTest : public ::testing::Test
{
protected:
  // A name with a missing subfolder gives a path no helper can create, which several failure
  // checks rely on.
  std::string Path(const char* Name) const { return Dir.filePath(Name).toStdString(); }
  static std::string Contents(const std::string& Name)
  {
    // Binary mode keeps CR LF and NUL bytes as written; a missing file reads as an empty string.
    std::ifstream in(Name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  static bool Exists(const std::string& Name)
  {
    struct stat st
    {
    };
    return stat(Name.c_str(), &st) == 0;
  }
  // QTemporaryDir deletes the folder and its contents when the fixture goes, so each test starts
  // empty.
  QTemporaryDir Dir;
};
} // namespace

TEST_F(FileHelpersTest, WriteStringToFileAppendsReplacesOrCreates)
{
  const std::string f = Path("w.txt");
  // The third argument replaces the content, and the fourth ends the text with CR LF; both values
  // of the retry flag must behave the same on a free file.
  for (bool retry : {false, true})
  {
    std::remove(f.c_str());
    EXPECT_TRUE(WriteStringToFile("one", f, false, true, retry)); // missing: created
    EXPECT_TRUE(WriteStringToFile("two", f, false, false, retry)); // appends
    EXPECT_EQ(Contents(f), "one\r\ntwo");
    // A NUL and a high byte are written as they are: the string's length counts, not a C-string
    // end.
    EXPECT_TRUE(WriteStringToFile(std::string("\0\xDC", 2), f, true, false, retry)); // replaces
    EXPECT_EQ(Contents(f), std::string("\0\xDC", 2));
    EXPECT_TRUE(WriteStringToFile("", f, true, false, retry));
    EXPECT_EQ(Contents(f), "");
    EXPECT_TRUE(WriteStringToFile("", f, false, true, retry)); // an empty line is CR LF
    EXPECT_EQ(Contents(f), "\r\n");
  }
  std::remove(f.c_str());
  EXPECT_TRUE(WriteStringToFile("x", f, true, false, false)); // missing with Rewrite: created
  EXPECT_EQ(Contents(f), "x");
  // The missing folder is not created, so the write fails.
  EXPECT_FALSE(WriteStringToFile("x", Path("no/such/dir.txt"), false, false, false));
}

TEST_F(FileHelpersTest, WriteStringToFileOnABusyFileFailsWithoutTouchingIt)
{
  const std::string f = Path("busy.txt");
  std::ofstream(f) << "keep";
  // A reading stream holds the file open; writing fails with and without retry and leaves the text
  // unchanged, while another reader still gets it.
  TFileStream holder(f, TFileMode::fmRead);
  TVirtualClock clock(1000);
  TClockScope scope(clock);
  EXPECT_FALSE(WriteStringToFile("x", f, true, false, true));
  EXPECT_FALSE(WriteStringToFile("x", f, false, false, false));
  EXPECT_EQ(Contents(f), "keep");
  EXPECT_EQ(ReadFileToString(f, true), "keep"); // readers share
}

TEST_F(FileHelpersTest, AppendStringToFile)
{
  const std::string f = Path("a.txt");
  // A false third argument only appends to an existing file; true creates or truncates it before
  // writing, even for an empty text.
  EXPECT_TRUE(AppendStringToFile(f, "", false)); // empty S needs no file
  EXPECT_FALSE(Exists(f));
  EXPECT_FALSE(AppendStringToFile(f, "x", false)); // a missing file is not created
  EXPECT_TRUE(AppendStringToFile(f, "", true));
  EXPECT_TRUE(Exists(f));
  EXPECT_EQ(Contents(f), "");
  EXPECT_TRUE(AppendStringToFile(f, "ab", false));
  EXPECT_TRUE(AppendStringToFile(f, "cd", false));
  EXPECT_EQ(Contents(f), "abcd");
  EXPECT_TRUE(AppendStringToFile(f, "new", true));
  EXPECT_EQ(Contents(f), "new");
  EXPECT_FALSE(AppendStringToFile(Path("no/dir/a.txt"), "", true));
}

TEST_F(FileHelpersTest, ReadFileToStringAndSize)
{
  const std::string f = Path("r.bin");
  // A missing file and an empty one both read as "", but the size tells them apart: -1 against 0.
  EXPECT_EQ(ReadFileToString(f, false), "");
  EXPECT_EQ(ReadFileToString(f, true), "");
  EXPECT_EQ(GetFileSizeByName(f), -1);
  std::ofstream(f, std::ios::binary) << "";
  EXPECT_EQ(ReadFileToString(f, false), "");
  EXPECT_EQ(GetFileSizeByName(f), 0);
  // 70000 bytes of i*7 include NUL and every byte value and exceed 65535, so neither a 16-bit size
  // nor a C-string read would pass.
  std::string big(70000, '\0');
  for (size_t i = 0; i < big.size(); ++i)
    big[i] = static_cast<char>(i * 7);
  std::ofstream(f, std::ios::binary) << big;
  EXPECT_EQ(ReadFileToString(f, false), big);
  EXPECT_EQ(ReadFileToString(f, true), big);
  EXPECT_EQ(GetFileSizeByName(f), 70000);
  // A folder counts as no file: size -1 and empty contents.
  EXPECT_EQ(GetFileSizeByName(Dir.path().toStdString()), -1);
  EXPECT_EQ(ReadFileToString(Dir.path().toStdString(), false), "");
}

TEST_F(FileHelpersTest, CreateEmptyFileTruncates)
{
  const std::string f = Path("e.txt");
  std::ofstream(f) << "content";
  // Existing content is cut to nothing; a missing folder or an empty name fails.
  EXPECT_TRUE(CreateEmptyFile(f));
  EXPECT_EQ(Contents(f), "");
  EXPECT_FALSE(CreateEmptyFile(Path("no/dir/e.txt")));
  EXPECT_FALSE(CreateEmptyFile(""));
}

TEST_F(FileHelpersTest, TempFileNamesAreNewEmptyAndUnique)
{
  const std::string dir = Dir.path().toStdString();
  std::set<std::string> names;
  for (int i = 0; i < 300; ++i)
  {
    // Only "~DS" of the prefix is kept. Each of 300 calls must give a new name that already exists
    // as an empty .TMP file, so the name is reserved when returned.
    const std::string name = GetTempFileNameIn(dir, "~DSxyz");
    ASSERT_FALSE(name.empty());
    ASSERT_TRUE(names.insert(name).second) << name;
    ASSERT_EQ(name.rfind(dir + "/~DS", 0), 0u) << name; // only three characters of the prefix
    ASSERT_EQ(name.substr(name.size() - 4), ".TMP");
    ASSERT_EQ(GetFileSizeByName(name), 0);
  }
  // With a trailing separator the name is the same shape.
  EXPECT_EQ(GetTempFileNameIn(dir + "/", "~DS").rfind(dir + "/~DS", 0), 0u);
  // A missing folder gives an empty name instead of looping over taken names.
  EXPECT_EQ(GetTempFileNameIn(dir + "/missing", "~DS"), "");
}

TEST_F(FileHelpersTest, NewFileTellsATakenNameFromAFailure)
{
  // GetTempFileNameIn goes on with the next name only when the name is taken; a dangling link
  // takes a name as well, and must not end the search as if the folder were unusable.
  const std::string dangling = Path("~DS0001.TMP");
  // A link to a missing target takes the name even though the target doesn't exist. It must be
  // reported as NameTaken, as a plain existing file is, whose content stays; only a missing folder
  // or an empty name is Failed.
  ASSERT_EQ(symlink(Path("nowhere").c_str(), dangling.c_str()), 0);
  EXPECT_EQ(CreateNewFileExclusive(dangling), TNewFileResult::NameTaken);
  const std::string plain = Path("taken.TMP");
  std::ofstream(plain) << "x";
  EXPECT_EQ(CreateNewFileExclusive(plain), TNewFileResult::NameTaken);
  EXPECT_EQ(Contents(plain), "x");
  EXPECT_EQ(CreateNewFileExclusive(Path("no/dir/x.TMP")), TNewFileResult::Failed);
  EXPECT_EQ(CreateNewFileExclusive(""), TNewFileResult::Failed);
  EXPECT_EQ(CreateNewFileExclusive(Path("new.TMP")), TNewFileResult::Created);
  EXPECT_EQ(GetFileSizeByName(Path("new.TMP")), 0);
}

TEST_F(FileHelpersTest, HelpersRefuseAFifoAtOnce)
{
  // A FIFO under a data file's name must not hold the window thread; should it ever block
  // again, the alarm ends this test's process instead of hanging it.
  alarm(10);
  const std::string fifo = Path("pipe");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadFileToString(fifo, false), "");
  EXPECT_EQ(GetFileSizeByName(fifo), -1);
  EXPECT_FALSE(WriteStringToFile("x", fifo, false, false, false));
  EXPECT_FALSE(AppendStringToFile(fifo, "x", false));
  alarm(0);
}

TEST_F(FileHelpersTest, DeleteRenameAndExistence)
{
  // A log name and its backup name, with different contents to tell them apart after the rename.
  const std::string A = Path("a.LOG"), B = Path("a.~LO");
  std::ofstream(A, std::ios::binary) << "alt";
  std::ofstream(B, std::ios::binary) << "older";
  EXPECT_TRUE(FileExists(A));
  EXPECT_FALSE(FileExists(Dir.path().toStdString())) << "a folder is no file";
  // The backup step of a log: the old backup goes, the file takes its name.
  EXPECT_TRUE(DeleteFile(B));
  EXPECT_TRUE(RenameFile(A, B));
  EXPECT_FALSE(FileExists(A));
  EXPECT_EQ(Contents(B), "alt");
  // After the rename A no longer exists, so both calls fail and B keeps the renamed text.
  EXPECT_FALSE(DeleteFile(A)) << "nothing there to delete";
  EXPECT_FALSE(RenameFile(A, B)) << "nothing there to rename";
  EXPECT_EQ(Contents(B), "alt");
  EXPECT_FALSE(DeleteFile(""));
}
