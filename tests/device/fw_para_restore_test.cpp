// The parameter backup before a firmware transfer and the restore after it: against the
// simulated unit over TCP/IP, and against a scripted line for answers the unit never gives.

#include "device/abruf.h"
#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/latin1_text.h"
#include "tests/support/virtual_clock.h"
#include "platform/file_name_fit.h"
#include "tests/support/file_name_text.h"
#include "tests/support/data_files.h"
#include "tests/support/fw_test_image.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_transport.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sys/stat.h>

namespace {

const std::string Password = "1234567890123456";

// Splits on CRLF only, so a bare LF or TAB stays inside its line. A final CRLF adds no empty
// element: "a\r\nb" gives {"a","b"}, "a\r\n" gives {"a"}, and "" gives an empty vector.
std::vector<std::string> Lines(const std::string& AText)
{
  std::vector<std::string> R;
  size_t At = 0;
  while (At < AText.size()) {
    const size_t End = AText.find("\r\n", At);
    // When no CRLF is left, End is npos and substr clamps to the rest of the text, so the last
    // piece is still taken whole.
    R.push_back(AText.substr(At, End - At));
    if (End == std::string::npos) break;
    At = End + 2;
  }
  return R;
}

// Each test gets its own temporary folder, virtual clock, simulated unit, device access and
// firmware-update object. Tests start the unit with StartTcp and read its telegrams through
// Writes.
class FwParaRestoreTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    // The trailing slash is needed because Folder is passed as a directory prefix and joined to
    // file names by plain concatenation.
    Folder = Dir.path().toStdString() + "/";
    const std::string ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    for (const char* Name : {"DDfuPara.dat", "SimDfueNG.ini"})
      CopyDataFile(Name, Folder);
    // The unit of this test also has a parameter with a four-digit number.
    std::string Par = ReadFileToString(ExeDir + "SimDfueNG.par", false);
    // The record below is inserted just before the closing ETX, so the unit's parameter file must
    // end with it.
    ASSERT_EQ(Par.back(), ETX);
    // US opens a record and RS separates its fields: the number, the name, two further fields and,
    // last, the value "alt". The tests at 254 and 438 build saved records the same way.
    Par.insert(Par.size() - 1, std::string(1, US) + "1234" + RS + "Vierstellig" + RS + "S" + RS + "10" + RS + "alt");
    std::ofstream(Folder + "SimDfueNG.par", std::ios::binary) << Par;
    // Fills the timeouts that StartTcp later hands to the firmware-update object.
    InitAbrufTimeouts(Timeouts);
  }
  // The order matters: Abruf holds a raw pointer into Dev's communication object, so it goes
  // first, then Dev, and only then is the unit stopped.
  void TearDown() override
  {
    Abruf.reset();
    Dev.reset();
    if (Sim) Sim->Stop();
  }
  // The unit follows the virtual clock, so its time moves with the test's clock. Every step number
  // reported by the update object is appended to Steps, and the tests read the last one.
  void StartTcp()
  {
    TSimOptions O;
    O.ProfilePath = Folder + "SimDfueNG.ini";
    O.Password = Password;
    O.Tcp = true;
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&VClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Dev = std::make_unique<TDeviceAccess>(Win, nullptr, Folder, Folder + "pendrix.ini");
    Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
    ASSERT_TRUE(Dev->Connect());
    Abruf = std::make_unique<TDSfGAbruf_FwUpdate>(-1, Dev->FCommObj.get(), Timeouts, Folder, Folder,
                                                  [this](int S) { Steps.push_back(S); }, nullptr, &Win);
  }
  // A fresh connection after the unit restarted, as the firmware tab makes it.
  void Reconnect()
  {
    ASSERT_TRUE(Dev->Connect());
    // Abruf keeps a raw pointer, so it is taken again from Dev after Connect. This makes it point
    // at the object Dev holds now.
    Abruf->CommObj = Dev->FCommObj.get();
    // Clears the unit's records, so Writes() and Telegrams() show only what is sent after the
    // reconnect.
    Sim->ClearRecords();
  }
  // Returns each telegram starting with "YWC" without that prefix, leaving number and value. For
  // example "06224" is parameter 062 with value "24".
  std::vector<std::string> Writes() const
  {
    std::vector<std::string> R;
    for (const auto& T : Sim->Telegrams())
      if (T.Inner.compare(0, 3, "YWC") == 0) R.push_back(T.Inner.substr(3));
    return R;
  }
  // The two text functions fill the error description column of the result file.
  bool Restore() { return Abruf->RestoreDfueParameter(SaveFile, ResultFile, ErrorGroupText, ErrorCodeText); }
  // Returns the group and code of the last error. Both are 0 after a success.
  std::pair<int32_t, int32_t> Fehler() const
  {
    int32_t G = 0, C = 0;
    Abruf->GetFehler(G, C);
    return {G, C};
  }
  // Returns the first line whose second column is exactly ANr. The tab required after ANr keeps
  // "0004" from matching a longer number. Returns an empty string when no line matches.
  std::string ResultLine(const std::string& ANr) const
  {
    for (const auto& L : Lines(ReadFileToString(ResultFile, false))) {
      const size_t Tab = L.find('\t');
      if (Tab != std::string::npos && L.compare(Tab + 1, ANr.size() + 1, ANr + "\t") == 0) return L;
    }
    return {};
  }

  TVirtualClock VClock{10};
  // Declared after VClock so the clock exists when the scope is built, since members are
  // initialized in declaration order.
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  std::string Folder;
  TAbrufTimeouts Timeouts{};
  std::unique_ptr<TUnitSimulator> Sim;
  // Declared before Dev, which is built with it, so Win outlives Dev.
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
  std::unique_ptr<TDSfGAbruf_FwUpdate> Abruf;
  std::vector<int> Steps;
  // Dir is declared above, so it is constructed before these initializers read its path.
  std::string SaveFile = Dir.path().toStdString() + "/ParaSave.tmp";
  std::string ResultFile = Dir.path().toStdString() + "/ParaRestoreResult.log";
};

