// The device behind a direct serial line goes away in the middle of an action (a USB adapter
// pulled; here the other end of the pseudo-terminal closes): the window reports the lost line
// once, at once, shows no connection in its status bar, and sends nothing more. A unit that
// merely falls silent on the same line still ends by the time-out, as before.
#include "tests/ui/support/serial_sim_window_fixture.h"

#include <QApplication>

namespace
{
class SerialLineGoneTest : public SerialSimWindowTest
{
protected:
  // Reads the unit over COM3 and shows the time tab.
  void ReadUnitAndEnterTimeTab()
  {
    ReadUnitOverSerial();
    if (HasFatalFailure())
      return;
    Window->show();
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsZeiteinstellung"));
    Window->SetControlChecked("rbZeitSynchPC", true);
    Dialogs.Shown.clear();
    Sim->ClearRecords();
  }

  // The unit meets AFault at the second telegram of the time tab's write (the time, after
  // the date).
  void ArmAtTheSecondTelegram(TSimFault AFault) const
  {
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.Fault = AFault;
    Knobs.FaultAt = 2;
    Sim->SetKnobs(Knobs);
  }

  // Writes the PC's time; the virtual milliseconds it took.
  int64_t ClickTimeWrite()
  {
    const int64_t Start = VirtualClock.MonotonicMs();
    Click("BtnZeitsynch");
    return VirtualClock.MonotonicMs() - Start;
  }

  bool LampOff() const { return Window->FLampColor == Window->palette().color(QPalette::Button); }
};
} // namespace

TEST_F(SerialLineGoneTest, DeviceGoneMidActionIsALostLineReportedOnceAndAtOnce)
{
  ASSERT_NO_FATAL_FAILURE(ReadUnitAndEnterTimeTab());
  ASSERT_FALSE(LampOff());
  ASSERT_EQ(Window->StatusBar()->PanelText(2), QStringLiteral(" 115200 8 N 1"));
  ArmAtTheSecondTelegram(TSimFault::Drop);

  const int64_t Elapsed = ClickTimeWrite();

  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  EXPECT_LT(Elapsed, 5000) << "no time-out waited out";
  EXPECT_EQ(Sim->Telegrams().size(), 2u) << "nothing sent after the line was gone";
  EXPECT_TRUE(LampOff());
  EXPECT_TRUE(Window->StatusBar()->PanelText(1).isEmpty());
  EXPECT_TRUE(Window->StatusBar()->PanelText(2).isEmpty());
  EXPECT_TRUE(Window->FDevice->FLineGone);
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// Silence is no sign of a lost line on a line without a carrier: the write waits for the
// answer, counts the field as failed and goes on, and the line stays up.
TEST_F(SerialLineGoneTest, SilentUnitIsNoLostLine)
{
  ASSERT_NO_FATAL_FAILURE(ReadUnitAndEnterTimeTab());
  ArmAtTheSecondTelegram(TSimFault::Silent);

  const int64_t Elapsed = ClickTimeWrite();

  EXPECT_GE(Elapsed, 5000) << "the time-out of the silent telegram";
  EXPECT_FALSE(Window->FDevice->FLineGone);
  EXPECT_FALSE(LampOff());
  EXPECT_EQ(Window->StatusBar()->PanelText(2), QStringLiteral(" 115200 8 N 1"));
  for (const QString& Text : Dialogs.Texts())
    EXPECT_NE(Text, QStringLiteral("Verbindung wurde unterbrochen"));
}
