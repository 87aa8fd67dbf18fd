#include "ui/shared/first_control.h"

#include <QWidget>

bool TakesTabFocus(const QWidget* AControl)
{
  return AControl != nullptr && AControl->isVisible() && AControl->isEnabled() &&
         (AControl->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && AControl->focusProxy() == nullptr;
}

QWidget* FirstControl(QWidget* AArea)
{
  if (AArea == nullptr)
    return nullptr;
  // The focus chain is the window's Tab order, one ring through every widget of the window.
  for (QWidget* W = AArea->nextInFocusChain(); W != nullptr && W != AArea; W = W->nextInFocusChain())
    if (AArea->isAncestorOf(W) && TakesTabFocus(W))
      return W;
  return nullptr;
}
