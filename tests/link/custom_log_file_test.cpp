// The text log: file naming, the backup of the old log, line format, and silence on failure.

#include "foundation/date_time.h"
#include "link/custom_log_file.h"
#include "platform/clock.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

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
  std::string P() const { return Dir.path().toStdString(); }
  QString F(const char* Name) const { return Dir.filePath(Name); }
};

} // namespace

TEST(LogLevel, Texts)
{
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

  TCustomLogFile Log(P(), "Update", true);
  ASSERT_TRUE(Log.Ready);
  EXPECT_EQ(ReadAll(F("Update.~LO")), "old\r\nappended\r\n");
  EXPECT_EQ(ReadAll(F("Update.LOG")), "");
  // Other extensions: ".txt" backs up as ".~tx".
  WriteAll(F("act.txt"), "x");
  TCustomLogFile Txt(P(), "act.txt", true);
  EXPECT_EQ(ReadAll(F("act.~tx")), "x");
}

TEST_F(CustomLog, LineWithHeaderCarriesTimeProgramAndLevel)
{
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
  TCustomLogFile Log(P() + "/no/such/folder", "Update", true);
  EXPECT_FALSE(Log.Ready);
  Log.WriteLog("lost", true, 1);
  EXPECT_FALSE(QFile::exists(F("no/such/folder/Update.LOG")));
  EXPECT_NO_THROW(WriteLogFile(P() + "/no/such/folder", "Update", "lost", true, 1, false));
}
