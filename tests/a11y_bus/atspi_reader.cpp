/*
 * Talks to the accessibility bus over D-Bus as a screen reader does. Connect asks the session bus
 * for the bus's address, joins it, subscribes to the event signals and registers the reader's
 * events, then finds this program's application object and checks that its events come in. Every
 * query goes through Call, which waits for its reply in a local event loop. Incoming signals land
 * in OnEvent, which appends them to FEvents and wakes Pause, the wait that the polling loops use.
 */
#include "tests/a11y_bus/atspi_reader.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>

namespace
{
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString TableInterface = QStringLiteral("org.a11y.atspi.Table");
const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString RootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
// The toolkit's bridge names an object's path by the object's accessibility id.
const QString ObjectPathPrefix = QStringLiteral("/org/a11y/atspi/accessible/");

// The events a screen reader registers for, and the bus signals that carry them.
const char* const ReaderEvents[] = {
    "Object:PropertyChange:AccessibleName",
    "Object:PropertyChange:AccessibleDescription",
    "Object:PropertyChange:AccessibleValue",
    "Object:ValueChanged:",
    "Object:SelectionChanged:",
    "Object:StateChanged:",
    "Object:TextChanged:Insert",
    "Object:TextChanged:Delete",
    "Object:TextCaretMoved:",
    "Focus:",
};
// Pairs of signal interface and member; one subscription per member takes every kind of it, e.g.
// PropertyChange brings the name, description and value changes registered in ReaderEvents.
const std::pair<const char*, const char*> EventSignals[] = {
    {"org.a11y.atspi.Event.Object", "PropertyChange"}, {"org.a11y.atspi.Event.Object", "SelectionChanged"},
    {"org.a11y.atspi.Event.Object", "StateChanged"},   {"org.a11y.atspi.Event.Object", "TextChanged"},
    {"org.a11y.atspi.Event.Object", "TextCaretMoved"}, {"org.a11y.atspi.Event.Focus", "Focus"},
};

// Unwraps the variant a property or an event carries.
QVariant Unwrapped(QVariant AValue)
{
  // A loop rather than one step, because a variant may wrap another variant.
  while (AValue.userType() == qMetaTypeId<QDBusVariant>())
    AValue = AValue.value<QDBusVariant>().variant();
  return AValue;
}

TBusObject ObjectFrom(const QDBusArgument& AArgument)
{
  TBusObject Object;
  QDBusObjectPath Path;
  // An object reference on the bus is a structure of a bus name and an object path.
  AArgument.beginStructure();
  AArgument >> Object.Service >> Path;
  AArgument.endStructure();
  Object.Path = Path.path();
  return Object;
}

QList<TBusObject> ObjectsFrom(const QDBusArgument& AArgument)
{
  QList<TBusObject> Objects;
  AArgument.beginArray();
  while (!AArgument.atEnd())
    Objects.append(ObjectFrom(AArgument));
  AArgument.endArray();
  return Objects;
}
} // namespace

