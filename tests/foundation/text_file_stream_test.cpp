#include "foundation/text_file_stream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

namespace
{
class TextFileStreamTest : public ::testing::Test
{
protected:
  std::string Write(const std::string& Bytes)
  {
    const std::string name = Dir.filePath(QString::number(++FCount) + ".txt").toStdString();
    std::ofstream(name, std::ios::binary) << Bytes;
    return name;
  }
  static std::string Contents(const std::string& Name)
  {
    std::ifstream in(Name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }
  // All lines as a reader loops over them, plus the position after each.
  static std::vector<std::string> Lines(const std::string& Name)
  {
    TTextFileStream s(Name, TFileMode::fmRead);
    std::vector<std::string> lines;
    while (s.Position() < s.Size())
    {
      std::string line;
      s.ReadLn(line);
      lines.push_back(line);
    }
    EXPECT_EQ(s.Position(), s.Size());
    return lines;
  }
  QTemporaryDir Dir;
  int FCount = 0;
};

using L = std::vector<std::string>;
} // namespace

TEST_F(TextFileStreamTest, EveryLineEndKind)
{
  const std::pair<std::string, L> cases[] = {
    {"a\r\nb\nc", {"a", "b", "c"}},
    {"a\n\rb", {"a", "b"}},
    {"a\r\rb", {"a", "", "b"}},
    {"a\n\nb", {"a", "", "b"}},
    {"a\rb\r", {"a", "b"}},
    {"\r\n", {""}},
    {"\n\r\n\r", {"", ""}},
    {"\r\n\r\n", {"", ""}},
    {"x\r\n\n", {"x", ""}},
    {std::string("n\0l\xDC\r\nz", 7), {std::string("n\0l\xDC", 4), "z"}},
  };
  for (const auto& [bytes, lines] : cases)
    EXPECT_EQ(Lines(Write(bytes)), lines) << testing::PrintToString(bytes);
}

TEST_F(TextFileStreamTest, AtTheEndGivesAnEmptyLineAndKeepsThePosition)
{
  TTextFileStream s(Write("a\r\n"), TFileMode::fmRead);
  std::string line;
  s.ReadLn(line);
  EXPECT_EQ(line, "a");
  line = "stale";
  s.ReadLn(line);
  EXPECT_EQ(line, "");
  EXPECT_EQ(s.Position(), 3);
}

TEST_F(TextFileStreamTest, StreamsAMultiBlockFileWithEveryLineEndMix)
{
  // Lines of growing length, a line longer than two read blocks, and line ends of every kind
  // placed so that pairs fall across the 512-byte block borders.
  const char* ends[] = {"\r\n", "\n\r", "\r", "\n"};
  std::string bytes;
  L expected;
  for (int i = 0; i < 400; ++i)
  {
    std::string line(static_cast<size_t>((i * 37) % 530), static_cast<char>('A' + i % 26));
    if (i == 200)
      line = std::string(1300, 'L');
    line += std::to_string(i);
    bytes += line + ends[i % 4];
    expected.push_back(line);
  }
  bytes += "last"; // no line end
  expected.push_back("last");
  EXPECT_EQ(Lines(Write(bytes)), expected);
}

TEST_F(TextFileStreamTest, PairSplitAcrossTheBlockBorder)
{
  // The CR is byte 512 (last of the first block), its LF the first byte of the next.
  for (const std::string end : {"\r\n", "\n\r"})
  {
    const std::string first(511, 'x');
    EXPECT_EQ(Lines(Write(first + end + "y")), (L{first, "y"}));
  }
  // A single CR at the block's end followed by a new line's text.
  const std::string first(511, 'x');
  EXPECT_EQ(Lines(Write(first + "\r" + "y\n")), (L{first, "y"}));
  EXPECT_EQ(Lines(Write(first + "\r\r")), (L{first, ""}));
  EXPECT_EQ(Lines(Write(first + "\r")), (L{first}));
  const std::string exact(512, 'q');
  EXPECT_EQ(Lines(Write(exact)), (L{exact}));
  EXPECT_EQ(Lines(Write(exact + "\n")), (L{exact}));
}

TEST_F(TextFileStreamTest, WriteLnEndsWithCrLf)
{
  const std::string name = Dir.filePath("w.txt").toStdString();
  {
    TTextFileStream s(name, TFileMode::fmCreate);
    s.WriteLn("");
    s.WriteLn(std::string("a\0\xDC", 3));
  }
  EXPECT_EQ(Contents(name), std::string("\r\na\0\xDC\r\n", 7));
  {
    TTextFileStream s(name, TFileMode::fmUpdate);
    s.Seek(0, SEEK_END);
    s.WriteLn("b");
  }
  EXPECT_EQ(Lines(name), (L{"", std::string("a\0\xDC", 3), "b"}));
}

TEST_F(TextFileStreamTest, FailedOpenThrowsTheFileError)
{
  const std::string missing = Dir.filePath("none/x.txt").toStdString();
  EXPECT_THROW(TTextFileStream(missing, TFileMode::fmRead), EFOpenError);
  EXPECT_THROW(TTextFileStream(missing, TFileMode::fmUpdate), EFOpenError);
  EXPECT_THROW(TTextFileStream(missing, TFileMode::fmCreate), EFCreateError);
  EXPECT_THROW(TTextFileStream(Dir.path().toStdString(), TFileMode::fmRead), EFOpenError);
  // The message names the file and the reason, in German single-byte text.
  try
  {
    TTextFileStream s(missing, TFileMode::fmRead);
    ADD_FAILURE() << "opened a missing file";
  }
  catch (const EFOpenError& e)
  {
    EXPECT_EQ(std::string(e.what()),
              "Datei " + missing + " kann nicht ge\xF6" "ffnet werden (Datei oder Ordner nicht vorhanden)");
  }
  // Writing to a stream opened for reading fails with the stream error, not silently.
  TTextFileStream r(Write("x"), TFileMode::fmRead);
  EXPECT_THROW(r.WriteLn("y"), EWriteError);
}

TEST_F(TextFileStreamTest, SharingRules)
{
  const std::string name = Write("data");
  struct Case
  {
    TFileMode First, Second;
    bool SecondOpens;
  };
  const Case cases[] = {
    {TFileMode::fmRead, TFileMode::fmRead, true},      {TFileMode::fmRead, TFileMode::fmUpdate, false},
    {TFileMode::fmRead, TFileMode::fmCreate, false},   {TFileMode::fmUpdate, TFileMode::fmRead, false},
    {TFileMode::fmUpdate, TFileMode::fmUpdate, false}, {TFileMode::fmCreate, TFileMode::fmRead, false},
  };
  for (const Case& c : cases)
  {
    TFileStream first(name, c.First);
    bool opened = true;
    try
    {
      TFileStream second(name, c.Second);
    }
    catch (const EStreamError&)
    {
      opened = false;
    }
    EXPECT_EQ(opened, c.SecondOpens) << int(c.First) << " then " << int(c.Second);
  }
  // A refused create must not cut the file the other holder has open.
  std::ofstream(name, std::ios::binary) << "data";
  {
    TFileStream holder(name, TFileMode::fmRead);
    EXPECT_THROW(TFileStream(name, TFileMode::fmCreate), EFCreateError);
  }
  EXPECT_EQ(Contents(name), "data");
  // Closing releases the lock.
  EXPECT_NO_THROW(TFileStream(name, TFileMode::fmUpdate));
}

TEST_F(TextFileStreamTest, OnlyOrdinaryFilesOpen)
{
  // A FIFO without a writer would block a plain open (and a read) for ever; should that come
  // back, the alarm ends this test's process instead of hanging it.
  alarm(10);
  const std::string fifo = Dir.filePath("pipe").toStdString();
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_THROW(TTextFileStream(fifo, TFileMode::fmRead), EFOpenError);
  EXPECT_THROW(TTextFileStream(fifo, TFileMode::fmUpdate), EFOpenError);
  EXPECT_THROW(TTextFileStream(fifo, TFileMode::fmCreate), EFCreateError);
  // A device is no data file either (and a terminal must never become our controlling one).
  EXPECT_THROW(TTextFileStream("/dev/null", TFileMode::fmRead), EFOpenError);
  alarm(0);
}