TEST_F(FwParaRestoreTest, AfterTheUpdateEveryChangedWritableValueGoesBackAndBothFilesGo)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  // After the restart of the update, the unit reports these values for 064, 003 and 062 instead of
  // the ones saved before.
  K.Boot.ValuesAfterRestart = {{64, "010.000.000.009"}, {3, "Neu"}, {62, "1"}};
  Sim->SetKnobs(K);
  WriteFwTestImage(Folder, MakeFwTestImage());
  TFwUpdateInfoData Info;
  // The update saves the unit's parameters to SaveFile before the transfer; Restore reads them
  // back from there.
  ASSERT_TRUE(Abruf->DoFirmwareUpdate(SaveFile, Info));
  EXPECT_EQ(Sim->ParameterValue(64), "010.000.000.009");
  EXPECT_EQ(Sim->ParameterValue(4), "V01.02"); // the new firmware's own version
  Reconnect();

  ASSERT_TRUE(Restore()) << Fehler().first << "/" << Fehler().second;
  // Only the three changed values; never time, date or the software version.
  EXPECT_EQ(Writes(), (std::vector<std::string>{Latin1("003DFÜ-Sim NG"), "06224", "064192.168.001.050"}));
  EXPECT_EQ(Sim->ParameterValue(64), "192.168.001.050");
  EXPECT_EQ(Sim->ParameterValue(4), "V01.02");
  EXPECT_EQ(Fehler(), std::make_pair(0, 0));
  // Step 5 is the last step reported on a successful restore. The failure at 283 never reaches it.
  EXPECT_EQ(Steps.back(), 5);
  // After a full success, both the backup and the result file are deleted.
  EXPECT_FALSE(FileExists(SaveFile));
  EXPECT_FALSE(FileExists(ResultFile));
  const std::string Log = ReadFileToString(Abruf->FwUpdateLogFileName(), false);
  EXPECT_NE(Log.find("Parameter 0064 wiederherstellen (Alter Wert: 010.000.000.009, neuer Wert: 192.168.001.050)\tOK"),
            std::string::npos);
  // The log holds no failed step at all.
  EXPECT_EQ(Log.find("Fehler"), std::string::npos);
}

