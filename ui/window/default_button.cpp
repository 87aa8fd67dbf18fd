// Return in the window presses a button, as the dialog key of the page would: the push
// button that has the focus, otherwise the page's default button while it can be pressed
// (shown and enabled). Controls that use Return themselves keep it: lists and grids (their
// editors commit with it) and multi-line texts. Without such a button the key goes on to the
// focused control (the validated edit's Return event among them).
#include "ui/window/main_window.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace
{
bool WantsReturn(const QWidget* AFocus)
{
  for (const QWidget* W = AFocus; W != nullptr; W = W->parentWidget())
    if (qobject_cast<const QAbstractItemView*>(W) != nullptr || qobject_cast<const QPlainTextEdit*>(W) != nullptr ||
        qobject_cast<const QTextEdit*>(W) != nullptr)
      return true;
  return false;
}
} // namespace

QPushButton* TFormMainPendrix::ReturnButton(QWidget* AFocus) const
{
  if (auto* Focused = qobject_cast<QPushButton*>(AFocus); Focused != nullptr && Focused->isEnabled())
    return Focused;
  if (WantsReturn(AFocus))
    return nullptr;
  QWidget* Page = FPC->currentWidget();
  if (Page == nullptr)
    return nullptr;
  for (QPushButton* Button : Page->findChildren<QPushButton*>())
    if (Button->isDefault() && Button->isVisibleTo(Page) && Button->isEnabled())
      return Button;
  return nullptr;
}

bool TFormMainPendrix::eventFilter(QObject* AWatched, QEvent* AEvent)
{
  if (AEvent->type() != QEvent::KeyPress)
    return QWidget::eventFilter(AWatched, AEvent);
  const auto* Key = static_cast<const QKeyEvent*>(AEvent);
  // A held key presses once: its repeats must not start the next page's device action.
  if ((Key->key() != Qt::Key_Return && Key->key() != Qt::Key_Enter) ||
      (Key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier || Key->isAutoRepeat())
    return false;
  // The key as it reaches the focused control, not again on its way up to the parents.
  auto* Target = qobject_cast<QWidget*>(AWatched);
  if (Target == nullptr || Target != QApplication::focusWidget() || Target->window() != this)
    return false;
  QPushButton* Button = ReturnButton(Target);
  if (Button == nullptr)
    return false;
  Button->click();
  return true;
}
