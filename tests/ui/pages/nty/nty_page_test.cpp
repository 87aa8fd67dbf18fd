// The NTY masks tab and its dialog: the list built from the unit's answer, the dialog's items
// from DNTY.dat and its mask of the ticks, and a change sent to the simulated unit.
#include "tests/ui/support/accessible_event_spy.h"
#include "tests/ui/support/modal_dialog.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/pages/nty/nty_data.h"
#include "ui/dialogs/nty_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTreeWidget>

namespace
{
// Frames AInner with the \x02 and \x03 bytes that enclose each of the unit's answers, so a test
// can store an answer in FAnswerA in the form the list is built from. A framed answer with nothing
// inside still differs from no stored answer at all, as AnswersThatNameNoMasks shows.
std::string Answer(const std::string& AInner)
{
  return "\x02" + AInner + "\x03";
}

// Reads column AColumn of every top-level row in display order. In these tests column 0 holds the
// bus address and column 1 the mask as the list shows it.
QStringList Rows(const QTreeWidget* AList, int AColumn)
{
  QStringList Result;
  for (int Row = 0; Row < AList->topLevelItemCount(); ++Row)
    Result << AList->topLevelItem(Row)->text(AColumn);
  return Result;
}

// Joins each item's text with "+" when ticked and "-" otherwise, e.g. "Ausfall (X)+". One list
// comparison then checks the dialog's order and its ticks together.
QStringList Items(const TFormDlgNTY& ADialog)
{
  QStringList Result;
  auto* List = ADialog.Control<QListWidget>("clbNTY");
  for (int Row = 0; Row < List->count(); ++Row)
    Result << List->item(Row)->text() + (List->item(Row)->checkState() == Qt::Checked ? "+" : "-");
  return Result;
}

// Sets the tick on the item itself, not through key or mouse. The tests can then watch the
// dialog's reaction to a tick (bbtnUebertragen, TickedMask) without showing the dialog.
void Tick(TFormDlgNTY& ADialog, int ARow, bool AChecked)
{
  ADialog.Control<QListWidget>("clbNTY")->item(ARow)->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
}

// Feeds the list through the window's device fields instead of a simulated unit. Nothing is
// exchanged, and each Fill decides the answer and the participants outright.
class NTYListTest : public WindowTest
{
protected:
  // Opens the window on first use only, so several calls in one test rebuild the same window's
  // list. The answer and participants are stored before the checkbox is set and
  // FillNTYListView(false) runs, so the rebuilt list comes from the new values.
  QTreeWidget* Fill(const std::string& AAnswer, const std::string& ATeilnehmer, bool AOnlyActive)
  {
    if (!Window)
      Open();
    Window->FDevice->FAnswerA = AAnswer;
    Window->FDevice->FTeilnehmer = ATeilnehmer;
    Window->SetControlChecked("chbNTYaktiveTeilnehmer", AOnlyActive);
    Window->FillNTYListView(false);
    return Window->Control<QTreeWidget>("lvNTY");
  }
};

// Gives each test its own temporary directory for DNTY.dat. Dialogs records the message boxes the
// code asks for, so a test can count and read them.
class NTYDialogTest : public ::testing::Test
{
protected:
  // If the temporary directory could not be made, the test stops here, before WriteDNTY or DataDir
  // use its path.
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  // Writes the bytes as given, with no line-end translation, so each mix of \r\n, \n and \r
  // reaches the dialog's reader unchanged. Opening WriteOnly empties an existing file, so a loop
  // that writes several contents leaves only the latest.
  void WriteDNTY(const std::string& AText) const
  {
    QFile File(Dir.filePath(QStringLiteral("DNTY.dat")));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(AText.data(), static_cast<qint64>(AText.size()));
  }
  // The directory path with a trailing slash, in the form each dialog receives as its data
  // directory.
  std::string DataDir() const { return Dir.path().toStdString() + "/"; }

