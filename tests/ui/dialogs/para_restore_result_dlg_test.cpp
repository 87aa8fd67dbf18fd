// The restore result dialog: rows by outcome, the filter and the export of the rows shown.
#include "device/para_result_list.h"
#include "foundation/file_helpers.h"
#include "tests/ui/support/dialog_recorder.h"
#include "ui/dialogs/para_restore_result_dlg.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
class RestoreResultDlgTest : public ::testing::Test
{
protected:
  void Add(int ANr, const std::string& AAlt, const std::string& ANeu, int AStatus)
  {
    auto Entry = std::make_unique<TParaResultListObj>();
    Entry->SetData(ANr, AAlt, ANeu, "Name " + std::to_string(ANr), AStatus);
    Results.Add(std::move(Entry));
  }
  QStringList Column0(const TFormParaRestoreResultDlg& ADialog) const
  {
    QStringList Numbers;
    for (int I = 0; I < ADialog.lvParaResult->topLevelItemCount(); ++I)
      Numbers << ADialog.lvParaResult->topLevelItem(I)->text(0);
    return Numbers;
  }
  // Presses "Speichern" with the file dialog answered by AName in the test folder.
  std::string Save(TFormParaRestoreResultDlg& ADialog, const QString& AName)
  {
    const QString File = Dir.filePath(AName);
    Dialogs.QueueFileChoice(File);
    ADialog.findChild<QPushButton*>(QStringLiteral("bbtnParaSpeichern"))->click();
    return ReadFileToString(File.toStdString(), false);
  }

  QTemporaryDir Dir;
  TDialogRecorder Dialogs;
  TParaResultList Results;
};
} // namespace

TEST_F(RestoreResultDlgTest, FilterShowsOneOutcomeAndTheExportWritesWhatIsShown)
{
  Add(3, "ALT", "NEU", 0);
  Add(10, "W", "", 1);
  Add(15, "8", "", 2);
  Add(24, "3", "4", 0);
  TFormParaRestoreResultDlg Dialog(nullptr, Results, "/irgendwo/NG_X.par");
  EXPECT_EQ(Dialog.windowTitle(), QStringLiteral("Parametrierergebnis"));
  ASSERT_TRUE(Dialog.rbAlle->isChecked());
  EXPECT_EQ(Column0(Dialog), (QStringList{"3", "10", "15", "24"}));
  EXPECT_EQ(Dialog.lvParaResult->topLevelItem(0)->text(3), QStringLiteral("NEU"));

  Dialog.rbOK->click();
  EXPECT_EQ(Column0(Dialog), (QStringList{"3", "24"}));
  Dialog.rbFehler->click();
  EXPECT_EQ(Column0(Dialog), (QStringList{"10"}));
  Dialog.rbOhne->click();
  EXPECT_EQ(Column0(Dialog), (QStringList{"15"}));

  EXPECT_EQ(Save(Dialog, QStringLiteral("ohne.txt")),
            "Status\tNr.\tBezeichnung\tWert alt\tWert neu\r\nNicht erfolgt\t15\tName 15\t8\t\r\n");
  ASSERT_EQ(Dialogs.FileRequests.size(), 1u);
  EXPECT_EQ(Dialogs.FileRequests[0].Title, QStringLiteral("Parametrierergebnis speichern unter"));
  EXPECT_EQ(Dialogs.FileRequests[0].FileName, QStringLiteral("NG_X_ParaErg.txt"));

  Dialog.rbAlle->click();
  EXPECT_EQ(Save(Dialog, QStringLiteral("alle.txt")),
            "Status\tNr.\tBezeichnung\tWert alt\tWert neu\r\n"
            "Erfolgreich\t3\tName 3\tALT\tNEU\r\n"
            "Nicht erfolgreich\t10\tName 10\tW\t\r\n"
            "Nicht erfolgt\t15\tName 15\t8\t\r\n"
            "Erfolgreich\t24\tName 24\t3\t4\r\n");
}

