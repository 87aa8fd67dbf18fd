#include "ui/window/input_block.h"

#include <QCoreApplication>
#include <QEvent>

namespace
{
bool IsInput(QEvent::Type AType)
{
  switch (AType)
  {
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonRelease:
  case QEvent::MouseButtonDblClick:
  case QEvent::MouseMove:
  case QEvent::Wheel:
  case QEvent::KeyPress:
  case QEvent::KeyRelease:
  case QEvent::Shortcut:
  case QEvent::ShortcutOverride:
  case QEvent::ContextMenu:
  case QEvent::InputMethod:
  case QEvent::TouchBegin:
  case QEvent::TouchUpdate:
  case QEvent::TouchEnd:
  case QEvent::TabletPress:
  case QEvent::TabletMove:
  case QEvent::TabletRelease:
  case QEvent::DragEnter:
  case QEvent::DragMove:
  case QEvent::Drop:
    return true;
  default:
    return false;
  }
}
} // namespace

TInputBlock::TInputBlock(QWidget* AGuarded) : QObject(AGuarded), FGuarded(AGuarded) {}

TInputBlock::~TInputBlock()
{
  SetOn(false);
}

void TInputBlock::SetOn(bool AOn)
{
  if (AOn == FOn)
    return;
  FOn = AOn;
  QCoreApplication* App = QCoreApplication::instance();
  if (App == nullptr)
    return;
  // On the application, not on each widget: a page may gain controls while the block is on,
  // and input reaches the focused control before any of its parents.
  if (FOn)
    App->installEventFilter(this);
  else
    App->removeEventFilter(this);
}

bool TInputBlock::eventFilter(QObject* AWatched, QEvent* AEvent)
{
  if (!FOn || FGuarded == nullptr || !IsInput(AEvent->type()) || !AWatched->isWidgetType())
    return false;
  auto* Target = static_cast<QWidget*>(AWatched);
  // isAncestorOf stops at a window's border: a message box over the page keeps its input.
  return Target == FGuarded || FGuarded->isAncestorOf(Target);
}