  QTemporaryDir Dir;
  TDialogRecorder Dialogs;
};
} // namespace

TEST_F(NTYListTest, OnlyActiveAddressesAndTheirRecords)
{
  // Traced: after the A1 header the records are AXY, an empty one, CZ, DQ and F. Each record's
  // first letter is the address and the rest its mask, so A shows X Y, C shows Z and F shows
  // <nicht definiert>. D is left out because the participants ACF do not name it.
  QTreeWidget* List = Fill(Answer("A1\x1f" "AXY\x1f\x1f" "CZ\x1f" "DQ\x1f" "F"), "ACF", true);
  EXPECT_EQ(Rows(List, 0), (QStringList{"A", "C", "F"}));
  EXPECT_EQ(Rows(List, 1), (QStringList{"X Y ", "Z ", "<nicht definiert>"})) << "D has no row; the empty record is skipped";
  // A non-empty list enables both ways to a change, the button and the menu entry.
  EXPECT_TRUE(Window->Control<QPushButton>("btnNTYAendern")->isEnabled());
  EXPECT_TRUE(Window->Control<QAction>("pmiNTYAendern")->isEnabled());

  // Unticking shows all 31 addresses without a new exchange; the first row is selected.
  Window->Control<QTreeWidget>("lvNTY")->setCurrentItem(List->topLevelItem(2));
  Window->Control<QAbstractButton>("chbNTYaktiveTeilnehmer")->click();
  // Row 1 is B, row 3 is D and row 30 is "_". So the full list has one row per character of that
  // consecutive run from A, whether or not a record names it.
  ASSERT_EQ(List->topLevelItemCount(), 31);
  EXPECT_EQ(List->topLevelItem(30)->text(0), QStringLiteral("_"));
  EXPECT_EQ(List->topLevelItem(3)->text(1), QStringLiteral("Q ")) << "D's record shows now";
  EXPECT_EQ(List->topLevelItem(1)->text(1), QString()) << "B has no record";
  // F was current before the refill, yet the refill moves the selection to row 0.
  EXPECT_EQ(List->currentItem(), List->topLevelItem(0));
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(NTYListTest, AnswersThatNameNoMasks)
{
  // Each case names an answer that lists no masks, and whether the unsupported-function message
  // must follow it.
  struct TCase
  {
    const char* Name;
    std::string Answer;
    bool Message;
  };
  const TCase Cases[] = {
      {"no stored answer", "", false},
      {"another command's answer", Answer("?"), true},
      {"empty answer", Answer(""), true},
  };
  // Each case first fills from a valid answer, so the list has a row and the change controls are
  // on. Only then does the case's answer run, so an empty list and disabled controls prove the
  // list was cleared, not left at an empty start.
  for (const TCase& Case : Cases)
  {
    SCOPED_TRACE(Case.Name);
    // Cleared per case, so the count below sees only the messages of this case's two fills.
    Dialogs.Shown.clear();
    Fill(Answer("A1\x1f" "AX"), "A", true);
    QTreeWidget* List = Fill(Case.Answer, "A", true);
    EXPECT_EQ(List->topLevelItemCount(), 0);
    EXPECT_FALSE(Window->Control<QPushButton>("btnNTYAendern")->isEnabled());
    EXPECT_FALSE(Window->Control<QAction>("pmiNTYAendern")->isEnabled());
    // No message when nothing is stored, and one for either framed answer. The valid fill before
    // it adds none.
    ASSERT_EQ(Dialogs.Shown.size(), Case.Message ? 1u : 0u);
    if (Case.Message)
    {
      EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("Funktion wird vom Gerät nicht unterstützt !"));
    }
  }
}

