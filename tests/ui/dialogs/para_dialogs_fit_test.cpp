// The parameter dialogs show all they hold: an old value longer than may be typed shows whole
// (and so counts as no change), the value dialog's hint of every input type fits its label,
// and the bus-address list shows its addresses in four columns without scrolling.
#include "tests/ui/support/dialog_recorder.h"
#include "ui/dialogs/dlg_instanzenfilter.h"
#include "ui/shared/my_edit.h"
#include "ui/dialogs/para_eingabe_dlg.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <ostream>
#include <set>

namespace
{
const std::string Forty = "ABCDEFGHIJ0123456789abcdefghij9876543210";

// One opening of the value dialog.
struct TValueCase
{
  const char* Name;
  std::string Typ;
  std::string Old;
  QString Shown; // what the field shows
  std::string ListTexte;
  std::string ListWerte;
};

void PrintTo(const TValueCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

std::string CaseName(const ::testing::TestParamInfo<TValueCase>& AInfo)
{
  return AInfo.param.Name;
}

class ValueDialogCaseTest : public ::testing::TestWithParam<TValueCase>
{
protected:
  void Open()
  {
    const TValueCase& Case = GetParam();
    Dialog = std::make_unique<TParaEingabeDlg>(nullptr, 64, "Testparameter", Case.Old, Case.Typ, Case.ListTexte,
                                               Case.ListWerte);
    Dialog->show();
  }

  TDialogRecorder Dialogs;
  std::unique_ptr<TParaEingabeDlg> Dialog;
};

class OldValueShownWholeTest : public ValueDialogCaseTest
{
};

class ValueHintFitsTest : public ValueDialogCaseTest
{
};
} // namespace

INSTANTIATE_TEST_SUITE_P(
    Types, OldValueShownWholeTest,
    ::testing::Values(TValueCase{"OtherType", "X", Forty, QString::fromLatin1(Forty), {}, {}},
                      TValueCase{"NoDefinition", "", Forty, QString::fromLatin1(Forty), {}, {}},
                      TValueCase{"IntegerOfElevenDigits", "I", "000012345678901", QStringLiteral("12345678901"), {}, {}},
                      TValueCase{"TextOfFortyCharacters", "S", Forty, QString::fromLatin1(Forty), {}, {}}),
    CaseName);

// Shown whole, untouched it is no change: Abbruch asks nothing and Übertragen stays off.
TEST_P(OldValueShownWholeTest, UntouchedValueIsNoChange)
{
  Open();
  EXPECT_EQ(Dialog->eWert->text(), GetParam().Shown);
  EXPECT_FALSE(Dialog->bbtnUebertragen->isEnabled());
  Dialog->btnAbbruch->click();
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(Dialog->isVisible());
  EXPECT_EQ(Dialog->result(), QDialog::Rejected);
}

// An edit of a long value sends the value as edited, not one cut to the field's limit; the
// limit still holds for what is typed.
TEST(OldValueTypingLimitTest, EditKeepsTheRestAndTypingStaysLimited)
{
  TDialogRecorder Dialogs;
  TParaEingabeDlg Dialog(nullptr, 64, "Testparameter", Forty, "X", {}, {});
  Dialog.show();
  Dialog.eWert->setFocus();
  Dialog.eWert->end(false);
  QTest::keyClick(Dialog.eWert, Qt::Key_Backspace);
  QTest::keyClicks(Dialog.eWert, QStringLiteral("xyz"));
  EXPECT_EQ(Dialog.eWert->text().size(), 39) << "over a longer text nothing more can be typed";
  ASSERT_TRUE(Dialog.bbtnUebertragen->isEnabled());
  Dialog.bbtnUebertragen->click();
  EXPECT_EQ(Dialog.Result(), Forty.substr(0, 39));

  TParaEingabeDlg Again(nullptr, 64, "Testparameter", Forty, "X", {}, {});
  Again.show();
  Again.eWert->selectAll();
  QTest::keyClicks(Again.eWert, QString(35, QLatin1Char('q')));
  EXPECT_EQ(Again.eWert->text(), QString(30, QLatin1Char('q'))) << "typed text keeps to the field's 30 characters";
  Again.eWert->setCursorPosition(10);
  QTest::keyClick(Again.eWert, Qt::Key_Backspace);
  QTest::keyClicks(Again.eWert, QStringLiteral("r"));
  EXPECT_EQ(Again.eWert->text(), QString(9, QLatin1Char('q')) + QLatin1Char('r') + QString(20, QLatin1Char('q')))
      << "the cursor stays where the technician types";
}

INSTANTIATE_TEST_SUITE_P(Types, ValueHintFitsTest,
                         ::testing::Values(TValueCase{"Integer", "I", "0042", {}, {}, {}},
                                           TValueCase{"Text", "S", "ABC", {}, {}, {}},
                                           TValueCase{"Date", "D", "250101", {}, {}, {}},
                                           TValueCase{"Time", "Z", "120000", {}, {}, {}},
                                           TValueCase{"UnixTime", "U", "5E0BE100", {}, {}, {}},
                                           TValueCase{"Expiry", "u", "00000000", {}, {}, {}},
                                           TValueCase{"ExpirySet", "u", "5E0BE100", {}, {}, {}},
                                           TValueCase{"Other", "X", "abc", {}, {}, {}},
                                           TValueCase{"List", "I", "1", {}, "aus;ein", "0;1"}),
                         CaseName);

// What the hint says is inside its label, the label inside its group, the group inside the
// dialog: nothing of it is cut off.
TEST_P(ValueHintFitsTest, HintShowsWhole)
{
  Open();
  QLabel* Hint = Dialog->lWertInfo;
  if (GetParam().Typ == "u")
  {
    ASSERT_TRUE(Hint->isVisibleTo(Dialog.get()));
  }
  if (!Hint->isVisibleTo(Dialog.get()))
    return;
  const QRect Room = Hint->contentsRect();
  const int Flags = Hint->wordWrap() ? static_cast<int>(Qt::TextWordWrap) : 0;
  const QRect Needed = Hint->fontMetrics().boundingRect(QRect(0, 0, Room.width(), 10000), Flags, Hint->text());
  EXPECT_LE(Needed.width(), Room.width()) << Hint->text().toStdString();
  EXPECT_LE(Needed.height(), Room.height()) << Hint->text().toStdString();
  auto* Group = Dialog->findChild<QGroupBox*>(QStringLiteral("gpParameter"));
  ASSERT_NE(Group, nullptr);
  EXPECT_TRUE(Group->contentsRect().contains(Hint->geometry()));
  EXPECT_TRUE(Dialog->rect().contains(Group->geometry()));
  EXPECT_FALSE(Hint->geometry().intersects(Dialog->eWert->geometry()));
  EXPECT_FALSE(Group->geometry().intersects(Dialog->bbtnUebertragen->geometry()));
}

// All 31 addresses in view at once, top to bottom in four columns of eight.
TEST(InstanzenfilterLayoutTest, AddressesInFourColumnsAllInView)
{
  TDialogRecorder Dialogs;
  TFormDlgInstanzenfilter Dialog(nullptr, 300, "Instanzenfilter", std::string(32, '0'));
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  QListWidget* List = Dialog.clbInstanzenfilter;
  ASSERT_EQ(List->count(), 31);
  const QRect View = List->viewport()->rect();
  std::map<int, std::vector<int>> Columns; // left edge -> entries, top to bottom
  std::set<int> Rows;
  for (int I = 0; I < List->count(); ++I)
  {
    const QRect Item = List->visualItemRect(List->item(I));
    EXPECT_TRUE(View.contains(Item)) << List->item(I)->text().toStdString();
    Columns[Item.left()].push_back(I);
    Rows.insert(Item.top());
  }
  ASSERT_EQ(Columns.size(), 4u);
  int Next = 0;
  for (const auto& [Left, Entries] : Columns)
  {
    EXPECT_EQ(Entries.front(), Next) << "column at " << Left;
    EXPECT_EQ(Entries.size(), Next < 24 ? 8u : 7u) << "column at " << Left;
    Next += static_cast<int>(Entries.size());
  }
  EXPECT_EQ(Rows.size(), 8u);
  EXPECT_FALSE(List->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(List->verticalScrollBar()->isVisible());
  EXPECT_TRUE(Dialog.rect().contains(List->geometry()));
}
