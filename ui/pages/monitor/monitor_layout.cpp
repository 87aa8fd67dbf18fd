// The monitor page: one memo with every telegram both ways, and the note shown above it once
// the oldest lines were dropped; the window's operations add the lines and keep them bounded
// (window/main_window_ops.cpp).
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QFont>
#include <QLabel>
#include <QPlainTextEdit>

namespace
{
constexpr int NoteHeight = 17;
} // namespace

QString MonitorDroppedNote(bool AByText)
{
  if (AByText)
    return Txt("Ältere Zeilen wurden entfernt: der Monitor zeigt nur die neuesten Zeilen, höchstens %1 MB Text.")
        .arg(MonitorKeptChars / (1024 * 1024));
  return Txt("Ältere Zeilen wurden entfernt: der Monitor zeigt nur die neuesten %1 Zeilen.").arg(MonitorKeptLines);
}

void BuildPageMonitor(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QPlainTextEdit* Memo = B.Memo(QStringLiteral("memoMonitor"), 2, 2, APanel->width() - 4, APanel->height() - 4);
  QFont Font(QStringLiteral("Courier"));
  Font.setStyleHint(QFont::Monospace);
  Font.setPixelSize(11);
  Memo->setFont(Font);
  Memo->setAccessibleName(Txt("Monitor"));
  // Nobody edits the monitor; a history of every line appended would keep every line twice.
  Memo->setUndoRedoEnabled(false);
  QLabel* Note = B.Label(QStringLiteral("lMonitorGekuerzt"), MonitorDroppedNote(false), 4, 2, APanel->width() - 8, NoteHeight);
  Note->hide();
}