TEST_F(NTYListTest, MaskDisplayAndLengthLimit)
{
  // An empty mask shows <nicht definiert>, and every letter is followed by one blank, so a mask of
  // n letters is 2n characters wide.
  EXPECT_EQ(FormatNTYMaske(""), "<nicht definiert>");
  EXPECT_EQ(FormatNTYMaske("ABC"), "A B C ");
  const std::string Long(45, 'M');
  QTreeWidget* List = Fill(Answer("A1\x1f" "A" + Long), "A", true);
  // 45 letters give 90 characters, so the list shows the whole mask. The dialog counts only 40
  // letters (see UnknownLettersDuplicatesAndLongMasks).
  EXPECT_EQ(List->topLevelItem(0)->text(1).size(), 90) << "shown in full";
}

TEST_F(NTYDialogTest, OfferedTypesAndTheMaskOfTheTicks)
{
  // Of these lines only X and Y are offered. A third field of T or t accepts a line, F rejects Z,
  // the two-letter key XY is not taken, and Q, which has no third field, is left out.
  WriteDNTY("X;Ausfall;T\r\nY;Warnung;t\nZ;Info;F\rXY;zu lang;T\n\rQ;ohne Kennzeichen\r\n");
  // The mask YX ticks both offered items; the label is built from the bus address C.
  TFormDlgNTY Dialog(nullptr, "C", "YX", DataDir());
  EXPECT_EQ(Dialog.Control<QLabel>("lBusadresse")->text(), QStringLiteral("Busadresse: C"));
  EXPECT_EQ(Items(Dialog), (QStringList{"Ausfall (X)+", "Warnung (Y)+"}));
  auto* Uebertragen = Dialog.Control<QPushButton>("bbtnUebertragen");
  // Nothing has changed yet, so there is nothing to send.
  EXPECT_FALSE(Uebertragen->isEnabled());

  // The mask of the ticks follows the list's order: XY, which differs from YX.
  Tick(Dialog, 0, false);
  Tick(Dialog, 0, true);
  // The same letters are ticked as at the start, but the rebuilt mask XY differs from the received
  // YX, and that alone enables sending.
  EXPECT_TRUE(Uebertragen->isEnabled());
  EXPECT_EQ(Dialog.TickedMask(), "XY");

  // "alle markieren" with everything ticked: the mask is still XY, so nothing to send.
  TFormDlgNTY Same(nullptr, "C", "XY", DataDir());
  Same.Control<QPushButton>("btnAlleMarkieren")->click();
  EXPECT_FALSE(Same.Control<QPushButton>("bbtnUebertragen")->isEnabled());
  // Clearing every tick gives an empty mask, which differs from XY and so enables sending.
  Same.Control<QPushButton>("btnMarkaufheben")->click();
  EXPECT_TRUE(Same.Control<QPushButton>("bbtnUebertragen")->isEnabled());
  Same.Control<QPushButton>("bbtnUebertragen")->click();
  EXPECT_EQ(Same.result(), QDialog::Accepted);
  // Sending an empty mask is accepted and handed back as an empty ResultMask, not refused.
  EXPECT_EQ(Same.ResultMask, "");
}

TEST_F(NTYDialogTest, UnknownLettersDuplicatesAndLongMasks)
{
  // X appears twice in the file, so two items carry the letter X.
  WriteDNTY("X;Ausfall;T\r\nX;Ausfall doppelt;T\r\nY;Warnung;T\r\n");
  TFormDlgNTY Dialog(nullptr, "A", "QX", DataDir());
  // Q is not in the file, so it becomes an item of its own with the unknown-type text, ticked
  // because the mask names it. Y is offered unticked.
  EXPECT_EQ(Items(Dialog), (QStringList{"Ausfall (X)+", "Ausfall doppelt (X)+",
                                        "unbekanntes Aufmerksamkeits-Telegramm (Q)+", "Warnung (Y)-"}));
  EXPECT_EQ(Dialog.TickedMask(), "XQ") << "a letter listed twice goes into the mask once";
  // Row 2 is the unknown Q item, so only X stays in the mask.
  Tick(Dialog, 2, false);
  EXPECT_EQ(Dialog.TickedMask(), "X");

  // Only the first 40 letters of an over-long mask count.
  const std::string Long = std::string(40, 'Y') + "Q";
  TFormDlgNTY LongMask(nullptr, "A", Long, DataDir());
  // Q lies past the 40 counted letters, so no unknown item appears for it, and only the Y item is
  // ticked.
  EXPECT_EQ(Items(LongMask), (QStringList{"Ausfall (X)-", "Ausfall doppelt (X)-", "Warnung (Y)+"}));
}

