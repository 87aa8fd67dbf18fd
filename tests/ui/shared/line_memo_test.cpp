// The memo of many lines: what it holds and gives back as text, a text shown again without a
// copy, the end brought into view, the lines the technician selects and copies, and what
// accessibility tools read and hear of it.
#include "ui/shared/line_memo.h"

#include "tests/ui/shared/line_memo_events.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
class LineMemoTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Memo.resize(300, 10 * Memo.fontMetrics().lineSpacing() + 20);
    Memo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Memo));
  }
  // The viewport point of line AIndex among those in view.
  QPoint LinePoint(int AIndex) const
  {
    return {10, AIndex * Memo.fontMetrics().lineSpacing() + Memo.fontMetrics().lineSpacing() / 2};
  }

  QAccessibleTextInterface* Reader() { return QAccessible::queryAccessibleInterface(&Memo)->textInterface(); }
  QString ReadAll() { return Reader()->text(0, Reader()->characterCount()); }
  // The clipboard's text after Ctrl+C in the memo; "-" when the memo copied nothing.
  QString Copied()
  {
    QApplication::clipboard()->setText(QStringLiteral("-"));
    QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
  }
  // The lines selected, as "first-last"; "" for none.
  std::string Selected() const
  {
    size_t First = 0, Last = 0;
    return Memo.SelectedLines(First, Last) ? std::to_string(First) + "-" + std::to_string(Last) : "";
  }

  TLineMemo Memo;
};
} // namespace

TEST_F(LineMemoTest, HoldsItsLinesAsSingleByteTextAndGivesThemBack)
{
  const TLineMemo::TTextNr A = Memo.AppendLine("<A> ", "Modem antwortet nicht");
  Memo.AppendLine("");
  Memo.AppendLine("Fehler \xFC"
                  "ber");
  Memo.AppendAgain(A);
  Memo.AppendAgain(A + 100); // no such text: nothing
  ASSERT_EQ(Memo.LineCount(), 4u);
  EXPECT_EQ(Memo.Line(3), "<A> Modem antwortet nicht");
  EXPECT_EQ(Memo.ToPlainText(), QString::fromUtf8("<A> Modem antwortet nicht\n\nFehler über\n<A> Modem antwortet nicht\n"));

  // The same text as the last one added is held once: its number comes back again.
  const TLineMemo::TTextNr B = Memo.AppendLine("Zeile");
  EXPECT_EQ(Memo.AppendLine("Ze", "ile"), B);
  EXPECT_NE(Memo.AppendLine("Zeile2"), B);
  EXPECT_EQ(Memo.LineCount(), 7u);

  Memo.SetPlainText(QStringLiteral("eins\n\nzwei"));
  EXPECT_EQ(Memo.ToPlainText(), QStringLiteral("eins\n\nzwei\n"));
  Memo.SetPlainText(QStringLiteral("eins\n"));
  EXPECT_EQ(Memo.LineCount(), 1u);
  Memo.Clear();
  EXPECT_EQ(Memo.LineCount(), 0u);
  EXPECT_EQ(Memo.ToPlainText(), QString());
}

TEST_F(LineMemoTest, ScrollToEndShowsTheLastLine)
{
  for (int I = 0; I < 1000; ++I)
    Memo.AppendLine("Zeile " + std::to_string(I));
  Memo.ScrollToEnd();
  QScrollBar* Bar = Memo.verticalScrollBar();
  EXPECT_EQ(Bar->value(), Bar->maximum());
  // The lines from the top one in view to the last fill the view.
  EXPECT_EQ(Bar->maximum() + Bar->pageStep(), 1000);
  EXPECT_GE(Bar->pageStep(), 9);
  Memo.Clear();
  EXPECT_EQ(Bar->maximum(), 0);
}

