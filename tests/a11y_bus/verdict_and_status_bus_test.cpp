// What a screen reader hears, through the accessibility bus, of what the window tells by
// colour: a written field says in words whether the unit confirmed or refused it, and the
// status lamp says its state in words beside the status bar's texts.
#include "tests/a11y_bus/bus_window_fixture.h"
#include "ui/window/status_bar.h"

#include <QLabel>

TEST_F(BusWindowTest, ARefusedFieldSaysSoInWordsAndAConfirmedOneSaysConfirmed)
{
  const TBusObject Field = Shown("EKennung");
  const auto DescriptionChange =
      TAtspiReader::EventOf(Field, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"));
  const QString Refused = QStringLiteral("Vom Gerät abgelehnt oder nicht bestätigt");
  const QString Confirmed = QStringLiteral("Vom Gerät bestätigt");

  Reader.ClearEvents();
  Refuse("C003", '?', 1);
  Click("BtnParaAllg");
  // The bridge announces that the description changed; the reader then reads it anew.
  EXPECT_TRUE(Reader.WaitForEvent(DescriptionChange)) << Str(Reader.EventList());
  EXPECT_EQ(Str(Reader.Description(Field)), Str(Refused)) << Str(Reader.LastError());

  Reader.ClearEvents();
  Click("BtnParaAllg");
  EXPECT_TRUE(Reader.WaitForEvent(DescriptionChange)) << Str(Reader.EventList());
  EXPECT_EQ(Str(Reader.Description(Field)), Str(Confirmed));
}

TEST_F(BusWindowTest, TheStatusLampSaysItsStateAndTheStatusTextsReadAsText)
{
  auto* Bar = Window->findChild<TStatusBar*>();
  ASSERT_NE(Bar, nullptr);
  auto* Lamp = Bar->findChild<QWidget*>(QStringLiteral("StatusLamp"));
  ASSERT_NE(Lamp, nullptr);
  const TBusObject LampObject = Reader.ObjectOf(Lamp);
  EXPECT_EQ(Str(Reader.Name(LampObject)), "Status") << Str(Reader.LastError());
  EXPECT_EQ(Str(Reader.Description(LampObject)), "Grün: Gerät gelesen");

  // The connection's address as the status bar shows it, read as the text's name.
  auto* Address = Bar->findChild<QLabel*>(QStringLiteral("StatusText1"));
  ASSERT_NE(Address, nullptr);
  ASSERT_FALSE(Address->text().trimmed().isEmpty());
  EXPECT_EQ(Str(Reader.Name(Reader.ObjectOf(Address))), Str(Address->text()));
  EXPECT_EQ(Reader.Role(Reader.ObjectOf(Address)), Atspi::RoleLabel);

  // A failed read turns the lamp red: the words change and the reader is told.
  Reader.ClearEvents();
  Window->SetStatusLamp(2);
  EXPECT_TRUE(Reader.WaitForEvent(
      TAtspiReader::EventOf(LampObject, QStringLiteral("PropertyChange"), QStringLiteral("accessible-description"))))
      << Str(Reader.EventList());
  EXPECT_EQ(Str(Reader.Description(LampObject)), "Rot: Lesen des Geräts fehlgeschlagen");
}
