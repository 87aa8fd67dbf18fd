#pragma once
// The real window over the simulated unit (read from it, shown on the virtual X server), and
// a client of the accessibility bus that reads it as a screen reader does. A check of what a
// reader hears is a test on this fixture: find the control's object, read it or wait for its
// event.

#include "tests/a11y_bus/atspi_reader.h"
#include "tests/ui/support/sim_window_fixture.h"

#include <QString>
#include <string>

class BusWindowTest : public SimWindowTest
{
protected:
  void SetUp() override;

  // Shows the page that holds the control AName and gives the control's object on the bus.
  TBusObject Shown(const char* AName) const;
  // Clicks AKey with AModifiers on AControl as the keyboard does, and returns once the click
  // has reached the control and done its work; False when it never arrived. While a reader
  // listens, the toolkit's bridge holds every key from the keyboard, offers it to the
  // readers registered for keys (one may take it) and hands it on, posted, only after their
  // answer: the click itself returns before the key has done anything.
  bool KeyClick(QWidget* AControl, Qt::Key AKey, Qt::KeyboardModifiers AModifiers = Qt::NoModifier) const;

  TAtspiReader Reader;
};

// A text as a test's comparison and message show it readably.
inline std::string Str(const QString& AText)
{
  return AText.toStdString();
}