bool TAtspiReader::Connect(QString& AError)
{
  // Asking the session bus for the accessibility bus starts it (with its registry); the
  // toolkit's bridge, which watches for it, then joins it as well.
  const QDBusMessage Address = Call(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress"));
  if (Address.type() != QDBusMessage::ReplyMessage || Address.arguments().isEmpty())
  {
    AError = QStringLiteral("no accessibility bus (at-spi-bus-launcher, package at-spi2-core): ") + FLastError;
    return false;
  }
  FBus = QDBusConnection::connectToBus(Address.arguments().first().toString(), QStringLiteral("pendrix-reader"));
  if (!FBus.isConnected())
  {
    AError = QStringLiteral("the accessibility bus takes no connection: ") + FBus.lastError().message();
    return false;
  }
  // Signals are subscribed before the events are registered, so nothing sent after registration is
  // missed; empty service and path take the signal from any sender and object.
  for (const auto& [Interface, Member] : EventSignals)
    FBus.connect(QString(), QString(), QString::fromLatin1(Interface), QString::fromLatin1(Member), this,
                 SLOT(OnEvent(QDBusMessage)));
  // The first refusal ends Connect with the error of that call.
  for (const char* Event : ReaderEvents)
  {
    const QDBusMessage Reply = Call(RegistryService, QStringLiteral("/org/a11y/atspi/registry"),
                                    QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("RegisterEvent"),
                                    {QString::fromLatin1(Event)});
    if (Reply.type() != QDBusMessage::ReplyMessage)
    {
      AError = QStringLiteral("the registry (at-spi2-registryd, package at-spi2-core) takes no event listener: ") +
               FLastError;
      return false;
    }
  }
  // FindApplication must come first: EventsArrive builds its probe's object from FApplication's
  // bus name.
  if (!FindApplication())
  {
    AError = QStringLiteral("the program never appeared among the registry's applications (is the toolkit's "
                            "accessibility bridge on, QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1?) ") +
             FLastError;
    return false;
  }
  if (!EventsArrive())
  {
    AError = QStringLiteral("the program sends no events to the registered listener");
    return false;
  }
  return true;
}

bool TAtspiReader::FindApplication()
{
  // Polls every 50 ms until PatienceMs runs out; the do-while makes at least one attempt.
  const QDeadlineTimer Deadline(PatienceMs);
  const QString Program = QCoreApplication::applicationName();
  do
  {
    // The registry root's children are the applications; the one whose Name equals this program's
    // application name is taken.
    const QDBusMessage Reply = Call({RegistryService, RootPath}, AccessibleInterface, QStringLiteral("GetChildren"));
    if (Reply.type() == QDBusMessage::ReplyMessage && !Reply.arguments().isEmpty())
      for (const TBusObject& Application : ObjectsFrom(Reply.arguments().first().value<QDBusArgument>()))
        if (Name(Application) == Program)
        {
          FApplication = Application;
          return true;
        }
    Pause(50);
  } while (!Deadline.hasExpired());
  return false;
}

// The bridge learns of the registered listeners by a signal of the registry: until it has,
// it sends nothing. A change of name of an object of its own, repeated until it is heard,
// shows that it has.
bool TAtspiReader::EventsArrive()
{
  // A widget that is never shown still has an accessibility object, so renaming it makes the
  // bridge send a name change.
  QWidget Probe;
  const TBusObject Source = ObjectOf(&Probe);
  const QDeadlineTimer Deadline(PatienceMs);
  for (int Round = 0; !Deadline.hasExpired(); ++Round)
  {
    // A new name each round ("probe 0", "probe 1") makes each round a real change that sends an
    // event.
    Probe.setAccessibleName(QStringLiteral("probe %1").arg(Round));
    Pause(100);
    for (const TBusEvent& Event : std::as_const(FEvents))
      if (Event.Source == Source)
      {
        // The probe's events are dropped so that tests start with an empty list.
        ClearEvents();
        return true;
      }
  }
  return false;
}

TBusObject TAtspiReader::ObjectOf(QWidget* AWidget) const
{
  return ObjectOf(QAccessible::queryAccessibleInterface(AWidget));
}

TBusObject TAtspiReader::ObjectOf(QAccessibleInterface* AInterface) const
{
  if (AInterface == nullptr)
    return {};
  // Example: an interface with id 42 becomes the prefix followed by 42, under the application's
  // bus name; a null interface gives an empty object.
  return {FApplication.Service, ObjectPathPrefix + QString::number(QAccessible::uniqueId(AInterface))};
}

TBusObject TAtspiReader::Parent(const TBusObject& AObject) const
{
  const QVariant Parent = Property(AObject, QStringLiteral("Parent"));
  // A failed Get carries no structure, so the parent comes back empty and the walk in
  // IsInApplication stops.
  if (!Parent.canConvert<QDBusArgument>())
    return {};
  return ObjectFrom(Parent.value<QDBusArgument>());
}

bool TAtspiReader::IsInApplication(const TBusObject& AObject) const
{
  TBusObject Up = AObject;
  // Deeper than any window's widget tree, so that a loop in the parents ends.
  for (int Depth = 0; Depth < 100 && !Up.Path.isEmpty(); ++Depth)
  {
    // Service and path are compared together; the start object counts too, so the application
    // object is in the application.
    if (Up == FApplication)
      return true;
    Up = Parent(Up);
  }
  return false;
}

QString TAtspiReader::Name(const TBusObject& AObject) const
{
  return Property(AObject, QStringLiteral("Name")).toString();
}

QString TAtspiReader::Description(const TBusObject& AObject) const
{
  return Property(AObject, QStringLiteral("Description")).toString();
}

uint TAtspiReader::Role(const TBusObject& AObject) const
{
  const QDBusMessage Reply = Call(AObject, AccessibleInterface, QStringLiteral("GetRole"));
  return Reply.arguments().isEmpty() ? 0 : Reply.arguments().first().toUInt();
}

bool TAtspiReader::HasState(const TBusObject& AObject, Atspi::TState AState) const
{
  const QDBusMessage Reply = Call(AObject, AccessibleInterface, QStringLiteral("GetState"));
  if (Reply.arguments().isEmpty())
    return false;
  QList<uint> Words;
  // The state set is an array of 32-bit words, one bit per state.
  Reply.arguments().first().value<QDBusArgument>() >> Words;
  const uint Word = AState / 32;
  // Example: StateReadOnly 43 is in word 1, bit 11; an array too short for that word means the
  // state is not set.
  return Word < static_cast<uint>(Words.size()) && (Words[Word] & (1u << (AState % 32))) != 0;
}

QString TAtspiReader::Text(const TBusObject& AObject) const
{
  // Offsets 0 to -1 ask for the text from its start to its end.
  const QDBusMessage Reply = Call(AObject, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
  return Reply.arguments().isEmpty() ? QString() : Reply.arguments().first().toString();
}

TAtspiReader::TValue TAtspiReader::Value(const TBusObject& AObject) const
{
  const QString Interface = QStringLiteral("org.a11y.atspi.Value");
  return {Property(AObject, QStringLiteral("CurrentValue"), Interface),
          Property(AObject, QStringLiteral("MinimumValue"), Interface),
          Property(AObject, QStringLiteral("MaximumValue"), Interface)};
}

QStringList TAtspiReader::Actions(const TBusObject& AObject) const
{
  const QDBusMessage Reply = Call(AObject, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetActions"));
  QStringList Names;
  if (Reply.arguments().isEmpty())
    return Names;
  // Each action as its name, its description and its key binding.
  const QDBusArgument Actions = Reply.arguments().first().value<QDBusArgument>();
  Actions.beginArray();
  while (!Actions.atEnd())
  {
    QString Name;
    QString Description;
    QString KeyBinding;
    Actions.beginStructure();
    // All three strings must be read to get past the structure, though only the name is kept.
    Actions >> Name >> Description >> KeyBinding;
    Actions.endStructure();
    Names << Name;
  }
  Actions.endArray();
  return Names;
}

bool TAtspiReader::DoAction(const TBusObject& AObject, const QString& AName) const
{
  // The action is chosen by its position in the GetActions list; with duplicate names the first
  // one is taken.
  const int Index = Actions(AObject).indexOf(AName);
  if (Index < 0)
    return false;
  const QDBusMessage Reply = Call(AObject, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("DoAction"), {Index});
  return !Reply.arguments().isEmpty() && Reply.arguments().first().toBool();
}

QList<TBusObject> TAtspiReader::Related(const TBusObject& AObject, Atspi::TRelation ARelation) const
{
  const QDBusMessage Reply = Call(AObject, AccessibleInterface, QStringLiteral("GetRelationSet"));
  QList<TBusObject> Objects;
  if (Reply.arguments().isEmpty())
    return Objects;
  const QDBusArgument Relations = Reply.arguments().first().value<QDBusArgument>();
  Relations.beginArray();
  while (!Relations.atEnd())
  {
    uint Type = 0;
    Relations.beginStructure();
    // Each entry is a relation type followed by its targets; the targets are read for every entry
    // so the array advances, and kept only for the type asked for, so several entries of that type
    // add up.
    Relations >> Type;
    const QList<TBusObject> Targets = ObjectsFrom(Relations);
    Relations.endStructure();
    if (Type == ARelation)
      Objects += Targets;
  }
  Relations.endArray();
  return Objects;
}

QStringList TAtspiReader::Interfaces(const TBusObject& AObject) const
{
  const QDBusMessage Reply = Call(AObject, AccessibleInterface, QStringLiteral("GetInterfaces"));
  return Reply.arguments().isEmpty() ? QStringList() : Reply.arguments().first().toStringList();
}

TAtspiReader::TTable TAtspiReader::Table(const TBusObject& ATable) const
{
  TTable Table;
  // An unanswered property gives an invalid variant, whose toInt is 0.
  Table.Rows = Property(ATable, QStringLiteral("NRows"), TableInterface).toInt();
  Table.Columns = Property(ATable, QStringLiteral("NColumns"), TableInterface).toInt();
  const QDBusMessage Reply = Call(ATable, TableInterface, QStringLiteral("GetSelectedRows"));
  if (!Reply.arguments().isEmpty())
    Reply.arguments().first().value<QDBusArgument>() >> Table.SelectedRows;
  return Table;
}

TBusObject TAtspiReader::Cell(const TBusObject& ATable, int ARow, int AColumn) const
{
  const QDBusMessage Reply = Call(ATable, TableInterface, QStringLiteral("GetAccessibleAt"), {ARow, AColumn});
  return Reply.arguments().isEmpty() ? TBusObject() : ObjectFrom(Reply.arguments().first().value<QDBusArgument>());
}

bool TAtspiReader::SelectRow(const TBusObject& ATable, int ARow) const
{
  const QDBusMessage Reply = Call(ATable, TableInterface, QStringLiteral("AddRowSelection"), {ARow});
  return !Reply.arguments().isEmpty() && Reply.arguments().first().toBool();
}

bool TAtspiReader::WaitForEvent(const std::function<bool(const TBusEvent&)>& AMatch, TBusEvent* AFound)
{
  const QDeadlineTimer Deadline(PatienceMs);
  for (;;)
  {
    // Events are scanned from the oldest each round and never removed, so one that arrived before
    // this call also matches; call ClearEvents first to wait only for new ones.
    for (const TBusEvent& Event : std::as_const(FEvents))
      if (AMatch(Event))
      {
        if (AFound != nullptr)
          *AFound = Event;
        return true;
      }
    if (Deadline.hasExpired())
      return false;
    // Rechecks every PatienceMs/100 = 200 ms, or sooner when OnEvent reports a new event, so the
    // wait ends about one step after the deadline.
    Pause(PatienceMs / 100);
  }
}

void TAtspiReader::Pause(int AMs)
{
  QEventLoop Loop;
  // The loop ends at the timer or at the next EventArrived; both connections go away with the
  // loop.
  QTimer::singleShot(AMs, &Loop, &QEventLoop::quit);
  QObject::connect(this, &TAtspiReader::EventArrived, &Loop, &QEventLoop::quit);
  Loop.exec();
}

QString TAtspiReader::EventList() const
{
  QStringList Lines;
  for (const TBusEvent& Event : FEvents)
    Lines << QStringLiteral("%1 %2 (%3, %4) %5 from %6")
                 .arg(Event.Member, Event.Kind)
                 .arg(Event.Detail1)
                 .arg(Event.Detail2)
                 .arg(Event.Data.toString(), Event.Source.Path);
  // Each line shows member, kind, the two numbers in brackets, the data and the source path.
  return Lines.isEmpty() ? QStringLiteral("no events") : Lines.join(QLatin1Char('\n'));
}

std::function<bool(const TBusEvent&)> TAtspiReader::EventOf(const TBusObject& ASource, const QString& AMember,
                                                            const QString& AKind)
{
  // The lambda holds copies of the three values, so the match stays valid after the caller's
  // arguments are gone.
  return [=](const TBusEvent& AEvent)
  { return AEvent.Source == ASource && AEvent.Member == AMember && AEvent.Kind == AKind; };
}

void TAtspiReader::OnEvent(const QDBusMessage& AMessage)
{
  const QVariantList Arguments = AMessage.arguments();
  // An event signal carries its kind, two numbers and a variant first; shorter messages are
  // ignored.
  if (Arguments.size() < 4)
    return;
  TBusEvent Event;
  Event.Member = AMessage.member();
  Event.Kind = Arguments[0].toString();
  Event.Detail1 = Arguments[1].toInt();
  Event.Detail2 = Arguments[2].toInt();
  Event.Data = Unwrapped(Arguments[3]);
  // The source is the sender's bus name with the signal's object path, the same pair that ObjectOf
  // builds.
  Event.Source = {AMessage.service(), AMessage.path()};
  FEvents.append(Event);
  emit EventArrived();
}

QDBusMessage TAtspiReader::Call(const QString& AService, const QString& APath, const QString& AInterface,
                                const QString& AMethod, const QVariantList& AArguments) const
{
  QDBusMessage Message = QDBusMessage::createMethodCall(AService, APath, AInterface, AMethod);
  Message.setArguments(AArguments);
  // The session bus until the accessibility bus is joined.
  const QDBusConnection Bus = FBus.isConnected() ? FBus : QDBusConnection::sessionBus();
  // The call runs asynchronously with PatienceMs as its timeout; the local loop keeps this process
  // answering bus requests, since the window being asked lives in the same process.
  QDBusPendingCallWatcher Pending(Bus.asyncCall(Message, PatienceMs));
  if (!Pending.isFinished())
  {
    QEventLoop Loop;
    QObject::connect(&Pending, &QDBusPendingCallWatcher::finished, &Loop, &QEventLoop::quit);
    Loop.exec();
  }
  const QDBusMessage Reply = Pending.reply();
  // Only an error reply sets FLastError, and a later success leaves the old text; it is mutable so
  // that the const queries can set it.
  if (Reply.type() == QDBusMessage::ErrorMessage)
    FLastError = AMethod + QStringLiteral(": ") + Reply.errorMessage();
  return Reply;
}

QDBusMessage TAtspiReader::Call(const TBusObject& AObject, const QString& AInterface, const QString& AMethod,
                                const QVariantList& AArguments) const
{
  return Call(AObject.Service, AObject.Path, AInterface, AMethod, AArguments);
}

QVariant TAtspiReader::Property(const TBusObject& AObject, const QString& AName, const QString& AInterface) const
{
  // Properties are read through the standard Properties interface's Get with interface and name;
  // the answer is a variant that Unwrapped opens.
  const QDBusMessage Reply = Call(AObject, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                                  {AInterface, AName});
  return Reply.arguments().isEmpty() ? QVariant() : Unwrapped(Reply.arguments().first());
}
