#pragma once
// What accessibility tools hear from one memo while a recorder lives: each text inserted or
// removed with its offset, each selection and cursor move.
#include "ui/shared/line_memo_accessible.h"

#include <QAccessible>
#include <QString>

#include <vector>

class TLineMemoEvents
{
public:
  struct TEvent
  {
    QAccessible::Event Type;
    int Position; // where the text came or went, the selection's start, or the cursor
    int End;      // the selection's end; otherwise as Position
    QString Text; // the text inserted or removed
  };

  explicit TLineMemoEvents(const QObject* AMemo)
  {
    SetLineMemoEventListener([this, AMemo](QAccessibleEvent& AEvent) {
      if (AEvent.object() == AMemo)
        Events.push_back(Recorded(AEvent));
    });
  }
  ~TLineMemoEvents() { SetLineMemoEventListener({}); }
  TLineMemoEvents(const TLineMemoEvents&) = delete;
  TLineMemoEvents& operator=(const TLineMemoEvents&) = delete;

  std::vector<TEvent> Of(QAccessible::Event AType) const
  {
    std::vector<TEvent> Result;
    for (const TEvent& Event : Events)
      if (Event.Type == AType)
        Result.push_back(Event);
    return Result;
  }

  std::vector<TEvent> Events;

private:
  static TEvent Recorded(QAccessibleEvent& AEvent)
  {
    switch (AEvent.type())
    {
    case QAccessible::TextInserted:
    {
      auto& Inserted = static_cast<QAccessibleTextInsertEvent&>(AEvent);
      return {AEvent.type(), Inserted.changePosition(), Inserted.changePosition(), Inserted.textInserted()};
    }
    case QAccessible::TextRemoved:
    {
      auto& Removed = static_cast<QAccessibleTextRemoveEvent&>(AEvent);
      return {AEvent.type(), Removed.changePosition(), Removed.changePosition(), Removed.textRemoved()};
    }
    case QAccessible::TextSelectionChanged:
    {
      auto& Selection = static_cast<QAccessibleTextSelectionEvent&>(AEvent);
      return {AEvent.type(), Selection.selectionStart(), Selection.selectionEnd(), {}};
    }
    case QAccessible::TextCaretMoved:
    {
      auto& Moved = static_cast<QAccessibleTextCursorEvent&>(AEvent);
      return {AEvent.type(), Moved.cursorPosition(), Moved.cursorPosition(), {}};
    }
    default: return {AEvent.type(), -1, -1, {}};
    }
  }
};