TEST_F(LineMemoTest, SelectedLinesAreCopied)
{
  for (const char* Line : {"null", "eins", "zwei", "drei"})
    Memo.AppendLine(Line);
  QApplication::clipboard()->clear();
  QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QString()) << "nothing selected, nothing copied";

  QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, LinePoint(1));
  QTest::mouseClick(Memo.viewport(), Qt::LeftButton, Qt::ShiftModifier, LinePoint(2));
  QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("eins\nzwei"));

  QTest::keyClick(&Memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("null\neins\nzwei\ndrei"));

  // A click below the last line takes the last line.
  QTest::mouseClick(Memo.viewport(), Qt::LeftButton, {}, LinePoint(8));
  QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("drei"));
}

// A line of a megabyte is drawn only as far as a screen could show it, yet the memo keeps it
// whole and copies all of it.
TEST_F(LineMemoTest, ALongLineIsKeptWhole)
{
  const std::string Long(1 << 20, '3');
  Memo.AppendLine("PIN-Fehlerz\xE4hler: ", Long);
  Memo.ScrollToEnd();
  Memo.repaint();
  EXPECT_EQ(Memo.Line(0).size(), Long.size() + 18);
  QTest::keyClick(&Memo, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text().size(), static_cast<qsizetype>(Long.size() + 18));
}

// Without a mouse: the arrow keys, Page Up/Down and Home/End make their line the current one
// and select it; with Shift they extend the selection from where it began.
TEST_F(LineMemoTest, KeysMoveTheCurrentLineAndShiftExtendsTheSelection)
{
  for (int I = 0; I < 100; ++I)
    Memo.AppendLine("Zeile " + std::to_string(I));
  const auto Copied = [this]
  {
    QApplication::clipboard()->clear();
    QTest::keyClick(&Memo, Qt::Key_C, Qt::ControlModifier);
    return QApplication::clipboard()->text();
  };
  const auto Lines = [](int AFirst, int ALast)
  {
    QStringList Result;
    for (int I = AFirst; I <= ALast; ++I)
      Result << QStringLiteral("Zeile %1").arg(I);
    return Result.join('\n');
  };
  QTest::keyClick(&Memo, Qt::Key_Down); // the first key takes the top line in view
  EXPECT_EQ(Copied(), Lines(0, 0));
  QTest::keyClick(&Memo, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&Memo, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Copied(), Lines(0, 2));
  QTest::keyClick(&Memo, Qt::Key_Up, Qt::ShiftModifier);
  EXPECT_EQ(Copied(), Lines(0, 1));
  QTest::keyClick(&Memo, Qt::Key_Down);
  EXPECT_EQ(Copied(), Lines(2, 2));

  const int Page = Memo.verticalScrollBar()->pageStep();
  QTest::keyClick(&Memo, Qt::Key_PageDown, Qt::ShiftModifier);
  EXPECT_EQ(Copied(), Lines(2, 2 + Page));
  EXPECT_EQ(Memo.CurrentLine(), static_cast<size_t>(2 + Page));
  // The current line is brought into view.
  EXPECT_EQ(Memo.verticalScrollBar()->value() + Page - 1, 2 + Page);

  QTest::keyClick(&Memo, Qt::Key_End, Qt::ShiftModifier);
  EXPECT_EQ(Copied(), Lines(2, 99));
  EXPECT_EQ(Memo.verticalScrollBar()->value(), Memo.verticalScrollBar()->maximum());
  QTest::keyClick(&Memo, Qt::Key_PageUp);
  EXPECT_EQ(Copied(), Lines(99 - Page, 99 - Page));
  QTest::keyClick(&Memo, Qt::Key_Home, Qt::ShiftModifier);
  EXPECT_EQ(Copied(), Lines(0, 99 - Page));
  EXPECT_EQ(Memo.verticalScrollBar()->value(), 0);
}

