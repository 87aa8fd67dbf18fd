#pragma once
// A client of the accessibility bus, reading the window as a screen reader does: it finds
// this program among the registry's applications, reads an object's name, description,
// role, states, text and relations, and collects the events the window sends. Every call
// waits for its answer in a local event loop, so the window (in this same process) goes on
// answering meanwhile.

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class QAccessibleInterface;
class QDBusMessage;
class QWidget;

// The numbers of the accessibility bus's enumerations that the tests use.
namespace Atspi
{
enum TRole : uint
{
  RoleCheckBox = 7,
  RoleComboBox = 11,
  RoleImage = 27,
  RoleLabel = 29,
  RolePageTab = 37,
  RoleProgressBar = 42,
};
enum TRelation : uint
{
  RelationLabelFor = 1,
  RelationLabelledBy = 2,
};
enum TState : uint
{
  StateChecked = 4,
  StateEditable = 7,
  StateEnabled = 8,
  StateExpandable = 9,
  StateFocusable = 11,
  StateFocused = 12,
  StateSensitive = 24,
  StateShowing = 25,
  StateVisible = 30,
  StateReadOnly = 43,
};
} // namespace Atspi

// An object on the bus: the bus name of its application and its path there.
struct TBusObject
{
  QString Service;
  QString Path;
  bool operator==(const TBusObject&) const = default;
};

// One event as the bus delivered it: its signal ("PropertyChange", "TextChanged", "Focus"),
// its kind ("accessible-name", "insert"), its two numbers (an offset and a length for a
// text change), its data (a changed name, an inserted text), and the object that sent it.
struct TBusEvent
{
  QString Member;
  QString Kind;
  int Detail1 = 0;
  int Detail2 = 0;
  QVariant Data;
  TBusObject Source;
};

class TAtspiReader : public QObject
{
  Q_OBJECT
public:
  // What a reader waits for an answer or an event before it reports a failure: generous, as
  // a loaded machine may be slow; a test that passes never waits this long.
  static constexpr int PatienceMs = 20000;

  // Connects to the session's accessibility bus (the session bus starts it on request),
  // registers for the events a screen reader listens to and waits until this program is
  // among the registry's applications and its events arrive. False, with the reason in
  // AError, when a piece is missing.
  bool Connect(QString& AError);

  // The object of AWidget on the bus.
  TBusObject ObjectOf(QWidget* AWidget) const;
  // The object of an interface that has no widget of its own (an item of a list) on the bus.
  TBusObject ObjectOf(QAccessibleInterface* AInterface) const;
  // The object above AObject; empty above the application.
  TBusObject Parent(const TBusObject& AObject) const;
  // Whether AObject is reached from this program's application object (walking up).
  bool IsInApplication(const TBusObject& AObject) const;

  QString Name(const TBusObject& AObject) const;
  QString Description(const TBusObject& AObject) const;
  uint Role(const TBusObject& AObject) const;
  bool HasState(const TBusObject& AObject, Atspi::TState AState) const;
  // The object's whole text, through its text interface.
  QString Text(const TBusObject& AObject) const;
  // The object's value, minimum and maximum, through its value interface (invalid without).
  struct TValue
  {
    QVariant Current;
    QVariant Minimum;
    QVariant Maximum;
  };
  TValue Value(const TBusObject& AObject) const;
  // The names of the actions AObject offers; doing the one named AName (false when it is
  // not offered or failed).
  QStringList Actions(const TBusObject& AObject) const;
  bool DoAction(const TBusObject& AObject, const QString& AName) const;
  // The objects AObject has the relation ARelation to.
  QList<TBusObject> Related(const TBusObject& AObject, Atspi::TRelation ARelation) const;
  // The interfaces AObject offers, by their names on the bus ("org.a11y.atspi.Table").
  QStringList Interfaces(const TBusObject& AObject) const;
  // A table's rows, columns and selected rows, through its table interface; the cell at ARow,
  // AColumn; a reader's choice of the row ARow (false when the table refuses it).
  struct TTable
  {
    int Rows = -1;
    int Columns = -1;
    QList<int> SelectedRows;
    bool operator==(const TTable&) const = default;
  };
  TTable Table(const TBusObject& ATable) const;
  TBusObject Cell(const TBusObject& ATable, int ARow, int AColumn) const;
  bool SelectRow(const TBusObject& ATable, int ARow) const;

  // Events: forgets those collected so far; waits until one that AMatch accepts has arrived
  // (false, when none came while the bus had time enough); all collected, one a line.
  void ClearEvents() { FEvents.clear(); }
  bool WaitForEvent(const std::function<bool(const TBusEvent&)>& AMatch, TBusEvent* AFound = nullptr);
  QString EventList() const;
  // A match for the events of one member and kind from one object.
  static std::function<bool(const TBusEvent&)> EventOf(const TBusObject& ASource, const QString& AMember,
                                                       const QString& AKind);

  // The error of the last call that failed, for a test's message.
  QString LastError() const { return FLastError; }

signals:
  void EventArrived();

private slots:
  void OnEvent(const QDBusMessage& AMessage);

private:
  QDBusMessage Call(const QString& AService, const QString& APath, const QString& AInterface,
                    const QString& AMethod, const QVariantList& AArguments = {}) const;
  QDBusMessage Call(const TBusObject& AObject, const QString& AInterface, const QString& AMethod,
                    const QVariantList& AArguments = {}) const;
  QVariant Property(const TBusObject& AObject, const QString& AName,
                    const QString& AInterface = QStringLiteral("org.a11y.atspi.Accessible")) const;
  // Sleeps in the event loop for up to AMs, woken early by an event from the bus.
  void Pause(int AMs);
  bool FindApplication();
  bool EventsArrive();

  QDBusConnection FBus{QString()};
  TBusObject FApplication;
  QList<TBusEvent> FEvents;
  mutable QString FLastError;
};
