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

  TAtspiReader Reader;
};

// A text as a test's comparison and message show it readably.
inline std::string Str(const QString& AText)
{
  return AText.toStdString();
}