// The current line is framed while the memo has the focus, so the technician sees where the
// keys act.
TEST_F(LineMemoTest, TheCurrentLineIsFramedWhileTheMemoHasTheFocus)
{
  for (int I = 0; I < 5; ++I)
    Memo.AppendLine("Zeile " + std::to_string(I));
  QTest::keyClick(&Memo, Qt::Key_Down);
  QTest::keyClick(&Memo, Qt::Key_Down);
  Memo.clearFocus();
  const QImage Without = Memo.viewport()->grab().toImage();
  Memo.activateWindow();
  Memo.setFocus();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&Memo));
  ASSERT_TRUE(Memo.hasFocus());
  const QImage With = Memo.viewport()->grab().toImage();
  // Left of the text in the current line (the second), and nowhere in the line above.
  const int Height = Memo.fontMetrics().lineSpacing();
  const auto Changed = [&](int AFrom, int ATo)
  {
    int Pixels = 0;
    for (int Y = AFrom; Y < ATo; ++Y)
      Pixels += With.pixel(0, Y) != Without.pixel(0, Y) ? 1 : 0;
    return Pixels;
  };
  EXPECT_GT(Changed(Height, 2 * Height), 0);
  EXPECT_EQ(Changed(0, Height), 0);
}

// A line wider than the view brings in the horizontal scroll bar after the memo was scrolled
// to its end: the view grows shorter, and the last line stays in it all the same.
TEST_F(LineMemoTest, TheLastLineStaysInViewWhenAWideLineBringsTheScrollBar)
{
  for (int I = 0; I < 100; ++I)
  {
    Memo.AppendLine("Zeile " + std::to_string(I));
    Memo.ScrollToEnd();
  }
  QApplication::processEvents();
  ASSERT_FALSE(Memo.horizontalScrollBar()->isVisible());
  Memo.AppendLine(std::string(400, 'W'));
  Memo.ScrollToEnd();
  for (int I = 0; I < 3; ++I)
    QApplication::processEvents();
  ASSERT_TRUE(Memo.horizontalScrollBar()->isVisible());
  const int WholeLinesInView = Memo.viewport()->height() / Memo.fontMetrics().lineSpacing();
  EXPECT_GE(Memo.verticalScrollBar()->value() + WholeLinesInView, 101);
}

