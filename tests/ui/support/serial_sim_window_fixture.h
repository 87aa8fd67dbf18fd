#pragma once
// The real window on a direct serial line (COM3, a pseudo-terminal) to the simulated unit, on
// a virtual clock. The tests of what happens to the direct line build on it.

#include "tests/support/virtual_clock.h"
#include "tests/ui/support/window_fixture.h"
#include "tools/unit_simulator.h"

#include <memory>

class SerialSimWindowTest : public WindowTest
{
protected:
  // AAlsoTcp: the unit listens on TCP/IP as well (for a test that opens its own socket).
  explicit SerialSimWindowTest(bool AAlsoTcp = false) : FAlsoTcp(AAlsoTcp) {}

  void SetUp() override;
  void TearDown() override;
  // Opens the window on COM3 and reads the unit as the technician does.
  void ReadUnitOverSerial();

  TVirtualClock VirtualClock{25};
  TClockScope ClockScope{VirtualClock};
  std::unique_ptr<TUnitSimulator> Sim;

private:
  bool FAlsoTcp;
};
