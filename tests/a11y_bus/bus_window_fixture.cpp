#include "tests/a11y_bus/bus_window_fixture.h"

#include "ui/window/multi_row_tab_widget.h"

#include <QKeyEvent>
#include <QPointer>
#include <QTest>

namespace
{
// The key let go last in a click of AKey with AModifiers: the modifiers are let go after the
// key, Shift last.
Qt::Key LastReleased(Qt::Key AKey, Qt::KeyboardModifiers AModifiers)
{
  if (AModifiers & Qt::ShiftModifier)
    return Qt::Key_Shift;
  if (AModifiers & Qt::ControlModifier)
    return Qt::Key_Control;
  if (AModifiers & Qt::AltModifier)
    return Qt::Key_Alt;
  if (AModifiers & Qt::MetaModifier)
    return Qt::Key_Meta;
  return AKey;
}

// Notes the release of its key reaching the control it watches. The bridge hands the events
// of a click on in the order they came, so the last release comes after the key press has
// done its work (a change of page with the page's entry action among it).
class TReleaseWatch : public QObject
{
public:
  explicit TReleaseWatch(Qt::Key AKey) : FKey(AKey) {}
  bool Arrived() const { return FArrived; }

protected:
  bool eventFilter(QObject*, QEvent* AEvent) override
  {
    if (AEvent->type() == QEvent::KeyRelease && static_cast<const QKeyEvent*>(AEvent)->key() == FKey)
      FArrived = true;
    return false;
  }

private:
  Qt::Key FKey;
  bool FArrived = false;
};
} // namespace

void BusWindowTest::SetUp()
{
  SimWindowTest::SetUp();
  if (HasFatalFailure())
    return;
  ReadUnit("4");
  if (HasFatalFailure())
    return;
  Window->show();
  QString Error;
  ASSERT_TRUE(Reader.Connect(Error)) << Error.toStdString();
}

TBusObject BusWindowTest::Shown(const char* AName) const
{
  auto* Control = Window->Control<QWidget>(AName);
  EXPECT_NE(Control, nullptr) << AName;
  if (Control == nullptr)
    return {};
  for (QWidget* Up = Control; Up != nullptr; Up = Up->parentWidget())
    if (Window->PC()->indexOf(Up) >= 0)
      Window->PC()->setCurrentWidget(Up);
  return Reader.ObjectOf(Control);
}

bool BusWindowTest::KeyClick(QWidget* AControl, Qt::Key AKey, Qt::KeyboardModifiers AModifiers) const
{
  TReleaseWatch Watch(LastReleased(AKey, AModifiers));
  QPointer<QWidget> Control(AControl);
  AControl->installEventFilter(&Watch);
  QTest::keyClick(AControl, AKey, AModifiers);
  // Checked between rounds of the event loop only: a release that arrives inside the page's
  // entry action (which waits for the unit) counts once that action has ended.
  const bool Arrived = QTest::qWaitFor([&] { return Watch.Arrived(); }, TAtspiReader::PatienceMs);
  if (Control)
    Control->removeEventFilter(&Watch);
  return Arrived;
}
