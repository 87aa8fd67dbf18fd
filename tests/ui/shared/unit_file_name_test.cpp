// File names made from the unit's identification and paths the technician chooses: no control
// character and no name too long for the file system, and folders named with umlauts work for
// the backup, the text export and the restore result export (real files, the real window, the
// simulated unit).
#include "foundation/file_helpers.h"
#include "foundation/file_path_text.h"
#include "foundation/program_files.h"
#include "tests/ui/support/modal_helper.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "ui/dialogs/para_restore_result_dlg.h"
#include "ui/pages/parameter_list/parameter_list_files.h"
#include "ui/shared/unit_file_name.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <climits>

namespace
{
// True when the name holds a control character of Latin-1 (C0, DEL or C1).
bool HasControlChar(const QString& AName)
{
  for (QChar C : AName)
    if (C.unicode() < 0x20 || (C.unicode() >= 0x7F && C.unicode() <= 0x9F))
      return true;
  return false;
}

size_t FileSystemBytes(const QString& AName)
{
  return PathBytes(AName).size();
}

struct TIdentCase
{
  const char* Name;
  std::string Kennung;  // as the unit sends it (Latin-1)
  QString Expected;     // the whole proposed backup name, or empty where only its length is fixed
};

std::string Repeated(const std::string& APiece, int ATimes)
{
  std::string R;
  for (int I = 0; I < ATimes; ++I)
    R += APiece;
  return R;
}

const TIdentCase IdentCases[] = {
    {"ControlCharactersBecomeUnderscores", "A\x01" "B\x1B" "C\nD\tE\x7F" "F\x85", QStringLiteral("NG_A_B_C_D_E_F__4711.par")},
    {"NulAndTheNineCharacters", std::string("A\0B/C:D", 7), QStringLiteral("NG_A_BCD_4711.par")},
    {"ThreeHundredCharacters", Repeated("Station ", 38) + "ENDE", QString()},
    {"ThreeHundredUmlauts", Repeated("\xDC", 300), QString()},
    {"ThreeHundredControlCharacters", Repeated("\x1B", 300), QString()},
};

// The case's name, not its bytes, in a failure's message.
void PrintTo(const TIdentCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class IdentificationNameTest : public ::testing::TestWithParam<TIdentCase>
{
};

TEST_P(IdentificationNameTest, ProposedNamesKeepNoControlCharacterAndFitTheFileSystem)
{
  const TIdentCase& C = GetParam();
  const QString Backup = ProposedBackupName(false, C.Kennung, "4711");
  const QString Export = ProposedExportName(C.Kennung);
  if (!C.Expected.isEmpty())
  {
    EXPECT_EQ(Backup, C.Expected);
  }
  for (const QString& Name : {Backup, Export})
  {
    EXPECT_FALSE(HasControlChar(Name)) << Name.toStdString();
    EXPECT_LE(FileSystemBytes(Name), static_cast<size_t>(NAME_MAX)) << Name.toStdString();
    // Whole characters only: the bytes read back as the same name.
    EXPECT_EQ(PathQString(PathBytes(Name)), Name);
  }
  // The identification gives way; prefix, serial number and extension stay whole.
  EXPECT_TRUE(Backup.startsWith(QStringLiteral("NG_"))) << Backup.toStdString();
  EXPECT_TRUE(Backup.endsWith(QStringLiteral("_4711.par"))) << Backup.toStdString();
  EXPECT_TRUE(Export.startsWith(QStringLiteral("DFUPara_"))) << Export.toStdString();
  EXPECT_TRUE(Export.endsWith(QStringLiteral(".txt"))) << Export.toStdString();
  if (C.Kennung.size() >= 300)
  {
    EXPECT_GE(FileSystemBytes(Backup), static_cast<size_t>(NAME_MAX - 1)) << "cut only as far as needed";
  }
}

INSTANTIATE_TEST_SUITE_P(UnitIdentification, IdentificationNameTest, ::testing::ValuesIn(IdentCases),
                         [](const ::testing::TestParamInfo<TIdentCase>& AInfo) { return std::string(AInfo.param.Name); });

// A serial number far beyond any name: the identification goes first, then the number gives
// way as far as it must; prefix and extension stay.
TEST(BackupName, VeryLongSerialNumberIsCutAfterTheIdentification)
{
  std::string Number;
  for (int I = 0; I < 130000; ++I)
    Number += static_cast<char>('0' + I % 10);
  const QString Name = ProposedBackupName(true, "Station", Number);
  EXPECT_EQ(FileSystemBytes(Name), static_cast<size_t>(NAME_MAX));
  EXPECT_EQ(Name, QStringLiteral("KVR__") + QString::fromLatin1(Number.substr(0, NAME_MAX - 9).c_str()) +
                      QStringLiteral(".par"));
}

TEST(ResultExportName, RestoredFileOfTheLongestNameStillGivesAName)
{
  const QString Longest = QString(NAME_MAX - 4, QLatin1Char('x')) + QStringLiteral(".par");
  const QString Name = TFormParaRestoreResultDlg::ProposedResultName(PathBytes(QStringLiteral("/tmp/") + Longest));
  EXPECT_LE(FileSystemBytes(Name), static_cast<size_t>(NAME_MAX));
  EXPECT_TRUE(Name.endsWith(QStringLiteral("_ParaErg.txt")));
  EXPECT_EQ(TFormParaRestoreResultDlg::ProposedResultName(PathBytes(QStringLiteral("/tmp/Müller/Süd.par"))),
            QStringLiteral("Süd_ParaErg.txt"));
}

// ---------------------------------------------------------------------------------------
// The parameter list page in a folder named with umlauts

class UnitFilePathsTest : public SimWindowTest
{
protected:
  void ConnectAndEnterList(const std::string& AKennung = {})
  {
    // The unit's clock stands still, so two reads give the same telegram.
    Sim->SetWallClock([] { return int64_t{1735732800}; });
    if (!AKennung.empty())
    {
      ASSERT_TRUE(Sim->SetParameterValue(3, AKennung));
    }
    ReadUnit(Sim->ParameterValue(61));
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsParameterliste"));
    Sim->ClearRecords();
  }
  // A folder "Müller" inside the test's folder; its path as the dialog gives it.
  QString Mueller()
  {
    const QString Folder = Dir.filePath(QStringLiteral("Müller"));
    EXPECT_TRUE(QDir().mkpath(Folder));
    return Folder;
  }
  static std::string Content(const QString& AFile) { return ReadFileToString(PathBytes(AFile), false); }
  std::string UnitTelegram() const
  {
    std::string Answer;
    EXPECT_TRUE(Window->FDevice->ReadParameterTelegramSB(Answer));
    return Answer;
  }
};
} // namespace

TEST_F(UnitFilePathsTest, BackupExportAndResultExportWriteIntoAFolderWithUmlauts)
{
  ConnectAndEnterList();
  const QString Folder = Mueller();

  const QString Backup = Folder + QStringLiteral("/Sicherung.par");
  Dialogs.QueueFileChoice(Backup);
  Click("btnParaBackup");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  ASSERT_TRUE(QFile::exists(Backup));
  EXPECT_EQ(Content(Backup), UnitTelegram());

  const QString Export = Folder + QStringLiteral("/Export.txt");
  Dialogs.QueueFileChoice(Export);
  Click("bbtnParaSpeichern");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  EXPECT_EQ(Content(Export).rfind("DSfG-Busteilnehmer: ", 0), 0u);

  // Restoring the backup after the unit changed one value: the result export proposes the
  // backup's name and writes into the same folder.
  ASSERT_TRUE(Sim->SetParameterValue(10, "Y"));
  std::string Result;
  OnNextModal<TFormParaRestoreResultDlg>(
      [&](TFormParaRestoreResultDlg& ADialog)
      {
        Dialogs.QueueFileChoice(Folder + QStringLiteral("/Ergebnis.txt"));
        ADialog.bbtnParaSpeichernClick();
        Result = Content(Folder + QStringLiteral("/Ergebnis.txt"));
        ADialog.reject();
      });
  Dialogs.QueueFileChoice(Backup);
  Click("btnParaRestore");
  EXPECT_EQ(Dialogs.FileRequests.back().FileName, QStringLiteral("Sicherung_ParaErg.txt"));
  EXPECT_EQ(Dialogs.FileRequests.back().Folder, Folder) << "it opens where the restored file was chosen";
  EXPECT_EQ(Result.rfind("Status\tNr.\tBezeichnung\tWert alt\tWert neu\r\nErfolgreich\t10\t", 0), 0u) << Result;
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
}

// The proposed names of an identification with control characters and of one of 300
// characters are taken as they are: both files are written.
TEST_F(UnitFilePathsTest, NamesFromALongOrControlCharacterIdentificationCanBeWritten)
{
  const std::string Kennung = "A\x01" "B\x1B" "C\nD\tE\x7F" + Repeated("\xDC", 300);
  ConnectAndEnterList(Kennung);
  ASSERT_EQ(Text("EKennung"), Kennung);
  const QString Folder = Mueller();
  const struct
  {
    const char* Button;
    QString Prefix, Suffix;
  } Files[] = {
      {"btnParaBackup", QStringLiteral("NG_A_B_C_D_E_ÜÜ"), QString::fromStdString('_' + Sim->ParameterValue(103) + ".par")},
      {"bbtnParaSpeichern", QStringLiteral("DFUPara_A_B_C_D_E_ÜÜ"), QStringLiteral("Ü.txt")},
  };
  for (const auto& F : Files)
  {
    SCOPED_TRACE(F.Button);
    Dialogs.FileRequests.clear();
    Click(F.Button); // cancelled: only the proposal is wanted
    ASSERT_EQ(Dialogs.FileRequests.size(), 1u);
    const QString Proposed = Dialogs.FileRequests[0].FileName;
    EXPECT_TRUE(Proposed.startsWith(F.Prefix)) << Proposed.toStdString();
    EXPECT_TRUE(Proposed.endsWith(F.Suffix)) << Proposed.toStdString();
    const QString File = Folder + QLatin1Char('/') + Proposed;
    Dialogs.QueueFileChoice(File);
    Click(F.Button);
    EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
    EXPECT_TRUE(QFile::exists(File)) << Proposed.toStdString();
  }
}

// A message that names a file names it as the technician sees it in the folder.
TEST_F(UnitFilePathsTest, MessagesNameFilesInFoldersWithUmlautsReadably)
{
  ConnectAndEnterList();
  const QString Folder = Mueller();
  Window->FLogoFile = PathBytes(Folder + QStringLiteral("/Logo.jpg"));
  Dialogs.QueuePrinterFile(Folder + QStringLiteral("/Blatt.pdf"));
  Click("btnParaDatenblatt");
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(Folder + QStringLiteral("/Logo.jpg"))) << Dialogs.Shown[0].Text.toStdString();

