// The text log: file naming, the backup of the old log, line format, and silence on failure.

#include "foundation/date_time.h"
#include "link/custom_log_file.h"
#include "tests/support/virtual_clock.h"
#include "platform/file_name_fit.h"
#include "tests/support/file_name_text.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// A file that cannot be opened reads as "<missing>", so a missing file is told apart from an empty
// one.
std::string ReadAll(const QString& Name)
{
  QFile F(Name);
  if (!F.open(QIODevice::ReadOnly))
    return "<missing>";
  const QByteArray B = F.readAll();
  return std::string(B.constData(), size_t(B.size()));
}

void WriteAll(const QString& Name, const std::string& S)
{
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
  F.write(S.data(), qint64(S.size()));
}

class CustomLog : public ::testing::Test
{
protected:
  TVirtualClock VClock{1000, EncodeDateTime(2026, 12, 8, 20, 15, 7, 42)};
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  // No trailing slash, so the cases show the log adds exactly one separator.
  std::string P() const { return Dir.path().toStdString(); }
  QString F(const char* Name) const { return Dir.filePath(Name); }
};

} // namespace

TEST(LogLevel, Texts)
{
  // Levels 0 to 3 have names, and any other value gives empty brackets.
  EXPECT_EQ(LogLevelText(0), "[DEBUG]");
  EXPECT_EQ(LogLevelText(1), "[INFO]");
  EXPECT_EQ(LogLevelText(2), "[WARNING]");
  EXPECT_EQ(LogLevelText(3), "[ERROR]");
  EXPECT_EQ(LogLevelText(7), "[]");
  EXPECT_EQ(LogLevelText(255), "[]");
}

TEST_F(CustomLog, FileNameFromPathAndName)
{
  struct Case
  {
    std::string Path, Name, Expected;
  };
  // The log adds a missing separator exactly once. An empty name becomes UNBEKANNT.LOG, and a name
  // with its own extension keeps it instead of taking .LOG.
  const Case Cases[] = {
    {P(), "Update", P() + "/Update.LOG"},
    {P() + "/", "Update", P() + "/Update.LOG"},
    {P(), "", P() + "/UNBEKANNT.LOG"},
    {P(), "act.txt", P() + "/act.txt"},
  };
  for (const Case& C : Cases)
  {
    TCustomLogFile Log(C.Path, C.Name, false);
    EXPECT_EQ(Log.FileName, C.Expected);
    EXPECT_TRUE(Log.Ready);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(C.Expected)));
  }
}

TEST_F(CustomLog, NewFileKeepsTheOldLogAsBackupAndStartsEmpty)
{
  WriteAll(F("Update.LOG"), "old\r\n");
  WriteAll(F("Update.~LO"), "older\r\n");
  {
    TCustomLogFile Log(P(), "Update", false);
    ASSERT_TRUE(Log.Ready);
    Log.WriteLog("appended", false, 1);
  }
  EXPECT_EQ(ReadAll(F("Update.LOG")), "old\r\nappended\r\n");

  // With true, the old log replaces any earlier backup and the new log starts empty. With false,
  // new lines are appended. The backup extension is ~ followed by the first two characters of the
  // extension.
  TCustomLogFile Log(P(), "Update", true);
  ASSERT_TRUE(Log.Ready);
  EXPECT_EQ(ReadAll(F("Update.~LO")), "old\r\nappended\r\n");
  EXPECT_EQ(ReadAll(F("Update.LOG")), "");
  // Other extensions: ".txt" backs up as ".~tx".
  WriteAll(F("act.txt"), "x");
  TCustomLogFile Txt(P(), "act.txt", true);
  EXPECT_EQ(ReadAll(F("act.~tx")), "x");
}

// A log whose name takes the file system's whole length keeps its old content under a backup
// name one byte longer than the name itself would be: the name gives way, whole characters only.
TEST_F(CustomLog, OldLogOfTheLongestNameIsKeptUnderABackupNameThatFits)
{
  // A three-byte UTF-8 sequence fills all but the 3 bytes of ".ab", so the name is exactly
  // FileNameMaxBytes long and the backup extension ".~ab" cannot fit without shortening the stem.
  const std::string Name = NameOfBytes("\xE2\x82\xAC", FileNameMaxBytes - 3) + ".ab";
  ASSERT_EQ(Name.size(), FileNameMaxBytes);
  WriteAll(QString::fromStdString(P() + "/" + Name), "old\r\n");
  TCustomLogFile Log(P(), Name, true);
  ASSERT_TRUE(Log.Ready);
  EXPECT_EQ(Log.FileName, P() + "/" + Name);
  EXPECT_EQ(ReadAll(QString::fromStdString(Log.FileName)), "");
  // The backup is found by its extension rather than by a predicted name. It must fit the limit
  // and stay valid UTF-8, which means no character was cut in half.
  const QStringList Backups = QDir(Dir.path()).entryList({QStringLiteral("*.~ab")}, QDir::Files);
  ASSERT_EQ(Backups.size(), 1);
  const std::string Backup = QFile::encodeName(Backups[0]).toStdString();
  EXPECT_LE(Backup.size(), FileNameMaxBytes);
  EXPECT_TRUE(ValidUtf8(Backup));
  EXPECT_EQ(ReadAll(Dir.filePath(Backups[0])), "old\r\n");
}

TEST_F(CustomLog, LineWithHeaderCarriesTimeProgramAndLevel)
{
  // With the header flag set, a line gets date, time, program and level, separated by tabs.
  // Without it, the text is written alone. The seconds and milliseconds are matched only by shape.
  WriteLogFile(P(), "Update", "Start der Aktualisierung", true, 1, true);
  WriteLogFile(P(), "Update", "x", true, 7, false);
  WriteLogFile(P(), "Update", "plain", false, 3, false);
  const std::string Text = ReadAll(F("Update.LOG"));
  const QRegularExpression Lines(QRegularExpression::anchoredPattern(
    "2026-12-08 20:15:[0-9]{2},[0-9]{3}\t[^\t.]+\t\\[INFO\\]\tStart der Aktualisierung\r\n"
    "2026-12-08 20:15:[0-9]{2},[0-9]{3}\t[^\t.]+\t\\[\\]\tx\r\n"
    "plain\r\n"));
  EXPECT_TRUE(Lines.match(QString::fromLatin1(Text)).hasMatch()) << Text;
}

TEST_F(CustomLog, LogThatCannotBeCreatedStaysSilent)
{
  // Ready stays false when the folder does not exist. Later writes are dropped, nothing is created
  // and nothing throws.
  TCustomLogFile Log(P() + "/no/such/folder", "Update", true);
  EXPECT_FALSE(Log.Ready);
  Log.WriteLog("lost", true, 1);
  EXPECT_FALSE(QFile::exists(F("no/such/folder/Update.LOG")));
  EXPECT_NO_THROW(WriteLogFile(P() + "/no/such/folder", "Update", "lost", true, 1, false));
}
