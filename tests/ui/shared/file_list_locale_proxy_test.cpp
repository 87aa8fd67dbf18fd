// The file dialog's list in the program's locale: a file's size and date as the rest of the
// window writes them, not in the system's language; everything else as the file model gives it.
#include "tests/ui/support/german_locale_scope.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/file_list_locale_proxy.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace
{
// A file of 1536 bytes last changed on 1 December 2025, 09:30, in AFolder; its path.
QString WriteListedFile(const QString& AFolder)
{
  const QString Path = QDir(AFolder).filePath(QStringLiteral("Messwerte.par"));
  QFile File(Path);
  if (!File.open(QIODevice::WriteOnly) || File.write(QByteArray(1536, 'x')) != 1536)
    return {};
  File.close();
  if (!File.open(QIODevice::ReadWrite) ||
      !File.setFileTime(QDateTime(QDate(2025, 12, 1), QTime(9, 30)), QFileDevice::FileModificationTime))
    return {};
  return Path;
}

// A temporary folder with the listed file, in the program's locale.
class FileListLocaleProxyTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    Path = WriteListedFile(Dir.path());
    ASSERT_FALSE(Path.isEmpty());
  }

  GermanLocaleScope German;
  QTemporaryDir Dir;
  QString Path;
};
} // namespace

// The proxy on a file model of its own: size and date of a file in German, a folder without a
// size, the name and the other roles handed through unchanged.
TEST_F(FileListLocaleProxyTest, WritesSizeAndDateInTheProgramsLocaleAndHandsTheRestThrough)
{
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("Unterordner")));
  QFileSystemModel Files;
  Files.setRootPath(Dir.path());
  TFileListLocaleProxy List;
  List.setSourceModel(&Files);
  const QModelIndex File = List.mapFromSource(Files.index(Path));
  const QModelIndex Folder = List.mapFromSource(Files.index(QDir(Dir.path()).filePath(QStringLiteral("Unterordner"))));
  ASSERT_TRUE(File.isValid());
  ASSERT_TRUE(Folder.isValid());
  // The model may read a file's details in the background.
  for (int Tries = 0; Tries < 3000 && Files.size(Files.index(Path)) != 1536; ++Tries)
    QTest::qWait(10);
  ASSERT_EQ(Files.size(Files.index(Path)), 1536);

  EXPECT_EQ(File.siblingAtColumn(1).data().toString().toStdString(), "1,50 KiB");
  EXPECT_EQ(File.siblingAtColumn(3).data().toString().toStdString(), "01.12.25 09:30");
  EXPECT_EQ(Folder.siblingAtColumn(1).data(), List.mapToSource(Folder.siblingAtColumn(1)).data());
  EXPECT_EQ(File.siblingAtColumn(0).data().toString(), QStringLiteral("Messwerte.par"));
  EXPECT_EQ(File.siblingAtColumn(1).data(Qt::TextAlignmentRole),
            List.mapToSource(File.siblingAtColumn(1)).data(Qt::TextAlignmentRole));
}

// The toolkit's own file dialog, opened for real: its list gives a file's date and size as
// the rest of the window does, not in the system's English.
TEST_F(FileListLocaleProxyTest, FileDialogListsDateAndSizeInGerman)
{
  QString Date, Size;
  QTimer Look;
  int Looks = 0;
  QObject::connect(&Look, &QTimer::timeout,
                   [&]
                   {
                     auto* Dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                     if (Dialog == nullptr)
                       return;
                     // What the list shows: the file model, through the proxy if there is one.
                     auto* Files = Dialog->findChild<QFileSystemModel*>();
                     if (Files != nullptr)
                     {
                       QAbstractProxyModel* List = Dialog->proxyModel();
                       const QModelIndex Row =
                           List != nullptr ? List->mapFromSource(Files->index(Path)) : Files->index(Path);
                       Date = Row.siblingAtColumn(3).data().toString();
                       Size = Row.siblingAtColumn(1).data().toString();
                     }
                     // The folder is read in the background; give it a thousand looks at most
                     // (ten seconds on a quiet machine, longer on a busy one, which is slower
                     // at the reading as well).
                     if (!Size.isEmpty() || ++Looks > 1000)
                       Dialog->reject();
                   });
  Look.start(10);
  TFileDialogRequest Request;
  Request.Kind = TFileDialogRequest::Open;
  Request.Title = QStringLiteral("Parameterdatei öffnen");
  Request.Folder = Dir.path();
  Request.Filter = QStringLiteral("Parameterdateien (*.par)");
  EXPECT_FALSE(TDialogService::FileDialog(nullptr, Request)) << "cancelled";
  EXPECT_EQ(Date.toStdString(), "01.12.25 09:30");
  EXPECT_EQ(Size.toStdString(), "1,50 KiB");
}
