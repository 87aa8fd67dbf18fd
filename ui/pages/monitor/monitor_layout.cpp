// The monitor page: one memo with every telegram both ways; the window's operations add its
// lines (window/main_window_ops.cpp).
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QFont>
#include <QPlainTextEdit>

void BuildPageMonitor(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QPlainTextEdit* Memo = B.Memo(QStringLiteral("memoMonitor"), 2, 2, APanel->width() - 4, APanel->height() - 4);
  QFont Font(QStringLiteral("Courier"));
  Font.setStyleHint(QFont::Monospace);
  Font.setPixelSize(11);
  Memo->setFont(Font);
}