// The list's order: alphabetical without regard to case; items that compare equal keep the
// order they were added in (the file's order, then the mask's unknown letters after their
// equals).
TEST_F(NTYDialogTest, EqualTextsKeepTheOrderTheyWereAddedIn)
{
  // Each case writes its own DNTY.dat, opens a dialog on Mask, and expects the items with their
  // ticks as in Expected.
  struct TCase
  {
    const char* Name;
    const char* File;
    const char* Mask;
    QStringList Expected;
  } Cases[] = {
      {"sorted without regard to case", "Z;zeta;T\r\nB;Beta;T\r\nA;alpha;T\r\n", "",
       {"alpha (A)-", "Beta (B)-", "zeta (Z)-"}},
      {"equal texts in file order", "X;WARN;T\r\nA;Zuletzt;T\r\nx;Warn;T\r\nB;Alarm;T\r\n", "",
       {"Alarm (B)-", "WARN (X)-", "Warn (x)-", "Zuletzt (A)-"}},
      {"the other file order", "x;Warn;T\r\nX;WARN;T\r\n", "", {"Warn (x)-", "WARN (X)-"}},
      {"umlauts fold too", "O;\xD6l;T\r\no;\xF6L;T\r\n", "",
       {QString::fromLatin1("\xD6l (O)-"), QString::fromLatin1("\xF6L (o)-")}},
      {"unknown letters after their equals",
       "Q;UNBEKANNTES AUFMERKSAMKEITS-TELEGRAMM;T\r\nA;Alarm;T\r\nZ;Zuletzt;T\r\n", "qbZ",
       {"Alarm (A)-", "unbekanntes Aufmerksamkeits-Telegramm (b)+", "UNBEKANNTES AUFMERKSAMKEITS-TELEGRAMM (Q)-",
        "unbekanntes Aufmerksamkeits-Telegramm (q)+", "Zuletzt (Z)+"}},
  };
  // These expectations hold only if the comparison covers the whole item text with its letter in
  // parentheses. In the last case (b) sorts before (Q) and (q), which compare equal, and the
  // file's Q stays ahead of the mask's q. Likewise WARN (X) and Warn (x) compare equal and keep
  // the file's order.
  for (const TCase& C : Cases)
  {
    // Each pass overwrites DNTY.dat, so a case sees only its own file.
    WriteDNTY(C.File);
    TFormDlgNTY Dialog(nullptr, "A", C.Mask, DataDir());
    EXPECT_EQ(Items(Dialog), C.Expected) << C.Name;
  }
}

TEST_F(NTYDialogTest, MissingFileListsTheMaskAsUnknownTypes)
{
  // No DNTY.dat was written, so every mask letter becomes a ticked unknown-type item, sorted A
  // before Z although the mask gives ZA.
  TFormDlgNTY Dialog(nullptr, "A", "ZA", DataDir());
  EXPECT_EQ(Items(Dialog), (QStringList{"unbekanntes Aufmerksamkeits-Telegramm (A)+",
                                        "unbekanntes Aufmerksamkeits-Telegramm (Z)+"}));
  // A data file that cannot be found brings no message.
  EXPECT_TRUE(Dialogs.Shown.empty());
}