// A reader hears a row's outcome, which the list shows only as a coloured picture, in the
// words the saved result writes for it; the legend's pictures are named by the same words.
TEST_F(RestoreResultDlgTest, AReaderHearsEachOutcomeInTheWordsOfTheSavedResult)
{
  Add(3, "ALT", "NEU", 0);
  Add(10, "W", "", 1);
  Add(15, "8", "", 2);
  TFormParaRestoreResultDlg Dialog(nullptr, Results, "NG_X.par");
  // A reader meets the rows of a list laid out on the screen.
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  // The list lays out its rows when it is first drawn; the toolkit finds a row only then.
  Dialog.lvParaResult->doItemsLayout();
  // The saved result's words, row by row: the first field of each line after the header.
  const QStringList Lines = QString::fromStdString(Save(Dialog, QStringLiteral("alle.txt"))).split(QStringLiteral("\r\n"));
  ASSERT_EQ(Lines.size(), 5) << "header, three rows, the end";
  const QString Words[] = {Lines[1].section(u'\t', 0, 0), Lines[2].section(u'\t', 0, 0), Lines[3].section(u'\t', 0, 0)};
  EXPECT_EQ(Words[0], QStringLiteral("Erfolgreich"));
  EXPECT_EQ(Words[1], QStringLiteral("Nicht erfolgreich"));
  EXPECT_EQ(Words[2], QStringLiteral("Nicht erfolgt"));

  QAccessibleTableInterface* Table = QAccessible::queryAccessibleInterface(Dialog.lvParaResult)->tableInterface();
  ASSERT_NE(Table, nullptr);
  const QString Numbers[] = {QStringLiteral("3"), QStringLiteral("10"), QStringLiteral("15")};
  for (int Row = 0; Row < 3; ++Row)
  {
    SCOPED_TRACE(Row);
    QAccessibleInterface* First = Table->cellAt(Row, 0);
    ASSERT_NE(First, nullptr);
    EXPECT_EQ(First->text(QAccessible::Name), Numbers[Row] + QStringLiteral(", ") + Words[Row]);
    EXPECT_EQ(Dialog.lvParaResult->topLevelItem(Row)->text(0), Numbers[Row]) << "the list shows the number alone";
    QAccessibleInterface* Second = Table->cellAt(Row, 1);
    ASSERT_NE(Second, nullptr);
    EXPECT_EQ(Second->text(QAccessible::Name), QStringLiteral("Name ") + Numbers[Row]);
  }

  const char* const Legends[] = {"imageOK", "imageFehler", "imageOhne"};
  for (int Status = 0; Status < 3; ++Status)
  {
    auto* Picture = Dialog.findChild<QLabel*>(QString::fromLatin1(Legends[Status]));
    ASSERT_NE(Picture, nullptr) << Legends[Status];
    QAccessibleInterface* Heard = QAccessible::queryAccessibleInterface(Picture);
    EXPECT_EQ(Heard->role(), QAccessible::Graphic) << Legends[Status];
    EXPECT_EQ(Heard->text(QAccessible::Name), Words[Status]) << Legends[Status];
  }

  // A filter refills the list: the rows shown keep their words.
  Dialog.rbFehler->click();
  ASSERT_EQ(Dialog.lvParaResult->topLevelItemCount(), 1);
  Dialog.lvParaResult->doItemsLayout();
  QAccessibleInterface* Refilled = Table->cellAt(0, 0);
  ASSERT_NE(Refilled, nullptr);
  EXPECT_EQ(Refilled->text(QAccessible::Name), QStringLiteral("10, Nicht erfolgreich"));
}

TEST_F(RestoreResultDlgTest, TheNewValuesStandInViewWithoutScrollingSideways)
{
  // What a restore wrote is the point of the dialog: "Wert neu" stays in view, with a few
  // rows and with as many as make the list scroll down.
  for (const int Rows : {3, 60})
  {
    Results.Clear();
    for (int Nr = 1; Nr <= Rows; ++Nr)
      Add(Nr, "alter Wert", "neuer Wert", 0);
    TFormParaRestoreResultDlg Dialog(nullptr, Results, "/irgendwo/NG_X.par");
    Dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
    QTreeWidget* List = Dialog.lvParaResult;
    EXPECT_EQ(List->verticalScrollBar()->isVisible(), Rows > 3) << Rows << " rows";
    EXPECT_LE(List->header()->length(), List->viewport()->width()) << Rows << " rows";
    EXPECT_EQ(List->horizontalScrollBar()->maximum(), 0) << Rows << " rows";
    EXPECT_GE(List->columnWidth(3), 150) << Rows << " rows: room for a new value";
  }
}

TEST_F(RestoreResultDlgTest, AllWrittenLeavesTheOtherFiltersEmpty)
{
  Add(3, "A", "B", 0);
  TFormParaRestoreResultDlg Dialog(nullptr, Results, "NG_Y.par");
  Dialog.rbFehler->click();
  EXPECT_EQ(Dialog.lvParaResult->topLevelItemCount(), 0);
  EXPECT_EQ(Save(Dialog, QStringLiteral("leer.txt")), "Status\tNr.\tBezeichnung\tWert alt\tWert neu\r\n");
  Dialog.rbOhne->click();
  EXPECT_EQ(Dialog.lvParaResult->topLevelItemCount(), 0);
}

TEST_F(RestoreResultDlgTest, UnwritableExportIsReportedAndWritesNothing)
{
  Add(3, "A", "B", 0);
  TFormParaRestoreResultDlg Dialog(nullptr, Results, "NG_Y.par");
  EXPECT_EQ(Save(Dialog, QStringLiteral("fehlt/ergebnis.txt")), "");
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Fehler);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("ergebnis.txt")));
}
