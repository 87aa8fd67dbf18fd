// What a screen reader hears of the drop-down lists, read through the accessibility bus: a
// list's name is the entry it shows, its label comes by relation (and the label names the
// list it labels), an editable list's edit holds the entry as its text, and a change of
// entry, by key or by the program, is announced as a change of the list's name carrying the
// new entry. In the window and in a dialog.
#include "link/serial.h"
#include "tests/a11y_bus/bus_window_fixture.h"
#include "ui/dialogs/modem_konfig_dialog.h"
#include "ui/shared/qt_text.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QTest>

namespace
{
struct TListCase
{
  const char* List;
  const char* Label; // UTF-8
};

// One list of each page that has some, a plain and an editable one among them.
const TListCase WindowLists[] = {
    {"cbStartIPAdresse", "IP-Adresse"},
    {"cbDSfGBaudRate", "DSfG-Baudrate"},
    {"EBusAdrNr_NTY", "Busadr.Nr."},
    {"EPwNr", "Login mit DSfG-Passwortnummer"},
};
const TListCase ModemDialogLists[] = {
    {"cbCOM", "Serielle Schnittstelle:"},
    {"cbModemTyp", "Modemtyp:"},
    {"cbMaxBaudrate", "Max. Baudrate:"},
};

// The list as a reader hears it: its entry as its name, its label (the first of its labels;
// the toolkit adds the group box the list stands in after it) naming it back.
void ExpectHeard(TAtspiReader& AReader, QComboBox* AWidget, const char* ALabel)
{
  ASSERT_NE(AWidget, nullptr);
  const TBusObject List = AReader.ObjectOf(AWidget);
  const QString Entry = AWidget->isEditable() ? AWidget->lineEdit()->text() : AWidget->currentText();
  ASSERT_FALSE(Entry.isEmpty()) << "every list here shows an entry";
  EXPECT_TRUE(AReader.IsInApplication(List)) << Str(AReader.LastError());
  EXPECT_EQ(AReader.Role(List), Atspi::RoleComboBox) << Str(AReader.LastError());
  EXPECT_EQ(Str(AReader.Name(List)), Str(Entry));
  EXPECT_TRUE(AReader.HasState(List, Atspi::StateEnabled));

  const QList<TBusObject> Labels = AReader.Related(List, Atspi::RelationLabelledBy);
  ASSERT_FALSE(Labels.isEmpty()) << Str(AReader.LastError());
  EXPECT_EQ(AReader.Role(Labels.first()), Atspi::RoleLabel);
  EXPECT_EQ(Str(AReader.Name(Labels.first())), ALabel);
  EXPECT_EQ(AReader.Related(Labels.first(), Atspi::RelationLabelFor), QList<TBusObject>{List});

  // The edit of an editable list holds the entry as its text and carries the label.
  if (AWidget->isEditable())
  {
    const TBusObject Edit = AReader.ObjectOf(AWidget->lineEdit());
    EXPECT_EQ(Str(AReader.Text(Edit)), Str(Entry)) << Str(AReader.LastError());
    EXPECT_EQ(Str(AReader.Name(Edit)), ALabel);
  }
}
} // namespace

TEST_F(BusWindowTest, AListShowsItsEntryAsItsNameAndItsLabelByRelation)
{
  for (const TListCase& C : WindowLists)
  {
    SCOPED_TRACE(C.List);
    Shown(C.List);
    ExpectHeard(Reader, Window->Control<QComboBox>(C.List), C.Label);
  }
}

TEST_F(BusWindowTest, TheModemDialogsListsShowTheirEntriesAndLabels)
{
  TSerial Serial;
  Serial.RefreshAllPorts();
  const std::string ModemDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  TFormModemKonfig Dialog(Window.get(), &Serial, ModemDir);
  Dialog.SetEinstellungen(3, "Analogmodem 56k", "t", "");
  Dialog.show();
  for (const TListCase& C : ModemDialogLists)
  {
    SCOPED_TRACE(C.List);
    ExpectHeard(Reader, Dialog.Control<QComboBox>(C.List), C.Label);
  }
}

// While a device action runs, the page and its lists are disabled: a reader finds no action
// that would open one, and again the actions when it is enabled.
TEST_F(BusWindowTest, ADisabledListOffersNoAction)
{
  const TBusObject List = Shown("cbDSfGBaudRate");
  auto* Widget = Window->Control<QComboBox>("cbDSfGBaudRate");
  EXPECT_FALSE(Reader.Actions(List).isEmpty()) << Str(Reader.LastError());
  Widget->setEnabled(false);
  EXPECT_EQ(Reader.Actions(List), QStringList()) << Str(Reader.LastError());
  EXPECT_FALSE(Reader.HasState(List, Atspi::StateEnabled));
  Widget->setEnabled(true);
  EXPECT_FALSE(Reader.Actions(List).isEmpty()) << Str(Reader.LastError());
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

  // By the technician's Down key, from the first entry to the second. The bridge first offers
  // every key to the readers registered for keys (one may take it) and hands it on to the
  // list after their answer: the entry changes a moment after the key.
  Widget->setCurrentIndex(0);
  Widget->setFocus();
  Reader.ClearEvents();
  QTest::keyClick(Widget, Qt::Key_Down);
  const QString ByKey = Widget->itemText(1);
  EXPECT_TRUE(Reader.WaitForEvent(ChangeTo(ByKey))) << Str(Reader.EventList());
  EXPECT_TRUE(Reader.WaitForEvent(TAtspiReader::EventOf(List, QStringLiteral("SelectionChanged"), QString())))
      << Str(Reader.EventList());
  EXPECT_EQ(Str(Widget->currentText()), Str(ByKey));
  EXPECT_EQ(Str(Reader.Name(List)), Str(ByKey));
}
