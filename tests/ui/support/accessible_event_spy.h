#pragma once
// Listens as a screen reader does: for its life, accessibility is switched on (as it is when a
// reader asks the platform for it) and every event the program sends to accessibility tools
// is recorded instead of being passed on. One at a time.

#include <QAccessible>
#include <QString>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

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
  };

  TAccessibleEventSpy()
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

  // The events of AType about AReader, in order.
  std::vector<TEvent> Of(QAccessibleInterface* AReader, QAccessible::Event AType) const
  {
    std::vector<TEvent> Found;
    const QAccessible::Id Id = QAccessible::uniqueId(AReader);
    for (const TEvent& Event : Events)
      if (Event.Type == AType && Event.Id == Id)
        Found.push_back(Event);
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
    QAccessibleInterface* Reader = AEvent->accessibleInterface();
    if (Instance() == nullptr || Reader == nullptr)
      return;
    Instance()->Events.push_back(
        {AEvent->type(), AEvent->object(), QAccessible::uniqueId(Reader), Reader->text(QAccessible::Description)});
  }
};
