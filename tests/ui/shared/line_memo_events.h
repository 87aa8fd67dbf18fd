#pragma once
// What accessibility tools hear from one memo while a recorder lives: each text inserted or
// removed with its offset, each selection and cursor move. A spy that chooses those events.
#include "tests/ui/support/accessible_event_spy.h"

#include <QAccessible>

class TLineMemoEvents : public TAccessibleEventSpy
{
public:
  explicit TLineMemoEvents(const QObject* AMemo)
      : TAccessibleEventSpy([AMemo](const QAccessibleEvent& AEvent) { return AEvent.object() == AMemo && IsText(AEvent); })
  {
  }

private:
  static bool IsText(const QAccessibleEvent& AEvent)
  {
    switch (AEvent.type())
    {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::TextCaretMoved: return true;
    default: return false;
    }
  }
};