TEST_F(FwParaRestoreTest, FailedWritesAreReportedGoOnAndKeepBothFiles)
{
  StartTcp();
  // This backup is made without an update, so afterwards the unit differs from it only in the
  // values set below.
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  // What a new firmware might come up with.
  Sim->SetParameterValue(1234, "neu");    // four digits: the command cannot address it
  Sim->SetParameterValue(54, "anders");   // saved "Passwort1": refused once without blanks below
  Sim->SetParameterValue(452, "7");       // the unit refuses every write of it with "="
  Sim->SetParameterValue(4, "V9.99");     // fixed by the definitions: never written
  // A saved value with trailing blanks: refused without them, then sent with them.
  std::string Saved = ReadFileToString(SaveFile, false);
  const std::string Pw = std::string(1, RS) + "Passwort1";
  // Adds two blanks right after the saved value "Passwort1" of 054.
  Saved.insert(Saved.find(Pw) + Pw.size(), "  ");
  std::ofstream(SaveFile, std::ios::binary | std::ios::trunc) << Saved;
  TSimKnobs K = Sim->Knobs();
  // The unit answers '?' exactly once, to the first telegram matching "C054".
  K.RefuseWith = '?';
  K.RefuseFor = "C054";
  K.RefuseCount = 1;
  Sim->SetKnobs(K);
  Sim->ClearRecords();

  // Restore returns false because 452 and 1234 fail, but it carries on past each failure.
  EXPECT_FALSE(Restore());
  const auto W = Writes();
  EXPECT_EQ(W, (std::vector<std::string>{"054Passwort1", "054Passwort1  ", "4523"}));
  // The last failure's pair: the four-digit number, after the refusal "=" of 452.
  EXPECT_EQ(Fehler(), std::make_pair(6000, 6));
  // 1234 is never sent, so the unit keeps its value.
  EXPECT_EQ(Sim->ParameterValue(1234), "neu");
  // The second write, the one with the blanks, is the one that stays in the unit.
  EXPECT_EQ(Sim->ParameterValue(54), "Passwort1  ");
  EXPECT_TRUE(FileExists(SaveFile));
  ASSERT_TRUE(FileExists(ResultFile));

  const auto L = Lines(ReadFileToString(ResultFile, false));
  ASSERT_GE(L.size(), 2u);
  EXPECT_EQ(L[0], Latin1("Ergebnis\tParameternummer\tÄnderung Name\tName (Vorversion)\tName (neue Version)\t"
                         "Wert alt (neue Version)\tWert neu (neue Version)\tFehlerbeschreibung"));
  // A value fixed by the definitions is only compared: the unit's V9.99 and the saved value both
  // appear, but nothing is written and the error column stays empty.
  EXPECT_EQ(ResultLine("0004"), "Keine Parametrierung\t0004\tNein\tSoftwareversion\tSoftwareversion\tV9.99\t"
                                "V2.31 12.03.2024\t");
  // 21 is the length of "Keine Parametrierung" plus its tab, so only the result column is checked.
  EXPECT_EQ(ResultLine("0001").substr(0, 21), "Keine Parametrierung\t");
  EXPECT_EQ(ResultLine("0054"), "Parametrierung OK\t0054\tNein\tDSfG-Passwort 1\tDSfG-Passwort 1\tanders\tPasswort1  \t");
  EXPECT_EQ(ResultLine("0452"), "Parametrierung Fehler\t0452\tNein\tXP-Rings\tXP-Rings\t7\t3\t" +
                                  ErrorGroupText(6015) + ": " + ErrorCodeText(6015, 24));
  // 24 characters cover the result column, its tab and the first two digits of 1234.
  EXPECT_EQ(ResultLine("1234").substr(0, 24), "Parametrierung Fehler\t12");
  EXPECT_EQ(ResultLine("0064").substr(0, 21), "Keine Parametrierung\t");
}

// The restore compares the values exactly, blanks included: a value that differs only by
// blanks is a different value and is written.
struct TBlankCase
{
  // Name names the test case, UnitValue is set in the unit for 054, SavedValue replaces
  // "Passwort1" in the backup, and Writes is the expected list of write payloads.
  const char* Name;
  std::string UnitValue, SavedValue;
  std::vector<std::string> Writes;
};
// Makes gtest print a case by its name instead of its bytes.
void PrintTo(const TBlankCase& C, std::ostream* AOut) { *AOut << C.Name; }

class FwParaRestoreBlanks : public FwParaRestoreTest, public ::testing::WithParamInterface<TBlankCase>
{};