  Dialogs.Shown.clear();
  Dialogs.QueueFileChoice(Folder + QStringLiteral("/fehlt/Export.txt"));
  Click("bbtnParaSpeichern");
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(Folder + QStringLiteral("/fehlt/Export.txt")))
      << Dialogs.Shown[0].Text.toStdString();
}

// Offline: a file opened from a folder with umlauts is proposed again, as it was chosen, when
// the edited list is saved, and saving writes it there.
TEST_F(UnitFilePathsTest, OfflineFileFromAFolderWithUmlautsIsProposedAndSavedAgain)
{
  Window = std::make_unique<TFormMainPendrix>(QStringList{}, IniFile);
  Click("rbStartOffline");
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsParameterliste"));
  const QString File = Mueller() + QStringLiteral("/Süd.par");
  const std::string Original = ReadFileToString(ProgramDir() + "SimDfueNG.par", false);
  ASSERT_FALSE(Original.empty());
  ASSERT_TRUE(WriteStringToFile(Original, PathBytes(File), true, false, false));
  Dialogs.QueueFileChoice(File);
  Click("btnParaOfflineOeffnen");
  ASSERT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();

  Dialogs.QueueFileChoice(File);
  Click("btnParaOfflineSpeichern");
  EXPECT_EQ(Dialogs.FileRequests.back().FileName, File);
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  EXPECT_FALSE(Content(File).empty());
  EXPECT_FALSE(Window->FOfflineModified);
}
