// What a screen reader hears of the drop-down lists, read through the accessibility bus: a
// list's name is the entry it shows, its label comes by relation (and the label names the
// list it labels), and a change of entry, by key or by the program, is announced as a change
// of the list's name carrying the new entry.
#include "tests/a11y_bus/bus_window_fixture.h"
#include "ui/shared/qt_text.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace
{
std::string Str(const QString& AText)
{
  return AText.toStdString();
}

struct TListCase
{
  const char* List;
  const char* Label; // UTF-8
};

// One list of each page that has some, a plain and an editable one among them.
const TListCase ListCases[] = {
    {"cbStartIPAdresse", "IP-Adresse"},
    {"cbDSfGBaudRate", "DSfG-Baudrate"},
    {"EBusAdrNr_NTY", "Busadr.Nr."},
    {"EPwNr", "Login mit DSfG-Passwortnummer"},
};
} // namespace

TEST_F(BusWindowTest, AListShowsItsEntryAsItsNameAndItsLabelByRelation)
{
  for (const TListCase& C : ListCases)
  {
    SCOPED_TRACE(C.List);
    const TBusObject List = Shown(C.List);
    auto* Widget = Window->Control<QComboBox>(C.List);
    const QString Entry = Widget->isEditable() ? Widget->lineEdit()->text() : Widget->currentText();
    ASSERT_FALSE(Entry.isEmpty()) << "the unit's read gives every list an entry";
    EXPECT_TRUE(Reader.IsInApplication(List)) << Str(Reader.LastError());
    EXPECT_EQ(Reader.Role(List), Atspi::RoleComboBox) << Str(Reader.LastError());
    EXPECT_EQ(Str(Reader.Name(List)), Str(Entry));

    // The label first; the toolkit adds the group box the list stands in after it.
    const QList<TBusObject> Labels = Reader.Related(List, Atspi::RelationLabelledBy);
    ASSERT_FALSE(Labels.isEmpty()) << Str(Reader.LastError());
    EXPECT_EQ(Reader.Role(Labels.first()), Atspi::RoleLabel);
    EXPECT_EQ(Str(Reader.Name(Labels.first())), C.Label);
    EXPECT_EQ(Reader.Related(Labels.first(), Atspi::RelationLabelFor), QList<TBusObject>{List});
  }
}

TEST_F(BusWindowTest, AChangeOfEntryIsAnnouncedWithTheNewEntry)
{
  const TBusObject List = Shown("cbDSfGBaudRate");
  auto* Widget = Window->Control<QComboBox>("cbDSfGBaudRate");
  ASSERT_GE(Widget->count(), 2);
  const auto NameChange = TAtspiReader::EventOf(List, QStringLiteral("PropertyChange"), QStringLiteral("accessible-name"));
  const auto ChangeTo = [&](const QString& AEntry)
  {
    return [&, AEntry](const TBusEvent& AEvent) { return NameChange(AEvent) && AEvent.Data.toString() == AEntry; };
  };

  // By the program.
  Widget->setCurrentIndex(Widget->currentIndex() == 0 ? 1 : 0);
  const QString ByProgram = Widget->currentText();
  EXPECT_TRUE(Reader.WaitForEvent(ChangeTo(ByProgram))) << Str(Reader.EventList());
  EXPECT_EQ(Str(Reader.Name(List)), Str(ByProgram));

  // By the technician's Down key, from the first entry to the second.
  Widget->setCurrentIndex(0);
  Widget->setFocus();
  Reader.ClearEvents();
  QTest::keyClick(Widget, Qt::Key_Down);
  const QString ByKey = Widget->itemText(1);
  EXPECT_TRUE(Reader.WaitForEvent(ChangeTo(ByKey))) << Str(Reader.EventList());
  EXPECT_EQ(Str(Widget->currentText()), Str(ByKey));
  EXPECT_TRUE(Reader.WaitForEvent(TAtspiReader::EventOf(List, QStringLiteral("SelectionChanged"), QString())))
      << Str(Reader.EventList());
  EXPECT_EQ(Str(Reader.Name(List)), Str(ByKey));
}