// A reader hears each message type as a box to tick, ticked or not, and is told from the item
// when it is ticked or unticked: by Space, by a click on its box, and by the buttons that tick
// all (only the items whose tick changed).
TEST_F(NTYDialogTest, AReaderHearsEachTickFromItsItem)
{
  WriteDNTY("X;Ausfall;T\r\nY;Warnung;T\r\nZ;Info;T\r\n");
  // Sorted, the items are Ausfall (X), Info (Z) and Warnung (Y), so the mask Y ticks row 2 only.
  TFormDlgNTY Dialog(nullptr, "C", "Y", DataDir());
  Dialog.show();
  // The dialog is shown and exposed first, so the key and mouse events below reach a visible list.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  auto* List = Dialog.Control<QListWidget>("clbNTY");
  // Only StateChanged events are kept, so focus and selection events never enter what Announced
  // reports.
  TAccessibleEventSpy Spy([](const QAccessibleEvent& AEvent) { return AEvent.type() == QAccessible::StateChanged; });
  QAccessibleInterface* Heard = QAccessible::queryAccessibleInterface(List);
  ASSERT_EQ(Heard->childCount(), 3);
  // Item asks the list's interface for the child on every call, so each check uses the interface
  // the list reports at that moment.
  auto Item = [Heard](int ARow) { return Heard->child(ARow); };
  // The rows whose tick was announced, in order, each with its tick now.
  auto Announced = [&]
  {
    std::vector<std::pair<int, bool>> Rows;
    // An event counts for a row only when its id is that row's item and its change includes the
    // checked flag. The tick recorded is the item's state when Announced runs, not one carried by
    // the event.
    for (const TAccessibleEventSpy::TEvent& Event : Spy.Events)
      for (int Row = 0; Row < List->count(); ++Row)
        if (Event.Id == QAccessible::uniqueId(Item(Row)) && Event.Changed.checked)
          Rows.emplace_back(Row, List->item(Row)->checkState() == Qt::Checked);
    // Clearing makes each call report only what happened since the previous call.
    Spy.Clear();
    return Rows;
  };
  for (int Row = 0; Row < 3; ++Row)
  {
    SCOPED_TRACE(Row);
    EXPECT_EQ(Item(Row)->role(), QAccessible::CheckBox);
    EXPECT_EQ(Item(Row)->text(QAccessible::Name), List->item(Row)->text());
    EXPECT_EQ(Heard->indexOfChild(Item(Row)), Row);
    EXPECT_TRUE(Item(Row)->state().checkable);
    EXPECT_EQ(Item(Row)->state().checked, Row == 2) << "Warnung (Y), sorted last, is in the mask";
  }

  List->setFocus();
  List->setCurrentRow(0);
  // Dropped so that state changes caused by the focus and the current row do not mix with the
  // Space key's tick.
  Spy.Clear();
  QTest::keyClick(List, Qt::Key_Space);
  ASSERT_EQ(List->item(0)->checkState(), Qt::Checked);
  EXPECT_TRUE(Item(0)->state().checked);
  EXPECT_TRUE(Item(0)->state().focused);
  EXPECT_EQ(Heard->focusChild(), Item(0));
  // Exactly one announcement: row 0, now ticked.
  EXPECT_EQ(Announced(), (std::vector<std::pair<int, bool>>{{0, true}}));

  // A click on the box of the last item unticks it.
  QStyleOptionViewItem Box;
  Box.initFrom(List);
  Box.rect = List->visualItemRect(List->item(2));
  Box.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
  Box.text = List->item(2)->text();
  // The indicator's rectangle comes from the list's own style, with the features of an item that
  // has a checkbox and text. The click therefore lands on the box wherever this style draws it.
  const QRect Indicator = List->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &Box, List);
  QTest::mouseClick(List->viewport(), Qt::LeftButton, {}, Indicator.center());
  ASSERT_EQ(List->item(2)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(Item(2)->state().checked);
  EXPECT_EQ(Announced(), (std::vector<std::pair<int, bool>>{{2, false}}));

  // "alle markieren": X is ticked already, Z and Y are told.
  Dialog.Control<QPushButton>("btnAlleMarkieren")->click();
  // Row 0 was already ticked by Space and does not change, so it is not announced.
  EXPECT_EQ(Announced(), (std::vector<std::pair<int, bool>>{{1, true}, {2, true}}));
  Dialog.Control<QPushButton>("btnMarkaufheben")->click();
  // After alle markieren every item is ticked, so clearing them changes and announces all three.
  EXPECT_EQ(Announced().size(), 3u);

  // A reader's own action on the box ticks it as Space does, and the change is heard.
  QAccessibleActionInterface* Box0 = Item(0)->actionInterface();
  // Without an action interface on the item, the test stops here.
  ASSERT_NE(Box0, nullptr);
  Box0->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(List->item(0)->checkState(), Qt::Checked);
  EXPECT_EQ(Announced(), (std::vector<std::pair<int, bool>>{{0, true}}));
  EXPECT_TRUE(Dialog.Control<QPushButton>("bbtnUebertragen")->isEnabled()) << "the dialog sees the tick";
}

