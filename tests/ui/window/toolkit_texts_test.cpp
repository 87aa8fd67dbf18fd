// The toolkit's own dialogs (file choice, printer) speak German like the rest of the program,
// with German dates and sizes.
#include "ui/shared/dialog_service.h"
#include "ui/window/pendrix_application.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTranslator>
#include <gtest/gtest.h>

TEST(ToolkitTexts, FileAndPrinterDialogsSpeakGerman)
{
  QTranslator Texts;
  ASSERT_TRUE(InstallGermanToolkitTexts(Texts)) << "the package qt6-translations-l10n is missing";
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Suchen in:"));
  EXPECT_EQ(QCoreApplication::translate("QPrintDialog", "Print"), QStringLiteral("Drucken"));
  QCoreApplication::removeTranslator(&Texts);
  EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

namespace
{
// The program's locale for one test; the one before comes back afterwards.
class GermanLocaleScope
{
public:
  GermanLocaleScope() { UseGermanLocale(); }
  ~GermanLocaleScope() { QLocale::setDefault(FBefore); }
  GermanLocaleScope(const GermanLocaleScope&) = delete;
  GermanLocaleScope& operator=(const GermanLocaleScope&) = delete;

private:
  QLocale FBefore;
};
} // namespace

TEST(ToolkitTexts, DatesSizesAndStandardButtonsInGerman)
{
  GermanLocaleScope German;
  QTranslator Texts;
  ASSERT_TRUE(InstallGermanToolkitTexts(Texts));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 12), QStringLiteral("d. MMMM yyyy")), QStringLiteral("12. Dezember 2026"));
  EXPECT_EQ(QLocale().toString(QDate(2026, 12, 12), QStringLiteral("MMM")), QStringLiteral("Dez."));
  EXPECT_EQ(QLocale().formattedDataSize(1536), QStringLiteral("1,50 KiB"));
  QDialogButtonBox Buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel);
  EXPECT_EQ(Buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
  EXPECT_EQ(Buttons.button(QDialogButtonBox::Open)->text(), QString::fromUtf8("Öffnen"));
  QCoreApplication::removeTranslator(&Texts);
}

// The toolkit's own file dialog, opened for real: its list gives a file's date and size as
// the rest of the window does, not in the system's English.
TEST(ToolkitTexts, FileDialogListsDateAndSizeInGerman)
{
  GermanLocaleScope German;
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const QString Path = Dir.filePath(QStringLiteral("Messwerte.par"));
  {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    ASSERT_EQ(File.write(QByteArray(1536, 'x')), 1536);
  }
  const QDateTime Modified(QDate(2025, 12, 1), QTime(9, 30));
  {
    QFile File(Path);
    ASSERT_TRUE(File.open(QIODevice::ReadWrite));
    ASSERT_TRUE(File.setFileTime(Modified, QFileDevice::FileModificationTime));
  }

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