TEST_P(FwParaRestoreBlanks, ComparisonIsExact)
{
  const TBlankCase& C = GetParam();
  StartTcp();
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  std::string Saved = ReadFileToString(SaveFile, false);
  // The saved value of 054 sits between the RS before it and the US opening the next record. The
  // assertion below makes sure it is found there.
  const std::string Pw = std::string(1, RS) + "Passwort1" + std::string(1, US);
  ASSERT_NE(Saved.find(Pw), std::string::npos);
  Saved.replace(Saved.find(Pw), Pw.size(), std::string(1, RS) + C.SavedValue + std::string(1, US));
  std::ofstream(SaveFile, std::ios::binary | std::ios::trunc) << Saved;
  Sim->SetParameterValue(54, C.UnitValue);
  Sim->ClearRecords();

  EXPECT_TRUE(Restore()) << Fehler().first << "/" << Fehler().second;
  EXPECT_EQ(Writes(), C.Writes);
  EXPECT_EQ(Sim->ParameterValue(54), C.SavedValue);
  const std::string Log = ReadFileToString(Abruf->FwUpdateLogFileName(), false);
  const std::string Written = "Parameter 0054 wiederherstellen (Alter Wert: " + C.UnitValue + ", neuer Wert: " +
                              C.SavedValue + ")\tOK";
  // The log entry for 054 must appear exactly when the case expects writes.
  EXPECT_EQ(Log.find(Written) != std::string::npos, !C.Writes.empty()) << Log;
}

const TBlankCase BlankCases[] = {
    // Sent without its blanks first; the unreported change brings the blanks after.
    {"SavedHasTrailingBlanks", "Passwort1", "Passwort1  ", {"054Passwort1", "054Passwort1  "}},
    {"UnitHasTrailingBlanks", "Passwort1  ", "Passwort1", {"054Passwort1"}},
    {"LeadingBlank", "Passwort1", " Passwort1", {"054 Passwort1"}},
    {"EqualBlanksIncluded", "Passwort1  ", "Passwort1  ", {}},
};
// The name generator uses Name as the test name, so each Name must be a valid gtest identifier.
INSTANTIATE_TEST_SUITE_P(, FwParaRestoreBlanks, ::testing::ValuesIn(BlankCases),
                         [](const ::testing::TestParamInfo<TBlankCase>& I) { return std::string(I.param.Name); });

TEST_F(FwParaRestoreTest, SavedParameterTheNewFirmwareLacksKeepsBothFiles)
{
  StartTcp();
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  std::string Saved = ReadFileToString(SaveFile, false);
  // Adds a saved record 0999 before the closing ETX. The unit has no such parameter.
  Saved.insert(Saved.size() - 1, std::string(1, US) + "0999" + RS + "Entfallen" + RS + "S" + RS + "4" + RS + "x");
  std::ofstream(SaveFile, std::ios::binary | std::ios::trunc) << Saved;
  Sim->SetParameterValue(62, "7");
  Sim->ClearRecords();
  // Nothing failed, but not every saved parameter could be compared: the files stay.
  EXPECT_TRUE(Restore());
  EXPECT_EQ(Writes(), (std::vector<std::string>{"06224"}));
  EXPECT_TRUE(FileExists(SaveFile));
  EXPECT_TRUE(FileExists(ResultFile));
  // A parameter missing in the unit gets no result line; it is listed by MissingInUnit instead.
  EXPECT_TRUE(ResultLine("0999").empty());
  EXPECT_EQ(Abruf->MissingInUnit(), std::vector<std::string>{"0999"});
}

TEST_F(FwParaRestoreTest, UnitWithoutParametersAfterTheUpdateFailsBeforeAnyWrite)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  // After the restart, the unit reports no parameters at all.
  K.Boot.NoParametersAfterRestart = true;
  Sim->SetKnobs(K);
  WriteFwTestImage(Folder, MakeFwTestImage());
  TFwUpdateInfoData Info;
  ASSERT_TRUE(Abruf->DoFirmwareUpdate(SaveFile, Info));
  Reconnect();

  EXPECT_FALSE(Restore());
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, FwUpdError::UnitParametersEmpty));
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(FileExists(SaveFile));
  // The restore fails before the result file is written, so none exists; the backup is kept.
  EXPECT_FALSE(FileExists(ResultFile));
  EXPECT_NE(Steps.back(), 5);
  const std::string Log = ReadFileToString(Abruf->FwUpdateLogFileName(), false);
  EXPECT_NE(Log.find(Latin1("DSfG-DFÜ-Parameter abfragen\tFehler")), std::string::npos) << Log;
}

