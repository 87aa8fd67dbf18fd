#pragma once
// Listens as a screen reader does: for its life, accessibility is switched on (as it is when a
// reader asks the platform for it) and every event the program sends to accessibility tools
// is recorded instead of being passed on; a spy given a choice records only the events it
// chooses. An event lives only while it is handed on, so what it carries is copied. One at a
// time.

#include <QAccessible>
#include <QString>
#include <QVariant>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <functional>
#include <utility>
#include <vector>

class TAccessibleEventSpy
{
public:
  struct TEvent
  {
    QAccessible::Event Type;
    QObject* Object;              // the widget, or nullptr for a cell
    QAccessible::Id Id;           // the interface the event is about
    QString Description;          // the interface's description when the event came
    int Position = -1;            // where text came or went, the selection's start, or the cursor
    int End = -1;                 // the selection's end; otherwise as Position
    QString Text;                 // the text inserted or removed
    QAccessible::State Changed{}; // the states that changed
    QVariant Value;               // the new value
  };
  using TChoice = std::function<bool(const QAccessibleEvent&)>;

  explicit TAccessibleEventSpy(TChoice AChoice = {}) : Choice(std::move(AChoice))
  {
    Instance() = this;
    QAccessible::installUpdateHandler(&Record);
    Platform()->setActive(true);
  }
  ~TAccessibleEventSpy()
  {
    Platform()->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
    Instance() = nullptr;
  }
  TAccessibleEventSpy(const TAccessibleEventSpy&) = delete;
  TAccessibleEventSpy& operator=(const TAccessibleEventSpy&) = delete;

  // The events of AType, in order.
  std::vector<TEvent> Of(QAccessible::Event AType) const
  {
    std::vector<TEvent> Found;
    for (const TEvent& Event : Events)
      if (Event.Type == AType)
        Found.push_back(Event);
    return Found;
  }
  // The events of AType about AReader, in order.
  std::vector<TEvent> Of(QAccessibleInterface* AReader, QAccessible::Event AType) const
  {
    std::vector<TEvent> Found = Of(AType);
    const QAccessible::Id Id = QAccessible::uniqueId(AReader);
    std::erase_if(Found, [Id](const TEvent& AEvent) { return AEvent.Id != Id; });
    return Found;
  }
  // The descriptions announced for AReader, in order.
  std::vector<QString> DescriptionsOf(QAccessibleInterface* AReader) const
  {
    std::vector<QString> Texts;
    for (const TEvent& Event : Of(AReader, QAccessible::DescriptionChanged))
      Texts.push_back(Event.Description);
    return Texts;
  }
  void Clear() { Events.clear(); }

  std::vector<TEvent> Events;

private:
  static TAccessibleEventSpy*& Instance()
  {
    static TAccessibleEventSpy* Spy = nullptr;
    return Spy;
  }
  static QPlatformAccessibility* Platform()
  {
    return QGuiApplicationPrivate::platformIntegration()->accessibility();
  }
  static void Record(QAccessibleEvent* AEvent)
  {
    TAccessibleEventSpy* Spy = Instance();
    if (Spy == nullptr || (Spy->Choice && !Spy->Choice(*AEvent)))
      return;
    QAccessibleInterface* Reader = AEvent->accessibleInterface();
    if (Reader == nullptr)
      return;
    TEvent Event{AEvent->type(), AEvent->object(), QAccessible::uniqueId(Reader), Reader->text(QAccessible::Description),
                 -1, -1, {}, {}, {}};
    CopyCarried(*AEvent, Event);
    Spy->Events.push_back(std::move(Event));
  }
  // What a text, state or value event carries: the toolkit builds each of these types as its
  // own class.
  static void CopyCarried(QAccessibleEvent& AEvent, TEvent& AInto)
  {
    switch (AEvent.type())
    {
    case QAccessible::TextInserted:
    {
      auto& Inserted = static_cast<QAccessibleTextInsertEvent&>(AEvent);
      AInto.Position = AInto.End = Inserted.changePosition();
      AInto.Text = Inserted.textInserted();
      break;
    }
    case QAccessible::TextRemoved:
    {
      auto& Removed = static_cast<QAccessibleTextRemoveEvent&>(AEvent);
      AInto.Position = AInto.End = Removed.changePosition();
      AInto.Text = Removed.textRemoved();
      break;
    }
    case QAccessible::TextSelectionChanged:
    {
      auto& Selection = static_cast<QAccessibleTextSelectionEvent&>(AEvent);
      AInto.Position = Selection.selectionStart();
      AInto.End = Selection.selectionEnd();
      break;
    }
    case QAccessible::TextCaretMoved:
      AInto.Position = AInto.End = static_cast<QAccessibleTextCursorEvent&>(AEvent).cursorPosition();
      break;
    case QAccessible::StateChanged:
      AInto.Changed = static_cast<QAccessibleStateChangeEvent&>(AEvent).changedStates();
      break;
    case QAccessible::ValueChanged: AInto.Value = static_cast<QAccessibleValueChangeEvent&>(AEvent).value(); break;
    default: break;
    }
  }

  TChoice Choice;
};
