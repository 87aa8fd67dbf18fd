/*
 * Starts a simulated unit with a serial line on the fixture's virtual clock and points COM3 at
 * that line instead of the pseudo-terminal WindowTest linked; TearDown closes the window and the
 * unit, and ReadUnitOverSerial reads the unit from the Start tab.
 */
#include "tests/ui/support/serial_sim_window_fixture.h"

void SerialSimWindowTest::SetUp()
{
  WindowTest::SetUp();
  TSimOptions Options;
  Options.Tcp = FAlsoTcp;
  Options.Serial = true;
  Sim = std::make_unique<TUnitSimulator>(Options);
  Sim->FollowClock(&VirtualClock);
  std::string Error;
  ASSERT_TRUE(Sim->Start(Error)) << Error;
  ASSERT_TRUE(SharedPortFolder().Link(3, Sim->SerialPath()));
}

void SerialSimWindowTest::TearDown()
{
  Window.reset();
  Sim.reset();
  // Points COM3 back at the fixture's own pseudo-terminal, as WindowTest::SetUp linked it.
  ASSERT_TRUE(SharedPortFolder().Link(3, Com3.SlavePath()));
}

void SerialSimWindowTest::ReadUnitOverSerial()
{
  Open({QStringLiteral("S"), QStringLiteral("3")});
  // The port list of a process that opened other windows first may predate the link.
  Window->sbtnStartCheckCOMsClick();
  Window->SetControlText("cbStartCOM", "COM3");
  Window->BtnStartDevReadClick();
  ASSERT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
}
