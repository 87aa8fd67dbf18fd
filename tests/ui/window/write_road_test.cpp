// The technician's road through the write buttons: read the unit, change a field on each tab,
// press "Gerät parametrieren", read again and find the new values in the unit and the window.
#include "tests/ui/support/sim_window_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

TEST_F(SimWindowTest, ChangedFieldsReachTheUnitAndComeBackOnTheNextRead)
{
  // The argument "4" is passed to the fixture's read as it stands; every edit below needs a
  // completed read first, because the write buttons send the values the read filled in.
  ReadUnit("4");
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsAllgParameter"));
  auto* Kennung = Window->Control<QLineEdit>("EKennung");
  // The field still holds the value from the read, so it is cleared before typing; otherwise the
  // new text would be added to the old.
  Kennung->clear();
  QTest::keyClicks(Kennung, QStringLiteral("Werk Nord"));
  Click("BtnParaAllg");
  // Lime marks a field whose value the write just sent to the unit.
  EXPECT_EQ(ColorOf("EKennung"), TControlColor::clLime);

  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsNetzwerk_DSfG"));
  auto* IP = Window->Control<QLineEdit>("EIPAdr");
  IP->clear();
  QTest::keyClicks(IP, QStringLiteral("10.1.2.3"));
  auto* Port = Window->Control<QLineEdit>("EDevPort");
  Port->clear();
  QTest::keyClicks(Port, QStringLiteral("8080"));
  Window->Control<QComboBox>("cbDSfGBaudRate")->setCurrentIndex(3);
  Click("BtnParaNetz");
  EXPECT_EQ(ColorOf("EIPAdr"), TControlColor::clLime);
  EXPECT_EQ(ColorOf("cbDSfGBaudRate"), TControlColor::clLime);
  // No dialog may appear: any message box from the write shows up in Dialogs.Shown.
  EXPECT_TRUE(Dialogs.Shown.empty());

  // The unit pads the Kennung to 12 characters: "Werk Nord" is 9 characters, plus 3 spaces.
  EXPECT_EQ(Sim->ParameterValue(3), "Werk Nord   ");
  EXPECT_EQ(Sim->ParameterValue(64), "10 .1  .2  .3  ");
  EXPECT_EQ(Sim->ParameterValue(63), "8080");
  // Index 3 of the baud rate combo reaches the unit as "1"; the read at the end must map it back
  // to index 3.
  EXPECT_EQ(Sim->ParameterValue(15), "1");

  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsStart"));
  Window->BtnStartDevReadClick();
  // ASSERT rather than EXPECT: if the second read fails, the checks below would only compare stale
  // window contents.
  ASSERT_TRUE(Window->DeviceRead());
  EXPECT_EQ(Text("EKennung"), "Werk Nord   ");
  EXPECT_EQ(Text("EIPAdr"), "10 .1  .2  .3  ");
  EXPECT_EQ(Text("EDevPort"), "8080");
  EXPECT_EQ(Window->Control<QComboBox>("cbDSfGBaudRate")->currentIndex(), 3);
  // The colour is checked after the read, so it shows that the read resets the lime left by the
  // write.
  EXPECT_EQ(ColorOf("EIPAdr"), TControlColor::clWindow) << "a new read starts with normal colours";
}