// Names and values with TAB and line breaks, from the unit or the backup, stay inside their
// column of the result file and their entry of the action log.
TEST_F(FwParaRestoreTest, BreaksInNamesAndValuesStayInsideTheirColumn)
{
  StartTcp();
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  // The failed write of 1234 makes Restore return false and keeps the result file for the checks
  // below.
  Sim->SetParameterValue(1234, "neu");          // cannot be written back: the files stay
  Sim->SetParameterValue(4, "V9\t99\r\nX");     // fixed by the definitions: compared only
  Sim->SetParameterValue(3, "A\tB\nOK");
  Sim->ClearRecords();
  EXPECT_FALSE(Restore());
  ASSERT_TRUE(FileExists(ResultFile));

  const auto L = Lines(ReadFileToString(ResultFile, false));
  for (const auto& Line : L)
    EXPECT_EQ(std::count(Line.begin(), Line.end(), '\t'), 7) << Line;
  EXPECT_EQ(ResultLine("0004"), "Keine Parametrierung\t0004\tNein\tSoftwareversion\tSoftwareversion\t"
                                "V9<HT>99<CR><LF>X\tV2.31 12.03.2024\t");
  const std::string Log = ReadFileToString(Abruf->FwUpdateLogFileName(), false);
  EXPECT_NE(Log.find("(Alter Wert: A<HT>B<LF>OK, neuer Wert: "), std::string::npos) << Log;
  for (const auto& Line : Lines(Log)) {
    if (!Line.empty()) {
      // Every non-empty log line has five columns. Lines() splits only at CRLF, so a raw LF left
      // in a value would also show up here as a short line.
      EXPECT_EQ(std::count(Line.begin(), Line.end(), '\t'), 4) << Line;
    }
  }
}

// A backup that broke off inside a value is no backup: nothing of it goes to the unit, not
// even the records before the cut.
TEST_F(FwParaRestoreTest, CutBackupEndsBeforeAnythingIsSent)
{
  StartTcp();
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  const std::string Saved = ReadFileToString(SaveFile, false);
  ASSERT_EQ(Saved.back(), ETX);
  // Drops the ETX and the two bytes before it, so the file ends inside a record.
  std::ofstream(SaveFile, std::ios::binary | std::ios::trunc) << Saved.substr(0, Saved.size() - 3);
  Sim->SetParameterValue(62, "7");
  Sim->ClearRecords();
  EXPECT_FALSE(Restore());
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, FwUpdError::BackupEmpty));
  // Not even a query reaches the unit; the cut is found before any telegram is sent.
  EXPECT_TRUE(Sim->Telegrams().empty());
  EXPECT_TRUE(FileExists(SaveFile));
}

TEST_F(FwParaRestoreTest, MissingOrEmptyBackupEndsBeforeAnyWrite)
{
  StartTcp();
  EXPECT_FALSE(Restore());
  // No file at all and an empty file end with different codes of group 113.
  EXPECT_EQ(Fehler(), std::make_pair(113, 12));
  std::ofstream(SaveFile, std::ios::binary) << "";
  EXPECT_FALSE(Restore());
  EXPECT_EQ(Fehler(), std::make_pair(113, 11));
  // A telegram without parameters restores nothing and is no success.
  std::ofstream(SaveFile, std::ios::binary | std::ios::trunc) << std::string(1, STX) + "b" + std::string(1, ETX);
  EXPECT_FALSE(Restore());
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, FwUpdError::BackupEmpty));
  EXPECT_TRUE(FileExists(SaveFile));
  EXPECT_TRUE(Writes().empty());
  const std::string Log = ReadFileToString(Abruf->FwUpdateLogFileName(), false);
  // The failed search step names the backup's path in the log.
  EXPECT_NE(Log.find(Latin1("Datei mit gespeicherten DSfG-DFÜ-Parametern suchen (") + SaveFile + ")\tFehler"),
            std::string::npos);
}

