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
