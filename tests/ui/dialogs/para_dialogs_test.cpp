// The parameter input dialogs: what each input type shows, what it gives back, when the
// transfer button may be pressed, and what leaving the dialog asks.
#include "tests/ui/support/dialog_recorder.h"
#include "ui/dialogs/dlg_instanzenfilter.h"
#include "ui/shared/my_edit.h"
#include "ui/dialogs/para_eingabe_dlg.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// Fixture for the value dialog. Dialogs is declared before Dialog, so the dialog is destroyed
// while the recorder still exists.
class ParaEingabeDlgTest : public ::testing::Test
{
protected:
  // Each call destroys any earlier dialog and opens a new one, so a test can open twice and the
  // helpers below act on the newest. Passing ATexte and AWerte, separated by semicolons, puts the
  // dialog in list mode.
  TParaEingabeDlg& Open(const std::string& AWert, const std::string& ATyp, const std::string& ATexte = {},
                        const std::string& AWerte = {})
  {
    Dialog = std::make_unique<TParaEingabeDlg>(nullptr, 17, "Testparameter", AWert, ATyp, ATexte, AWerte);
    Dialog->show();
    return *Dialog;
  }
  // Types as the technician does: the field's character set applies.
  void Retype(const QString& AText)
  {
    // Clears the field first and then types one key at a time, so the field's character set and
    // length limit apply. For example, "+-7" ends as "7". Unlike setText, which skips them.
    Dialog->eWert->selectAll();
    QTest::keyClick(Dialog->eWert, Qt::Key_Delete);
    QTest::keyClicks(Dialog->eWert, AText);
  }
  // Return goes to the field; it accepts only while the transfer button is enabled.
  void PressReturn() { QTest::keyClick(Dialog->eWert, Qt::Key_Return); }
  // Requires both a hidden dialog and an Accepted result, since result() alone keeps its value
  // while the dialog stays open.
  bool Accepted() const { return !Dialog->isVisible() && Dialog->result() == QDialog::Accepted; }
  bool Enabled() const { return Dialog->bbtnUebertragen->isEnabled(); }
  QString Shown() const { return Dialog->eWert->text(); }

  TDialogRecorder Dialogs;
  std::unique_ptr<TParaEingabeDlg> Dialog;
};
} // namespace

TEST_F(ParaEingabeDlgTest, DateShownInLocalFormAndNeverSentOutsideTheUnitsCentury)
{
  Open("250101", "D");
  EXPECT_EQ(Shown(), QStringLiteral("01.01.2025"));
  EXPECT_FALSE(Enabled()) << "unchanged";
  // Eleven leaves room for the ten characters of a date plus one more, as the suffix case below
  // uses.
  EXPECT_EQ(Dialog->eWert->maxLength(), 11);

  Retype(QStringLiteral("01.01.2085"));
  EXPECT_FALSE(Enabled()) << "2085 cannot be held by a two-digit year that means 1981..2080";
  PressReturn();
  EXPECT_TRUE(Dialog->isVisible()) << "Return acts only with the button enabled";
  EXPECT_TRUE(Dialog->Result().empty());
  // A refused Return beeps instead of closing.
  EXPECT_GE(Dialogs.Beeps, 1);

  // The boundary of the unit's century: the last day is held, the next one is not.
  Retype(QStringLiteral("01.01.2081"));
  EXPECT_FALSE(Enabled()) << "2081 would be stored as 81 and read back as 1981";
  Retype(QStringLiteral("31.12.2080"));
  EXPECT_TRUE(Enabled());

  Retype(QStringLiteral("30.02.2025"));
  EXPECT_FALSE(Enabled());
  Retype(QStringLiteral("01.01.2025S"));
  EXPECT_TRUE(Enabled()) << "the suffix makes it another value";
  PressReturn();
  ASSERT_TRUE(Accepted());
  // The date goes back in its stored two-digit form, and the suffix follows it unchanged.
  EXPECT_EQ(Dialog->Result(), "250101S");
}

TEST_F(ParaEingabeDlgTest, TimeAndInvalidTime)
{
  Open("120000", "Z");
  EXPECT_EQ(Shown(), QStringLiteral("12:00:00"));
  Retype(QStringLiteral("25:00:00"));
  EXPECT_FALSE(Enabled());
  PressReturn();
  EXPECT_TRUE(Dialog->isVisible());
  Retype(QStringLiteral("12:00:00"));
  EXPECT_FALSE(Enabled()) << "the old value again";
  Retype(QStringLiteral("08:15:30"));
  ASSERT_TRUE(Enabled());
  Dialog->bbtnUebertragen->click();
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(Dialog->Result(), "081530");
}

