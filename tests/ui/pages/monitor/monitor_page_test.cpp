// The monitor page fed while another page is on screen (a firmware transfer writes thousands
// of lines there): every line kept, and the last one in view once the page is shown.
#include "tests/ui/support/window_fixture.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

TEST_F(WindowTest, MonitorFedWhileHiddenShowsItsLastLineWhenOpened)
{
  Open();
  Window->show();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsFwUpdate"));
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  ASSERT_FALSE(Memo->isVisible());
  for (int I = 0; I < 3000; ++I)
    Window->AddMonitorLine("Zeile " + std::to_string(I));
  EXPECT_EQ(Memo->blockCount(), 3000);
  EXPECT_EQ(Memo->verticalScrollBar()->value(), Memo->verticalScrollBar()->maximum());

  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsMonitor"));
  QApplication::processEvents();
  ASSERT_TRUE(Memo->isVisible());
  Window->AddMonitorLine("letzte Zeile");
  QApplication::processEvents();
  QScrollBar* Bar = Memo->verticalScrollBar();
  EXPECT_EQ(Bar->value(), Bar->maximum());
  EXPECT_LT(Bar->maximum(), 3001) << "the range is the page's own again, not the line count";
  const QPoint BottomLeft(2, Memo->viewport()->height() - 4);
  EXPECT_GE(Memo->cursorForPosition(BottomLeft).blockNumber(), 2995);
  EXPECT_EQ(Memo->document()->lastBlock().text(), QStringLiteral("letzte Zeile"));
}
