// The toolkit's own file dialog, opened for real: after a file was chosen, the next dialog
// opens in that file's folder, so a backup saved into a customer's folder is found there again
// by "Einspielen", and the restore result is proposed beside the file it came from.
#include "tests/ui/support/modal_helper.h"
#include "ui/shared/dialog_service.h"

#include <QDir>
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
  EXPECT_EQ(QDir::currentPath().toStdString(), CustomerFolder) << "where the result export opens";

  // A cancelled dialog leaves the folder as it was.
  EXPECT_FALSE(Show(Open, [](QFileDialog& ADialog) { ADialog.reject(); }));
  EXPECT_EQ(QDir::currentPath().toStdString(), CustomerFolder);
}
} // namespace