TEST_F(FwParaRestoreTest, SecondBackupKeepsTheFirstUnderAStampedName)
{
  StartTcp();
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  const std::string First = ReadFileToString(SaveFile, false);
  Sim->SetParameterValue(3, "Zweite");
  ASSERT_TRUE(Abruf->SaveDfueParameter(SaveFile));
  QDir D(Dir.path());
  const QStringList Kept = D.entryList({"ParaSave_*.tmp"}, QDir::Files);
  ASSERT_EQ(Kept.size(), 1);
  // Only the length is compared: "_" plus a 17-digit stamp, as in the example at 371, where
  // 2025-03-01 12:30:15.250 gives 20250301123015250.
  EXPECT_EQ(Kept[0].size(), QString("ParaSave_yyyymmddhhnnsszzz.tmp").size());
  EXPECT_EQ(ReadFileToString(Folder + Kept[0].toStdString(), false), First);
  EXPECT_NE(ReadFileToString(SaveFile, false), First);
}

TEST(FwParaBackup, OlderBackupThatCannotMoveAsideIsNeverOverwritten)
{
  QTemporaryDir Dir;
  const std::string File = Dir.path().toStdString() + "/Save.tmp";
  const double Now = EncodeDateTime(2025, 3, 1, 12, 30, 15, 250);
  EXPECT_EQ(BackupStampedName(File, Now), Dir.path().toStdString() + "/Save_20250301123015250.tmp");
  // With no older file there is nothing to move, and that counts as success.
  EXPECT_TRUE(MoveBackupAside(File, Now)); // nothing to move
  std::ofstream(File, std::ios::binary) << "alt";
  // A folder with something in it already holds the stamped name: the rename fails.
  const std::string Blocker = BackupStampedName(File, Now);
  // A directory holding a file cannot be replaced by renaming a file onto its path, so the move
  // must fail.
  ASSERT_EQ(mkdir(Blocker.c_str(), 0700), 0);
  std::ofstream(Blocker + "/x") << "x";
  EXPECT_FALSE(MoveBackupAside(File, Now));
  // The failed move leaves the older backup in place and unchanged.
  EXPECT_EQ(ReadFileToString(File, false), "alt");
}

// An older backup whose name takes the file system's whole length is still moved aside: the
// stamp takes its room from the name's end, whole characters only, the extension stays.
TEST(FwParaBackup, OlderBackupOfTheLongestNameIsMovedAsideUnderANameThatFits)
{
  const double Now = EncodeDateTime(2025, 3, 1, 12, 30, 15, 250);
  for (const std::string Character : {"\xC3\x9C", "\xE2\x82\xAC"}) {
    // Traces the byte length of the character, 2 or 3, so a failure shows which case broke.
    SCOPED_TRACE(Character.size());
    QTemporaryDir Dir;
    const std::string Name = NameOfBytes(Character, FileNameMaxBytes - 4) + ".tmp";
    // The name, ".tmp" included, takes exactly the longest length allowed.
    ASSERT_EQ(Name.size(), FileNameMaxBytes);
    const std::string File = Dir.path().toStdString() + "/" + Name;
    std::ofstream(File, std::ios::binary) << "alt";
    ASSERT_EQ(ReadFileToString(File, false), "alt");

    const std::string Stamped = BackupStampedName(File, Now);
    const std::string StampedName = Stamped.substr(Stamped.rfind('/') + 1);
    EXPECT_LE(StampedName.size(), FileNameMaxBytes);
    EXPECT_TRUE(ValidUtf8(StampedName));
    // 22 bytes are "_", the 17-digit stamp and ".tmp".
    EXPECT_EQ(StampedName.substr(StampedName.size() - 22), "_20250301123015250.tmp");
    // The part kept before the stamp must be a leading piece of the original name, cut only at its
    // end.
    EXPECT_EQ(Name.compare(0, StampedName.size() - 22, StampedName, 0, StampedName.size() - 22), 0);
    ASSERT_TRUE(MoveBackupAside(File, Now));
    EXPECT_EQ(ReadFileToString(Stamped, false), "alt");
    EXPECT_FALSE(FileExists(File));
  }
}