// Every character from 0x80 up reaches the clipboard as itself (two UTF-8 bytes each).
TEST_F(LineMemoTest, CopiedUmlautsAndTheHighCharactersStayThemselves)
{
  Memo.AppendLine("Eintr\xE4ge Pr\xFC"
                  "fung");
  Memo.AppendLine("\x80\xBF\xC0\xFF");
  QTest::keyClick(&Memo, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(Copied(), QString::fromUtf8("Einträge Prüfung\n\u0080\u00BF\u00C0\u00FF"));
}

// A refilled memo selects nothing: an old selection would take in and copy the new lines.
TEST_F(LineMemoTest, ARefillSelectsNothing)
{
  Memo.SetPlainText(QStringLiteral("eins\nzwei\ndrei\n"));
  Memo.SelectLines(1, 2);
  Memo.SetPlainText(QStringLiteral("neu\nanders\nmehr\n"));
  EXPECT_EQ(Selected(), "");
  EXPECT_EQ(Reader()->selectionCount(), 0);
  EXPECT_EQ(Copied(), QStringLiteral("-"));
  EXPECT_EQ(Memo.CurrentLine(), SIZE_MAX);
}

// A selected line is its text and its line break, as the screen shows it highlighted across
// the view: a blank line selected is its line break, never an empty range.
TEST_F(LineMemoTest, TheAccessibleSelectionIsTheLinesTheScreenShows)
{
  Memo.SetPlainText(QStringLiteral("\neins\n\nzwei\n"));
  TLineMemoEvents Heard(&Memo);
  int Start = -1, End = -1;
  const auto Selection = [&] {
    Reader()->selection(0, &Start, &End);
    return Reader()->text(Start, End);
  };
  QTest::keyClick(&Memo, Qt::Key_Home);
  ASSERT_EQ(Reader()->selectionCount(), 1);
  EXPECT_EQ(Selection(), QStringLiteral("\n"));
  EXPECT_EQ(Start, 0);
  EXPECT_EQ(End, 1);
  QTest::keyClick(&Memo, Qt::Key_Down, Qt::ShiftModifier);
  QTest::keyClick(&Memo, Qt::Key_Down, Qt::ShiftModifier);
  EXPECT_EQ(Selected(), "0-2");
  EXPECT_EQ(Selection(), QStringLiteral("\neins\n\n"));
  // What the reader heard is what it reads.
  const auto Selections = Heard.Of(QAccessible::TextSelectionChanged);
  ASSERT_EQ(Selections.size(), 3u);
  EXPECT_EQ(Selections[0].Position, 0);
  EXPECT_EQ(Selections[0].End, 1);
  EXPECT_EQ(Selections.back().Position, Start);
  EXPECT_EQ(Selections.back().End, End);
  // The reader's own whole-line range selects that line and nothing more.
  Reader()->setSelection(0, Start, End);
  EXPECT_EQ(Selected(), "0-2");
}

namespace
{
// A question about the text around an offset and its answer.
struct TAroundCase
{
  const char* Name;
  int Offset; // -1: the end
  QAccessible::TextBoundaryType Boundary;
  char Side; // 'B'efore, 'A't, a'F'ter
  const char* Text;
  int Start, End;
};
void PrintTo(const TAroundCase& C, std::ostream* AOut) { *AOut << C.Name; }

class LineMemoAround : public LineMemoTest, public testing::WithParamInterface<TAroundCase>
{};

// The text is "eins\nzwei\ndrei\n" (15 characters).
const TAroundCase AroundCases[] = {
    {"LineBeforeTheEnd", 15, QAccessible::LineBoundary, 'B', "drei\n", 10, 15},
    {"LineBeforeTheEndGivenAsMinusOne", -1, QAccessible::LineBoundary, 'B', "drei\n", 10, 15},
    {"LineBeforeTheFirst", 3, QAccessible::LineBoundary, 'B', "", -1, -1},
    {"TextBeforeTheEnd", 15, QAccessible::NoBoundary, 'B', "eins\nzwei\ndrei\n", 0, 15},
    {"TextBeforeAnOffset", 7, QAccessible::NoBoundary, 'B', "eins\nzw", 0, 7},
    {"CharacterAfter", 0, QAccessible::CharBoundary, 'F', "i", 1, 2},
    {"CharacterAfterALineEnd", 3, QAccessible::CharBoundary, 'F', "\n", 4, 5},
    {"NoCharacterAfterTheLast", 14, QAccessible::CharBoundary, 'F', "", -1, -1},
    {"CharacterAt", 5, QAccessible::CharBoundary, 'A', "z", 5, 6},
};

TEST_P(LineMemoAround, Answers)
{
  const TAroundCase& C = GetParam();
  Memo.SetPlainText(QStringLiteral("eins\nzwei\ndrei"));
  int Start = -2, End = -2;
  const QString Text = C.Side == 'B'   ? Reader()->textBeforeOffset(C.Offset, C.Boundary, &Start, &End)
                       : C.Side == 'A' ? Reader()->textAtOffset(C.Offset, C.Boundary, &Start, &End)
                                       : Reader()->textAfterOffset(C.Offset, C.Boundary, &Start, &End);
  EXPECT_EQ(Text, QString::fromLatin1(C.Text));
  EXPECT_EQ(Start, C.Start);
  EXPECT_EQ(End, C.End);
}
INSTANTIATE_TEST_SUITE_P(, LineMemoAround, testing::ValuesIn(AroundCases),
                         [](const testing::TestParamInfo<TAroundCase>& AInfo) { return AInfo.param.Name; });
} // namespace

// A reader selects by offsets: the memo selects the whole lines the range touches, a range from
// a line's start to the next one's start being that one line; removing the selection leaves
// the current line alone selected, as a click on it would.
TEST_F(LineMemoTest, AReadersSelectionTakesTheLinesItTouches)
{
  Memo.SetPlainText(QStringLiteral("eins\nzwei\ndrei\nvier\n"));
  const struct
  {
    int Start, End;
    const char* Lines;
  } Cases[] = {{5, 10, "1-1"}, {10, 5, "1-1"}, {5, 11, "1-2"}, {4, 10, "0-1"}, {7, 7, "1-1"}, {0, 20, "0-3"}};
  for (const auto& C : Cases)
  {
    Reader()->setSelection(0, C.Start, C.End);
    EXPECT_EQ(Selected(), C.Lines) << C.Start << ".." << C.End;
  }
  // The last range ended in the last line, which is the current one now.
  Reader()->removeSelection(0);
  EXPECT_EQ(Selected(), "3-3");
  EXPECT_EQ(Copied(), QStringLiteral("vier"));
}

// A reader brings a line into view by its offset, downwards and back up.
TEST_F(LineMemoTest, AReaderScrollsASubstringIntoView)
{
  for (int I = 0; I < 200; ++I)
    Memo.AppendLine("Zeile " + std::to_string(I));
  QApplication::processEvents();
  const QScrollBar* Bar = Memo.verticalScrollBar();
  ASSERT_EQ(Bar->value(), 0);
  for (const size_t Line : {150u, 3u, 199u})
  {
    const int Offset = static_cast<int>(Memo.LineStart(Line)) + 2;
    Reader()->scrollToSubstring(Offset, Offset + 3);
    EXPECT_LE(static_cast<size_t>(Bar->value()), Line);
    EXPECT_LT(Line, static_cast<size_t>(Bar->value() + Bar->pageStep()));
  }
}

// A reader finds a character on the screen by its offset and the offset under a point, also
// in a scrolled memo: the two answers agree, and a point outside the view has no offset.
TEST_F(LineMemoTest, AReaderFindsTheCharacterUnderAPointAndWhereACharacterIs)
{
  for (int I = 0; I < 200; ++I)
    Memo.AppendLine("Zeile " + std::to_string(I));
  QApplication::processEvents();
  Memo.ShowLine(150);
  ASSERT_GT(Memo.verticalScrollBar()->value(), 100);
  const size_t Top = static_cast<size_t>(Memo.verticalScrollBar()->value());
  // The first character in view, one inside a line further down, and a line's line break.
  for (const size_t Offset : {Memo.LineStart(Top), Memo.LineStart(Top + 3) + 4, Memo.LineStart(Top + 5) - 1})
  {
    SCOPED_TRACE(Offset);
    const QRect Rect = Reader()->characterRect(static_cast<int>(Offset));
    ASSERT_FALSE(Rect.isEmpty());
    EXPECT_EQ(Reader()->offsetAtPoint(QPoint(Rect.left(), Rect.center().y())), static_cast<int>(Offset));
  }
  const QPoint Above = Memo.viewport()->mapToGlobal(QPoint(10, -5));
  EXPECT_EQ(Reader()->offsetAtPoint(Above), -1);
  EXPECT_TRUE(Reader()->characterRect(static_cast<int>(Memo.TextLength())).isEmpty()) << "beyond the text";
}

// Lines appended in one piece of work arrive as one insertion once the work is done, at the
// offset where the text interface reads them; a later line arrives at the end of those.
TEST_F(LineMemoTest, AppendedLinesArriveAsOneInsertionWhereTheReaderFindsThem)
{
  TLineMemoEvents Heard(&Memo);
  Memo.AppendLine("eins");
  Memo.AppendLine("");
  Memo.AppendLine("zw\xE4i");
  EXPECT_TRUE(Heard.Events.empty()) << "nothing while the work runs";
  QApplication::processEvents();
  ASSERT_EQ(Heard.Events.size(), 1u);
  EXPECT_EQ(Heard.Events[0].Type, QAccessible::TextInserted);
  EXPECT_EQ(Heard.Events[0].Position, 0);
  EXPECT_EQ(Heard.Events[0].Text, QString::fromUtf8("eins\n\nzwäi\n"));
  QApplication::processEvents();
  EXPECT_EQ(Heard.Events.size(), 1u) << "told once";

  const int Length = Reader()->characterCount();
  Memo.AppendLine("drei");
  // A selection reaching the new line is heard after the line.
  Memo.SelectLines(3, 3);
  ASSERT_GE(Heard.Events.size(), 3u);
  EXPECT_EQ(Heard.Events[1].Type, QAccessible::TextInserted);
  EXPECT_EQ(Heard.Events[1].Position, Length);
  EXPECT_EQ(Heard.Events[1].Text, QStringLiteral("drei\n"));
  EXPECT_EQ(Reader()->text(Length, Reader()->characterCount()), Heard.Events[1].Text);
  EXPECT_EQ(Heard.Events[2].Type, QAccessible::TextSelectionChanged);
  EXPECT_EQ(Heard.Events[2].Position, Length);
}

// An insertion carries the first 64 Ki characters of what came; its offset and those of the
// lines after it are true all the same.
TEST_F(LineMemoTest, AnInsertionCarriesItsFirst64KiCharacters)
{
  const std::string Long(100000, 'x');
  TLineMemoEvents Heard(&Memo);
  Memo.AppendLine("Kopf");
  Memo.AppendLine("\xC4", Long);
  QApplication::processEvents();
  Memo.AppendLine("danach");
  QApplication::processEvents();
  const auto Inserted = Heard.Of(QAccessible::TextInserted);
  ASSERT_EQ(Inserted.size(), 2u);
  EXPECT_EQ(Inserted[0].Position, 0);
  EXPECT_EQ(Inserted[0].Text.size(), 64 * 1024);
  EXPECT_EQ(Inserted[0].Text, ReadAll().left(64 * 1024));
  EXPECT_EQ(Inserted[1].Position, 5 + 1 + 100000 + 1);
  EXPECT_EQ(Inserted[1].Text, QStringLiteral("danach\n"));
  EXPECT_EQ(Reader()->characterCount(), Inserted[1].Position + 7);
}

// Clearing removes the text the reader was told of, from the start, its first 64 Ki characters
// in the event, and sets the reader's cursor to the start; a refill then arrives as a new
// insertion there.
TEST_F(LineMemoTest, ClearingRemovesWhatTheReaderWasToldOfAndARefillArrivesAnew)
{
  TLineMemoEvents Heard(&Memo);
  const std::string Long(70000, 'y');
  Memo.AppendLine("eins");
  Memo.AppendLine(Long);
  QApplication::processEvents();
  const QString Before = ReadAll();
  Memo.AppendLine("nie erz\xE4hlt"); // appended and cleared in one piece of work
  Memo.SetPlainText(QStringLiteral("neu\nzwei"));
  QApplication::processEvents();
  ASSERT_EQ(Heard.Events.size(), 4u);
  const TLineMemoEvents::TEvent& Removed = Heard.Events[1];
  EXPECT_EQ(Removed.Type, QAccessible::TextRemoved);
  EXPECT_EQ(Removed.Position, 0);
  EXPECT_EQ(Removed.Text, Before.left(64 * 1024));
  EXPECT_EQ(Heard.Events[2].Type, QAccessible::TextCaretMoved);
  EXPECT_EQ(Heard.Events[2].Position, 0);
  const TLineMemoEvents::TEvent& Refill = Heard.Events[3];
  EXPECT_EQ(Refill.Type, QAccessible::TextInserted);
  EXPECT_EQ(Refill.Position, 0);
  EXPECT_EQ(Refill.Text, QStringLiteral("neu\nzwei\n"));
  EXPECT_EQ(ReadAll(), Refill.Text);

  Memo.Clear();
  Memo.Clear();
  ASSERT_EQ(Heard.Events.size(), 6u) << "an empty memo removes nothing";
  EXPECT_EQ(Heard.Events[4].Type, QAccessible::TextRemoved);
  EXPECT_EQ(Heard.Events[4].Text, QStringLiteral("neu\nzwei\n"));
  EXPECT_EQ(Reader()->characterCount(), 0);
}
