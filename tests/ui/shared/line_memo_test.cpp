// The memo of many lines: what it holds and gives back as text, a text shown again without a
// copy, the end brought into view, and the lines the technician selects and copies.
#include "ui/shared/line_memo.h"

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
