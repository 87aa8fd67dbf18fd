// The monitor page keeps its newest lines only, and says so once it has dropped some: a
// bound on the number of lines and one on the text they hold (a unit that sends long pieces
// without a control character makes few but long lines); its note says which one cut.
#include "tests/ui/support/window_fixture.h"
#include "ui/pages/pages.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

TEST_F(WindowTest, MonitorDropsItsOldestLinesBeyondTheBoundAndSaysSo)
{
  Open();
  Window->show();
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsMonitor"));
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  ASSERT_NE(Memo, nullptr);
  const int Trimmed = MonitorKeptLines + MonitorKeptLines / 10;

  // Up to the bound and its slack nothing goes, and no note is shown.
  for (int I = 0; I < Trimmed; ++I)
    Window->AddMonitorLine("Zeile " + std::to_string(I));
  EXPECT_EQ(Memo->blockCount(), Trimmed);
  EXPECT_EQ(Memo->document()->firstBlock().text(), QStringLiteral("Zeile 0"));
  EXPECT_FALSE(Window->IsShown("lMonitorGekuerzt"));

  // One line more: the oldest go, the newest MonitorKeptLines stay, the note appears above
  // the memo, and the newest line is in view.
  Window->AddMonitorLine("Zeile " + std::to_string(Trimmed));
  EXPECT_EQ(Memo->blockCount(), MonitorKeptLines);
  EXPECT_EQ(Memo->document()->firstBlock().text(),
            QStringLiteral("Zeile %1").arg(Trimmed + 1 - MonitorKeptLines));
  EXPECT_EQ(Memo->document()->lastBlock().text(), QStringLiteral("Zeile %1").arg(Trimmed));
  ASSERT_TRUE(Window->IsShown("lMonitorGekuerzt"));
  auto* Note = Window->Control<QLabel>("lMonitorGekuerzt");
  EXPECT_EQ(Note->text(), QString::fromUtf8("Ältere Zeilen wurden entfernt: der Monitor zeigt nur die neuesten "
                                            "20000 Zeilen."));
  EXPECT_LE(Note->geometry().bottom(), Memo->geometry().top());
  QScrollBar* Bar = Memo->verticalScrollBar();
  EXPECT_EQ(Bar->value(), Bar->maximum());

  // Long lines after it: their text cuts far more than the line bound would, and the note
  // no longer claims the newest 20000 lines.
  for (int I = 0; I < 50; ++I)
    Window->AddMonitorLine(std::to_string(I) + std::string(100000, 'x'));
  EXPECT_LT(Memo->blockCount(), 100);
  EXPECT_EQ(Note->text(), QString::fromUtf8("Ältere Zeilen wurden entfernt: der Monitor zeigt nur die neuesten "
                                            "Zeilen, höchstens 4 MB Text."));
}

TEST_F(WindowTest, MonitorBoundsTheTextOfFewLongLines)
{
  Open();
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  ASSERT_NE(Memo, nullptr);
  // 100 lines of 100 000 characters: 10 MB of text in far fewer lines than the line bound.
  for (int I = 0; I < 100; ++I)
    Window->AddMonitorLine(std::to_string(I) + std::string(100000, 'x'));
  EXPECT_LE(Memo->document()->characterCount(), 4 * 1024 * 1024);
  EXPECT_GT(Memo->document()->characterCount(), 3 * 1024 * 1024);
  EXPECT_TRUE(Memo->document()->lastBlock().text().startsWith(QStringLiteral("99x")));
  EXPECT_TRUE(Window->IsShown("lMonitorGekuerzt"));
  // Far fewer lines than the line bound are left: the note must not claim that many.
  ASSERT_LT(Memo->blockCount(), MonitorKeptLines);
  auto* Note = Window->Control<QLabel>("lMonitorGekuerzt");
  EXPECT_EQ(Note->text(), QString::fromUtf8("Ältere Zeilen wurden entfernt: der Monitor zeigt nur die neuesten "
                                            "Zeilen, höchstens 4 MB Text."));
}

// A long answer comes as one text of far more lines than the monitor keeps: it ends just as
// had the lines come one by one (the newest kept, the note shown), by lines and by text.
TEST_F(WindowTest, MonitorTakesTheNewestLinesOfOneLongText)
{
  Open();
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  ASSERT_NE(Memo, nullptr);
  Window->AddMonitorLine("vorher");
  std::string Text;
  for (int I = 0; I < 3 * MonitorKeptLines; ++I)
    Text += "<RS>" + std::to_string(I) + "\r\n";
  Window->AddMonitorLine(Text + "Ende");
  EXPECT_EQ(Memo->blockCount(), MonitorKeptLines);
  EXPECT_EQ(Memo->document()->lastBlock().text(), QStringLiteral("Ende"));
  EXPECT_EQ(Memo->document()->firstBlock().text().trimmed(),
            QStringLiteral("<RS>%1").arg(3 * MonitorKeptLines - MonitorKeptLines + 1));
  EXPECT_TRUE(Window->IsShown("lMonitorGekuerzt"));

  Open();
  Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  Text.clear();
  for (int I = 0; I < 100; ++I)
    Text += std::to_string(I) + std::string(100000, 'x') + "\n";
  Window->AddMonitorLine(Text + "Ende");
  EXPECT_LE(Memo->document()->characterCount(), 4 * 1024 * 1024);
  EXPECT_GT(Memo->document()->characterCount(), 3 * 1024 * 1024);
  EXPECT_EQ(Memo->document()->lastBlock().text(), QStringLiteral("Ende"));
  EXPECT_TRUE(Window->IsShown("lMonitorGekuerzt"));
}