// The arrows lead a reader from item to item: the focus it is told of is the item's own.
TEST_F(NTYDialogTest, TheArrowsLeadAReaderFromItemToItem)
{
  WriteDNTY("X;Ausfall;T\r\nY;Warnung;T\r\n");
  // An empty mask ticks nothing; this test only follows the focus.
  TFormDlgNTY Dialog(nullptr, "C", "", DataDir());
  Dialog.show();
  Dialog.activateWindow();
  // Unlike the previous test, which waits only for exposure, this one waits for the active window,
  // because it checks keyboard focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Dialog));
  auto* List = Dialog.Control<QListWidget>("clbNTY");
  List->setFocus();
  List->setCurrentRow(0);
  // The spy starts after the first row is current, so it records only what the Down key causes.
  TAccessibleEventSpy Spy([](const QAccessibleEvent& AEvent) { return AEvent.type() == QAccessible::Focus; });
  QTest::keyClick(List, Qt::Key_Down);
  ASSERT_EQ(List->currentRow(), 1);
  QAccessibleInterface* Heard = QAccessible::queryAccessibleInterface(List);
  QAccessibleInterface* Second = Heard->child(1);
  // Exactly one Focus event, and it names the second item's interface rather than the list.
  ASSERT_EQ(Spy.Events.size(), 1u);
  EXPECT_EQ(Spy.Events[0].Id, QAccessible::uniqueId(Second));
  EXPECT_EQ(Heard->focusChild(), Second);
  EXPECT_TRUE(Second->state().focused);
  EXPECT_FALSE(Heard->child(0)->state().focused);
}

TEST_F(NTYDialogTest, CancelAsksOnlyAfterAChange)
{
  WriteDNTY("X;Ausfall;T\r\n");
  TFormDlgNTY Dialog(nullptr, "A", "", DataDir());
  // Shown, so that isVisible reports whether Cancel closed it.
  Dialog.show();
  // The tick is the change that makes Cancel ask.
  Tick(Dialog, 0, true);
  // The queued Nein answers the question the first Cancel raises.
  Dialogs.QueueAnswer(TMsgResult::Nein);
  Dialog.Control<QPushButton>("bbtnCancel")->click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QString::fromUtf8("Einstellungen wurden geändert !\nAbbrechen ohne die Änderungen zu übertragen ?"));
  EXPECT_TRUE(Dialog.isVisible()) << "Nein keeps the dialog open";
  Dialog.Control<QPushButton>("bbtnCancel")->click();
  EXPECT_FALSE(Dialog.isVisible());
  EXPECT_EQ(Dialog.result(), QDialog::Rejected);
  // A rejected dialog hands back no mask, so the caller has nothing to send.
  EXPECT_EQ(Dialog.ResultMask, "");
}