// The result keeps the old sign and is zero-padded to the old four digits: typing "7" over "+0012"
// gives "+0007".
TEST_F(ParaEingabeDlgTest, SignedIntegerKeepsSignAndWidth)
{
  Open("+0012", "I");
  EXPECT_EQ(Shown(), QStringLiteral("+12"));
  Retype(QStringLiteral("+-7"));
  EXPECT_EQ(Shown(), QStringLiteral("7")) << "only digits can be typed";
  ASSERT_TRUE(Enabled());
  Dialog->bbtnUebertragen->click();
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(Dialog->Result(), "+0007");

  Open("+0012", "I");
  // setText skips the typing rules, so a sign can reach the field only this way.
  Dialog->eWert->setText(QStringLiteral("-5"));
  Dialog->bbtnUebertragen->click();
  EXPECT_EQ(Dialog->Result(), "-0005") << "a sign left in the field is carried over";
}

// Old and new values are compared as numbers, so leading zeros are no change. The result is padded
// to the old width, so 43 becomes "0043".
TEST_F(ParaEingabeDlgTest, IntegerComparedAsNumber)
{
  Open("0042", "I");
  EXPECT_EQ(Shown(), QStringLiteral("42"));
  Retype(QStringLiteral("042"));
  EXPECT_FALSE(Enabled()) << "042 is 42";
  Retype(QStringLiteral("43"));
  ASSERT_TRUE(Enabled());
  PressReturn();
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(Dialog->Result(), "0043");
}

// Leading and trailing spaces are not shown. The result is padded with spaces to the old length of
// six: "AB" becomes "AB    ". Clearing the field enables the button, but pressing it only shows a
// message and keeps the dialog open.
TEST_F(ParaEingabeDlgTest, TextPaddedToTheOldLengthAndEmptyRefused)
{
  Open("ABC   ", "S");
  EXPECT_EQ(Shown(), QStringLiteral("ABC"));
  EXPECT_FALSE(Enabled());
  Retype({});
  ASSERT_TRUE(Enabled());
  Dialog->bbtnUebertragen->click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Eingabeüberprüfung"));
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Das Eingabefeld ist leer !"));
  EXPECT_TRUE(Dialog->isVisible());
  Retype(QStringLiteral("AB"));
  Dialog->bbtnUebertragen->click();
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(Dialog->Result(), "AB    ");
}

TEST_F(ParaEingabeDlgTest, ExpiryEmptyMeansNoExpiry)
{
  // For an expiry, an all-zero value shows as an empty field, and an empty field is sent back as
  // that same value.
  Open("00000000", "u");
  EXPECT_TRUE(Shown().isEmpty());
  EXPECT_TRUE(Dialog->lWertInfo->isVisibleTo(Dialog.get()));
  EXPECT_TRUE(Dialog->lWertInfo->text().startsWith(QStringLiteral("Bsp.: 01.")));
  EXPECT_TRUE(Dialog->lWertInfo->text().endsWith(QStringLiteral(", Leer = \"Kein Ablauf, dauerhaft gültig\"")));
  EXPECT_FALSE(Enabled()) << "empty is 00000000, no change";
  Retype(QStringLiteral("01.01.2020 00:00:00"));
  ASSERT_TRUE(Enabled());
  Retype(QStringLiteral("01.01.2070 00:00:00"));
  EXPECT_FALSE(Enabled()) << "beyond what the unit's Unix time holds";

  Open("5E0BE100", "u");
  Retype({});
  ASSERT_TRUE(Enabled());
  Dialog->bbtnUebertragen->click();
  ASSERT_TRUE(Accepted()) << "an empty expiry field is allowed";
  EXPECT_EQ(Dialog->Result(), "00000000");
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(ParaEingabeDlgTest, UnixTimeZeroShownAsItsDate)
{
  // Zero Unix time shows as its date, and no hint is shown for this type.
  Open("00000000", "U");
  EXPECT_EQ(Shown(), QStringLiteral("01.01.1970 00:00:00"));
  EXPECT_FALSE(Dialog->lWertInfo->isVisibleTo(Dialog.get()));
}

TEST_F(ParaEingabeDlgTest, ListModeShowsAnUnknownOldValueAsItsOwnEntry)
{
  // The old value "2" is not among the values "0;1". It is added as a third entry with its own
  // text and selected, so nothing counts as changed until another entry is chosen.
  Open("2", "I", "GPRS aus;GPRS ein", "0;1");
  ASSERT_TRUE(Dialog->ListMode());
  EXPECT_FALSE(Dialog->eWert->isVisibleTo(Dialog.get()));
  ASSERT_EQ(Dialog->cbWert->count(), 3);
  EXPECT_EQ(Dialog->cbWert->itemText(2), QStringLiteral("2"));
  EXPECT_EQ(Dialog->cbWert->currentIndex(), 2);
  EXPECT_FALSE(Enabled());
  Dialog->cbWert->setCurrentIndex(1);
  ASSERT_TRUE(Enabled());
  Dialog->bbtnUebertragen->click();
  ASSERT_TRUE(Accepted());
  EXPECT_EQ(Dialog->Result(), "1");
}

// Without a change, cancelling closes at once. After a change, it asks for confirmation first: No
// keeps the dialog open, Yes closes it with an empty result.
TEST_F(ParaEingabeDlgTest, AbbruchAsksOnlyAfterAChange)
{
  Open("0042", "I");
  Dialog->btnAbbruch->click();
  EXPECT_TRUE(Dialogs.Shown.empty());
  EXPECT_FALSE(Dialog->isVisible());
  EXPECT_EQ(Dialog->result(), QDialog::Rejected);

  Open("0042", "I");
  Retype(QStringLiteral("7"));
  Dialogs.QueueAnswer(TMsgResult::Nein);
  QTest::keyClick(Dialog->eWert, Qt::Key_Escape);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Bestaetigung);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QStringLiteral("Einstellungen wurden geändert !\nAbbrechen ohne die Änderungen zu übertragen ?"));
  EXPECT_TRUE(Dialog->isVisible()) << "No keeps the dialog open";
  Dialogs.QueueAnswer(TMsgResult::Ja);
  Dialog->btnAbbruch->click();
  EXPECT_FALSE(Dialog->isVisible());
  EXPECT_TRUE(Dialog->Result().empty());
}

