// The toolkit's own file dialog, opened for real: after a file was chosen, the next dialog
// opens in that file's folder, so a backup saved into a customer's folder is found there again
// by "Einspielen", and the restore result is proposed beside the file it came from. The
// process's current folder stays where it was: the program's own files (its settings, the
// logo, the firmware update's log) are found beside the program whatever was chosen.
#include "device/device_access.h"
#include "foundation/program_files.h"
#include "tests/ui/support/modal_helper.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/main_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace
{
class FileDialogFolderTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Start.isValid());
    ASSERT_TRUE(Customer.isValid());
    ASSERT_TRUE(QDir::setCurrent(Start.path()));
  }
  void TearDown() override { QDir::setCurrent(Before); }

  // Shows the real dialog for ARequest and hands it to AAnswer once it is up.
  static bool Show(TFileDialogRequest& ARequest, std::function<void(QFileDialog&)> AAnswer)
  {
    OnNextModal<QFileDialog>(std::move(AAnswer));
    return TDialogService::FileDialog(nullptr, ARequest);
  }

  const QString Before = QDir::currentPath();
  QTemporaryDir Start;
  QTemporaryDir Customer;
};

TEST_F(FileDialogFolderTest, TheNextDialogOpensWhereTheLastFileWasChosen)
{
  TFileDialogRequest Save;
  Save.Kind = TFileDialogRequest::Save;
  Save.Title = QStringLiteral("Parameter sichern unter");
  Save.Filter = QStringLiteral("Parameter-Datei (*.par *.PAR)");
  Save.FileName = QStringLiteral("NG_Station.par");
  const QString Chosen = QDir(Customer.path()).filePath(QStringLiteral("NG_Station.par"));
  ASSERT_TRUE(Show(Save,
                   [&](QFileDialog& ADialog)
                   {
                     ADialog.selectFile(Chosen);
                     static_cast<QDialog&>(ADialog).accept(); // as the button does
                   }));
  EXPECT_EQ(Save.FileName.toStdString(), Chosen.toStdString());

  // "Einspielen" next: its dialog names no folder and opens in the customer's.
  TFileDialogRequest Open;
  Open.Kind = TFileDialogRequest::Open;
  Open.Title = QStringLiteral("Parameterdatei auswählen");
  QString OpenedIn;
  EXPECT_FALSE(Show(Open,
                    [&](QFileDialog& ADialog)
                    {
                      OpenedIn = ADialog.directory().absolutePath();
                      ADialog.reject();
                    }));
  const std::string CustomerFolder = QDir(Customer.path()).absolutePath().toStdString();
  EXPECT_EQ(OpenedIn.toStdString(), CustomerFolder);
  const std::string StartFolder = QDir(Start.path()).absolutePath().toStdString();
  EXPECT_EQ(QDir::currentPath().toStdString(), StartFolder) << "the process's current folder stays";

  // A cancelled dialog leaves the folder as it was.
  EXPECT_FALSE(Show(Open, [](QFileDialog& ADialog) { ADialog.reject(); }));
  TFileDialogRequest Again;
  Again.Kind = TFileDialogRequest::Open;
  EXPECT_FALSE(Show(Again,
                    [&](QFileDialog& ADialog)
                    {
                      OpenedIn = ADialog.directory().absolutePath();
                      ADialog.reject();
                    }));
  EXPECT_EQ(OpenedIn.toStdString(), CustomerFolder);
  EXPECT_EQ(QDir::currentPath().toStdString(), StartFolder);

  // The program's own files stay beside the program, though the customer's folder holds
  // files of the same names.
  for (const char* Name : {"pendrix.ini", "Logo.jpg"})
  {
    QFile Decoy(QDir(Customer.path()).filePath(QString::fromLatin1(Name)));
    ASSERT_TRUE(Decoy.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(QDir::isAbsolutePath(QString::fromStdString(ProgramIniFileName()))) << ProgramIniFileName();
  EXPECT_EQ(ProgramIniFileName().rfind(ProgramDir(), 0), 0u) << ProgramIniFileName();
  TFormMainPendrix Window(QStringList{}, QDir(Start.path()).filePath(QStringLiteral("eigene.ini")).toStdString());
  EXPECT_EQ(Window.FExeDir, ProgramDir());
  EXPECT_EQ(Window.FLogoFile, ProgramDir() + "Logo.jpg");
  EXPECT_TRUE(QDir::isAbsolutePath(QString::fromStdString(Window.FLogoFile))) << Window.FLogoFile;
  EXPECT_EQ(Window.FDevice->FExeDir, ProgramDir()) << "the folder of the firmware update's log";
}
} // namespace