namespace
{
// Runs against a simulated unit, so Commands() shows what was really sent and the list comes from
// the unit's answers.
class NTYSimTest : public SimWindowTest
{
protected:
  QTreeWidget* EnterPage()
  {
    // Making the tab current is what starts the read; the list widget is then looked up by name.
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsNTYMasken"));
    return Window->Control<QTreeWidget>("lvNTY");
  }
  // Selects the first row whose address column equals ALetter. If none does, FAIL ends only this
  // helper, and the caller goes on with the selection unchanged.
  void SelectRow(QTreeWidget* AList, const QString& ALetter)
  {
    for (int Row = 0; Row < AList->topLevelItemCount(); ++Row)
      if (AList->topLevelItem(Row)->text(0) == ALetter)
      {
        AList->setCurrentItem(AList->topLevelItem(Row));
        return;
      }
    FAIL() << ALetter.toStdString();
  }
};
} // namespace

TEST_F(NTYSimTest, ChangeSendsTheMaskAndReadsTheListAgain)
{
  ReadUnit("4");
  QTreeWidget* List = EnterPage();
  // Entering the page sends T and then A1, and the list is built from the answer.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"T", "A1"}));
  EXPECT_EQ(Rows(List, 0), (QStringList{"A", "C", "F", "W"}));
  EXPECT_EQ(Rows(List, 1), (QStringList{"X Y Z ", "Z ", "<nicht definiert>", ""}));

  SelectRow(List, QStringLiteral("C"));
  // Cleared so the commands checked below are only those of the change.
  Sim->ClearRecords();
  bool Seen = false;
  // ASSERT_TRUE(Seen) below checks that the dialog really opened and the handler ran.
  OnNextDialog<TFormDlgNTY>(
      [](TFormDlgNTY& ADialog)
      {
        EXPECT_EQ(ADialog.Control<QLabel>("lBusadresse")->text(), QStringLiteral("Busadresse: C"));
        // The dialog starts from C's mask as the list shows it.
        EXPECT_EQ(ADialog.TickedMask(), "Z");
        Tick(ADialog, 0, true); // "Alarm (A)" sorts first
        ADialog.Control<QPushButton>("bbtnUebertragen")->click();
      },
      Seen);
  Click("btnNTYAendern");
  ASSERT_TRUE(Seen);
  // Traced: ticking A before the received Z gives the mask AZ in list order. It is sent as A1,
  // then the address C, then the mask: A1CAZ. T and A1 then read the list again.
  EXPECT_EQ(Commands(), (std::vector<std::string>{"A1CAZ", "T", "A1"}));
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("NTY-Parametrierung erfolgreich"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Pendrix")) << "the application's title, not the window's";
  EXPECT_EQ(Dialogs.Shown[0].Icon, TMsgIcon::None); // a plain result box
  // C's row shows the re-read mask A Z; the other rows are unchanged.
  EXPECT_EQ(Rows(List, 1), (QStringList{"X Y Z ", "A Z ", "<nicht definiert>", ""}));
  EXPECT_EQ(List->currentItem()->text(0), QStringLiteral("C")) << "the selection stays";
  // After the exchange the page control and the change button are usable again.
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_TRUE(Window->Control<QPushButton>("btnNTYAendern")->isEnabled());

  // Abbruch sends nothing.
  Sim->ClearRecords();
  Seen = false;
  OnNextDialog<TFormDlgNTY>([](TFormDlgNTY& ADialog) { ADialog.Control<QPushButton>("bbtnCancel")->click(); }, Seen);
  // The double-click opens the same dialog as the button.
  emit List->itemDoubleClicked(List->currentItem(), 0);
  ASSERT_TRUE(Seen);
  // Cancelled without a tick, nothing is sent, not even a re-read.
  EXPECT_TRUE(Commands().empty());
}

// A refused change is told in the same plain box: no picture, the program's title.
TEST_F(NTYSimTest, RefusedChangeIsToldInAPlainBox)
{
  ReadUnit("4");
  QTreeWidget* List = EnterPage();
  SelectRow(List, QStringLiteral("C"));
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.RefuseWith = '?';
  // RefuseFor is a command prefix. Only commands starting with A1C, the change for address C, get
  // the refusal '?'; the plain A1 read is still answered.
  Knobs.RefuseFor = "A1C";
  Sim->SetKnobs(Knobs);
  bool Seen = false;
  OnNextDialog<TFormDlgNTY>(
      [](TFormDlgNTY& ADialog)
      {
        Tick(ADialog, 0, true);
        ADialog.Control<QPushButton>("bbtnUebertragen")->click();
      },
      Seen);
  Click("btnNTYAendern");
  ASSERT_TRUE(Seen);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("NTY-Parametrierung fehlgeschlagen"));
  EXPECT_EQ(Dialogs.Shown[0].Title, QStringLiteral("Pendrix")) << "the application's title, not the window's";
  EXPECT_EQ(Dialogs.Shown[0].Icon, TMsgIcon::None);
  // The box offers only OK.
  EXPECT_EQ(Dialogs.Shown[0].Buttons, TMsgButtons::Ok);
}

