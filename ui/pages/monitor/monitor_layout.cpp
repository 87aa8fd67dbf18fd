// The monitor page: one memo with every telegram both ways; the window's operations add its
// lines (window/main_window_ops.cpp).
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QFont>
#include <algorithm>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace
{
// A long session (or a unit that sends nothing but control characters, each its own line)
// must not fill the memory: the monitor keeps the newest lines only. It trims when it holds
// a tenth more than it keeps, so the trimming is paid once per many lines.
constexpr int MonitorTrimSlack = MonitorKeptLines / 10;
constexpr int MonitorKeptChars = 4 * 1024 * 1024;
constexpr int NoteHeight = 17;

QString DroppedNote()
{
  return Txt("Ältere Zeilen wurden entfernt: der Monitor zeigt nur die neuesten %1 Zeilen.").arg(MonitorKeptLines);
}
} // namespace

void BuildPageMonitor(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QPlainTextEdit* Memo = B.Memo(QStringLiteral("memoMonitor"), 2, 2, APanel->width() - 4, APanel->height() - 4);
  QFont Font(QStringLiteral("Courier"));
  Font.setStyleHint(QFont::Monospace);
  Font.setPixelSize(11);
  Memo->setFont(Font);
  // Nobody edits the monitor; a history of every line appended would keep every line twice.
  Memo->setUndoRedoEnabled(false);
  QLabel* Note = B.Label(QStringLiteral("lMonitorGekuerzt"), DroppedNote(), 4, 2, APanel->width() - 8, NoteHeight);
  Note->hide();
}

std::string_view MonitorTail(std::string_view AText)
{
  // One line or character more than the memo keeps, so that adding the tail still drops the
  // oldest lines and shows the note: the result is the same as adding the whole text.
  constexpr size_t Lines = MonitorKeptLines + MonitorTrimSlack + 1;
  size_t Start = AText.size();
  for (size_t Breaks = 0; Breaks < Lines; ++Breaks)
  {
    if (Start == 0)
      return AText;
    const size_t Break = AText.rfind('\n', Start - 1);
    if (Break == std::string_view::npos)
      return AText;
    Start = Break;
    if (AText.size() - Start - 1 > static_cast<size_t>(MonitorKeptChars))
      break;
  }
  return AText.substr(Start + 1);
}

bool BoundMonitor(QPlainTextEdit* AMemo)
{
  QTextDocument* Doc = AMemo->document();
  if (Doc->blockCount() <= MonitorKeptLines + MonitorTrimSlack && Doc->characterCount() <= MonitorKeptChars)
    return false;
  // The first line kept: the newest MonitorKeptLines, and fewer when they hold more text
  // than the monitor keeps (always the last one).
  QTextBlock First = Doc->findBlockByNumber(std::max(0, Doc->blockCount() - MonitorKeptLines));
  const int KeepChars = MonitorKeptChars - MonitorKeptChars / 10;
  while (First.isValid() && First.next().isValid() && Doc->characterCount() - First.position() > KeepChars)
    First = First.next();
  QTextCursor Cut(Doc);
  Cut.setPosition(First.position(), QTextCursor::KeepAnchor);
  Cut.removeSelectedText();

  QWidget* Panel = AMemo->parentWidget();
  auto* Note = Panel->findChild<QLabel*>(QStringLiteral("lMonitorGekuerzt"));
  if (Note != nullptr && Note->isHidden())
  {
    // The note takes the top of the page; the memo gives up that much.
    Note->show();
    AMemo->setGeometry(AMemo->x(), AMemo->y() + NoteHeight + 2, AMemo->width(), AMemo->height() - NoteHeight - 2);
  }
  return true;
}