// Answers to "sb" the simulated unit never gives.
TEST(FwParaBackup, AnswerThatIsNoParameterTelegramFailsTheSave)
{
  QTemporaryDir Dir;
  const std::string File = Dir.path().toStdString() + "/Save.tmp";
  TAbrufTimeouts T{};
  InitAbrufTimeouts(T);
  struct TCase { const char* Answer; int32_t Code; };
  // An upper-case "B" answer is refused as invalid. A lower-case "b" with no records counts as an
  // empty backup.
  for (const TCase& C : {TCase{"\x02" "B003abc\x03", FwUpdError::ParaAnswerInvalid},
                         TCase{"\x02" "b\x03", FwUpdError::BackupEmpty}}) {
    SCOPED_TRACE(C.Answer);
    TScriptedTransport Line({}, nullptr, "YW");
    // Queues the answer the line gives to the next telegram sent.
    Line.QueueAnswer({TScriptStep::Piece(0, C.Answer)});
    TDSfGAbruf Abruf(-1, &Line, T, Dir.path().toStdString() + "/", "");
    Abruf.FLineGone = false;
    EXPECT_FALSE(Abruf.SaveDfueParameter(File));
    int32_t G = 0, Code = 0;
    Abruf.GetFehler(G, Code);
    EXPECT_EQ(std::make_pair(G, Code), std::make_pair(FwUpdErrorGroup, C.Code));
    // A refused answer leaves no backup file behind.
    EXPECT_FALSE(FileExists(File));
  }
}

// After the update the unit's "sb" must again be a parameter telegram; anything else ends the
// restore before a write, the backup kept.
TEST(FwParaBackup, RestoreFromAnAnswerThatIsNoParameterTelegramWritesNothing)
{
  QTemporaryDir Dir;
  const std::string Save = Dir.path().toStdString() + "/Save.tmp";
  const std::string Result = Dir.path().toStdString() + "/Result.log";
  // A backup holding the single record 0003 with the value "Alt".
  std::ofstream(Save, std::ios::binary) << "\x02" "b0003\x1e" "Kennung\x1e" "S\x1e" "16\x1e" "Alt\x03";
  TAbrufTimeouts T{};
  InitAbrufTimeouts(T);
  TScriptedTransport Line({}, nullptr, "YW");
  Line.QueueAnswer({TScriptStep::Piece(0, "\x02" "1B005F5E1000\x03")}); // the unit's clock
  Line.QueueAnswer({TScriptStep::Piece(0, "\x02" "B003abc\x03")});
  TDSfGAbruf Abruf(-1, &Line, T, Dir.path().toStdString() + "/", "");
  EXPECT_FALSE(Abruf.RestoreDfueParameter(Save, Result, {}, {}));
  int32_t G = 0, Code = 0;
  Abruf.GetFehler(G, Code);
  EXPECT_EQ(std::make_pair(G, Code), std::make_pair(FwUpdErrorGroup, FwUpdError::ParaAnswerInvalid));
  // Only the clock query and the parameter query were sent; the invalid answer stopped the restore
  // before any write.
  EXPECT_EQ(Line.Sent.size(), 2u); // clock and parameters, no write
  EXPECT_TRUE(FileExists(Save));
  // The restore stops before the result file is written.
  EXPECT_FALSE(FileExists(Result));
}

TEST(FwParaBackup, FourDigitNumberIsNeverCutToThreeAndNothingIsSent)
{
  TAbrufTimeouts T{};
  InitAbrufTimeouts(T);
  TScriptedTransport Line({}, nullptr, "YW");
  TDSfGAbruf Abruf(-1, &Line, T, "", "");
  Abruf.FLineGone = false;
  TDSfGAbruf::TParaEinstellCmdData Cmd;
  Cmd.ParaNr = "1452";
  Cmd.Wert = "3";
  EXPECT_FALSE(Abruf.ParaEinstellen(Cmd));
  // A four-digit number is refused before anything is sent.
  EXPECT_TRUE(Line.Sent.empty());
  Cmd.ParaNr = "0452";
  Line.QueueAnswer({TScriptStep::Piece(0, "\x02" "C452\x1F" "7\x1F" "3\x03")});
  EXPECT_TRUE(Abruf.ParaEinstellen(Cmd));
  ASSERT_EQ(Line.Sent.size(), 1u);
  // A three-digit number goes out with its leading zero dropped, after "YWC" and before the value,
  // all between STX and ETX.
  EXPECT_EQ(Line.Sent[0], "\x02YWC4523\x03");
}

} // namespace