// When the masks of another bus-address number cannot be read, the list is emptied: a change
// would otherwise send the old number's mask to the new one.
TEST_F(NTYSimTest, FailedReadClearsTheList)
{
  ReadUnit("4");
  QTreeWidget* List = EnterPage();
  ASSERT_EQ(List->topLevelItemCount(), 4);
  TSimKnobs Knobs = Sim->Knobs();
  // The unit stays silent to commands starting with A2, so the read that the second entry starts
  // gets no answer.
  Knobs.SilentFor = "A2";
  Sim->SetKnobs(Knobs);
  auto* Number = Window->Control<QComboBox>("EBusAdrNr_NTY");
  Number->setCurrentIndex(1);
  // setCurrentIndex does not emit activated, so the signal a user's pick would send is emitted by
  // hand.
  emit Number->activated(1);
  EXPECT_EQ(List->topLevelItemCount(), 0);
  EXPECT_FALSE(Window->Control<QPushButton>("btnNTYAendern")->isEnabled());
  // The failure is reported; its text is not checked.
  ASSERT_FALSE(Dialogs.Shown.empty());
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// After the connection has ended the rows stay, but neither the context menu nor the
// double-click opens the dialog.
TEST_F(NTYSimTest, NoChangeWithoutAConnection)
{
  ReadUnit("4");
  QTreeWidget* List = EnterPage();
  ASSERT_EQ(List->topLevelItemCount(), 4);
  List->setCurrentItem(List->topLevelItem(0));
  // Calls the handler that ends the connection; the rows stay, as asserted next.
  Window->btnEndeNeueInbetriebnahmeClick();
  ASSERT_EQ(List->topLevelItemCount(), 4);
  Sim->ClearRecords();
  int Opened = 0;
  QTimer Watch;
  // Runs on each pass of the event loop with a zero interval. If a modal dialog is active, it
  // counts and rejects it, so an opened dialog would neither block the test nor go unseen.
  QObject::connect(&Watch, &QTimer::timeout, [&]
                   {
                     if (auto* Dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                     {
                       ++Opened;
                       Dialog->reject();
                     }
                   });
  Watch.start(0);
  // Three ways in: the menu entry, the double-click, and the button handler called directly, which
  // skips any disabled state of the button.
  Window->Control<QAction>("pmiNTYAendern")->trigger();
  emit List->itemDoubleClicked(List->topLevelItem(0), 0);
  Window->btnNTYAendernClick();
  // Lets the timer run once more after the last attempt.
  QApplication::processEvents();
  EXPECT_EQ(Opened, 0);
  // Not a single command was sent either.
  EXPECT_TRUE(Commands().empty());
}