namespace
{
class InstanzenfilterTest : public ::testing::Test
{
protected:
  TFormDlgInstanzenfilter& Open(const std::string& AMask)
  {
    Dialog = std::make_unique<TFormDlgInstanzenfilter>(nullptr, 300, "Instanzenfilter", AMask);
    Dialog->show();
    return *Dialog;
  }
  bool Ticked(int AIndex) const { return Dialog->clbInstanzenfilter->item(AIndex)->checkState() == Qt::Checked; }
  void Toggle(int AIndex) const
  {
    QListWidgetItem* Item = Dialog->clbInstanzenfilter->item(AIndex);
    Item->setCheckState(Item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }

  TDialogRecorder Dialogs;
  std::unique_ptr<TFormDlgInstanzenfilter> Dialog;
};
} // namespace

// The mask is read from its right end: the last character belongs to entry 0, "A". So "…101" ticks
// entries 0 and 2. The 32nd, leftmost character has no entry and is written back as "0".
TEST_F(InstanzenfilterTest, MaskReadFromTheRightAndWrittenWith32Characters)
{
  Open(std::string(29, '0') + "101");
  ASSERT_EQ(Dialog->clbInstanzenfilter->count(), 31);
  EXPECT_EQ(Dialog->clbInstanzenfilter->item(0)->text(), QStringLiteral("A"));
  EXPECT_EQ(Dialog->clbInstanzenfilter->item(30)->text(), QStringLiteral("_"));
  EXPECT_TRUE(Ticked(0));
  EXPECT_FALSE(Ticked(1));
  EXPECT_TRUE(Ticked(2));
  EXPECT_FALSE(Dialog->bbtnUebertragen->isEnabled());
  Toggle(1);
  ASSERT_TRUE(Dialog->bbtnUebertragen->isEnabled());
  Toggle(1);
  EXPECT_FALSE(Dialog->bbtnUebertragen->isEnabled()) << "back to the old mask";
  Toggle(1);
  Dialog->bbtnUebertragen->click();
  EXPECT_EQ(Dialog->Result(), std::string(29, '0') + "111");
}

TEST_F(InstanzenfilterTest, ShortMaskCountsAsChangedAfterAnyTick)
{
  // A mask of 31 characters never equals the dialog's 32-character mask, so even toggling back
  // leaves the button enabled.
  Open(std::string(28, '0') + "101");
  Toggle(1);
  Toggle(1);
  EXPECT_TRUE(Dialog->bbtnUebertragen->isEnabled()) << "the dialog's mask has 32 characters";
  Dialog->findChild<QPushButton*>(QStringLiteral("btnAlleMarkieren"))->click();
  Dialog->bbtnUebertragen->click();
  EXPECT_EQ(Dialog->Result(), "0" + std::string(31, '1'));
}

TEST_F(InstanzenfilterTest, CancelAsksWhenChanged)
{
  Open(std::string(31, '1'));
  Dialog->findChild<QPushButton*>(QStringLiteral("btnMarkaufheben"))->click();
  EXPECT_FALSE(Ticked(30));
  // The first click gets the queued No and stays open. The second click finds no answer queued and
  // closes. Both clicks asked, so two messages are recorded.
  Dialogs.QueueAnswer(TMsgResult::Nein);
  Dialog->bbtnCancel->click();
  EXPECT_TRUE(Dialog->isVisible());
  Dialog->bbtnCancel->click();
  EXPECT_FALSE(Dialog->isVisible());
  EXPECT_TRUE(Dialog->Result().empty());
  EXPECT_EQ(Dialogs.Shown.size(), 2u);
}

TEST_F(ParaEingabeDlgTest, EnteringTheFieldSelectsItsText)
{
  Open("0042", "I");
  Dialog->eWert->deselect();
  QFocusEvent Enter(QEvent::FocusIn, Qt::MouseFocusReason);
  QApplication::sendEvent(Dialog->eWert, &Enter);
  // Lets any work queued by the focus event run before the selection is read.
  QApplication::processEvents();
  EXPECT_EQ(Dialog->eWert->selectedText(), QStringLiteral("42"));
}
