// What a screen reader hears of the result memo, read through the accessibility bus: a
// service function's result arrives as text inserted into the memo, where the memo's own
// text holds it, and the next device read clears it with a removal.
#include "tests/a11y_bus/bus_window_fixture.h"

#include <QWidget>

TEST_F(BusWindowTest, AServiceResultArrivesAsTextInsertedIntoTheMemo)
{
  const TBusObject Memo = Shown("MemoDPErgebnis");
  ASSERT_EQ(Str(Reader.Text(Memo)), "") << Str(Reader.LastError());
  const auto Inserted = TAtspiReader::EventOf(Memo, QStringLiteral("TextChanged"), QStringLiteral("insert"));

  Reader.ClearEvents();
  Click("btnDPInbetrZeitpktLesen");
  TBusEvent Event;
  ASSERT_TRUE(Reader.WaitForEvent(Inserted, &Event)) << Str(Reader.EventList());
  const QString Shown = Window->ControlQText("MemoDPErgebnis");
  ASSERT_FALSE(Shown.trimmed().isEmpty());
  // The insertion stands at the start of the empty memo and holds what the memo's text reads.
  EXPECT_EQ(Event.Detail1, 0);
  EXPECT_EQ(Event.Detail2, Event.Data.toString().size());
  EXPECT_EQ(Str(Event.Data.toString()), Str(Reader.Text(Memo).left(Event.Detail2)));
  EXPECT_EQ(Str(Reader.Text(Memo)), Str(Shown));

  Reader.ClearEvents();
  Click("BtnStartDevRead");
  const auto Removed = TAtspiReader::EventOf(Memo, QStringLiteral("TextChanged"), QStringLiteral("delete"));
  EXPECT_TRUE(Reader.WaitForEvent(Removed, &Event)) << Str(Reader.EventList());
  EXPECT_EQ(Event.Detail1, 0);
  EXPECT_EQ(Str(Reader.Text(Memo)), "");
}
