// What a screen reader hears, through the accessibility bus, where the window used to show
// without a word: which page opened after Ctrl+Tab (the page above the focused control, named
// by its caption), the tick of a message type in the NTY dialog (announced from its item) and
// that list read as the toolkit's list reads, each restore result's outcome, and the GSM
// signal bar's value as it moves.
#include "device/para_result_list.h"
#include "tests/a11y_bus/bus_window_fixture.h"
#include "tests/ui/support/modal_dialog.h"
#include "ui/dialogs/gsm_info_device.h"
#include "ui/dialogs/gsm_info_dialog.h"
#include "ui/dialogs/nty_dialog.h"
#include "ui/dialogs/para_restore_result_dlg.h"
#include "ui/shared/first_control.h"
#include "ui/window/multi_row_tab_widget.h"

#include <QAccessible>
#include <QAccessibleTableInterface>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <functional>

namespace
{
// The objects above AObject up to the application, each as its name and role, for a message.
QString Ancestors(const TAtspiReader& AReader, TBusObject AObject)
{
  QStringList Names;
  for (int Depth = 0; Depth < 100 && !AObject.Path.isEmpty(); ++Depth)
  {
    AObject = AReader.Parent(AObject);
    if (!AObject.Path.isEmpty() && !AObject.Path.endsWith(QStringLiteral("/null")))
      Names << QStringLiteral("%1 (%2)").arg(AReader.Name(AObject)).arg(AReader.Role(AObject));
  }
  return Names.join(QStringLiteral(" < "));
}

// Whether an object above AObject is a page tab named ACaption.
bool UnderPageNamed(const TAtspiReader& AReader, TBusObject AObject, const QString& ACaption)
{
  for (int Depth = 0; Depth < 100 && !AObject.Path.isEmpty(); ++Depth)
  {
    AObject = AReader.Parent(AObject);
    if (!AObject.Path.isEmpty() && AReader.Role(AObject) == Atspi::RolePageTab && AReader.Name(AObject) == ACaption)
      return true;
  }
  return false;
}

// The interfaces of AOffered missing from AOffering, for a message.
QStringList Missing(const QStringList& AOffered, const QStringList& AOffering)
{
  QStringList Names;
  for (const QString& Name : AOffered)
    if (!AOffering.contains(Name))
      Names << Name;
  return Names;
}
} // namespace

TEST_F(BusWindowTest, AfterEachCtrlTabTheFocusedControlStandsUnderThePagesCaption)
{
  TMultiRowTabWidget* PC = Window->PC();
  const int First = PC->currentIndex();
  Window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
  QWidget* Start = FirstControl(PC->currentWidget());
  ASSERT_NE(Start, nullptr);
  Start->setFocus();
  // Once round the pages shown (a page's entry may show or hide another tab), each page
  // looked at after its own Ctrl+Tab has been handled.
  QStringList Visited;
  do
  {
    const int Next = PC->tabBar()->NeighbourTab(PC->currentIndex(), 1, true);
    ASSERT_TRUE(KeyClick(Window->focusWidget(), Qt::Key_Tab, Qt::ControlModifier))
        << "Ctrl+Tab never reached the control; " << Str(Visited.join(QStringLiteral(", ")));
    ASSERT_EQ(PC->currentIndex(), Next) << Str(Visited.join(QStringLiteral(", ")));
    const QString Caption = PC->tabText(PC->currentIndex());
    Visited << Caption;
    SCOPED_TRACE(Str(Caption));
    QWidget* Focus = Window->focusWidget();
    ASSERT_NE(Focus, nullptr);
    ASSERT_TRUE(PC->currentWidget()->isAncestorOf(Focus)) << Str(Focus->objectName());
    const TBusObject Focused = Reader.ObjectOf(Focus);
    EXPECT_TRUE(UnderPageNamed(Reader, Focused, Caption))
        << Str(Focus->objectName()) << ": " << Str(Ancestors(Reader, Focused)) << Str(Reader.LastError());
  } while (PC->currentIndex() != First && Visited.size() <= PC->count());
  EXPECT_EQ(PC->currentIndex(), First) << Str(Visited.join(QStringLiteral(", ")));
  EXPECT_GT(Visited.size(), 3) << Str(Visited.join(QStringLiteral(", ")));
}

// The NTY dialog of the first mask, opened from its tab.
class NTYDialogBusTest : public BusWindowTest
{
protected:
  void InDialog(const std::function<void(TFormDlgNTY&)>& AAction)
  {
    Shown("lvNTY");
    auto* Masks = Window->Control<QTreeWidget>("lvNTY");
    ASSERT_GT(Masks->topLevelItemCount(), 0);
    Masks->setCurrentItem(Masks->topLevelItem(0));
    bool Seen = false;
    OnNextDialog<TFormDlgNTY>(AAction, Seen);
    Click("btnNTYAendern");
    EXPECT_TRUE(Seen);
  }
};

TEST_F(NTYDialogBusTest, TickingAMessageTypeIsAnnouncedFromItsItem)
{
  InDialog(
      [this](TFormDlgNTY& ADialog)
      {
        auto* List = ADialog.Control<QListWidget>("clbNTY");
        ASSERT_GT(List->count(), 0);
        List->setFocus();
        List->setCurrentRow(0);
        const bool Before = List->item(0)->checkState() == Qt::Checked;
        const TBusObject Item =
            Reader.ObjectOf(QAccessible::queryAccessibleInterface(List)->child(0));
        EXPECT_EQ(Str(Reader.Name(Item)), Str(List->item(0)->text())) << Str(Reader.LastError());
        // A check box: a reader says ticked or not ticked.
        EXPECT_EQ(Reader.Role(Item), Atspi::RoleCheckBox);
        EXPECT_EQ(Reader.HasState(Item, Atspi::StateChecked), Before);
        // Space ticks the item, and again unticks it: each time the item says so.
        for (const bool Ticked : {!Before, Before})
        {
          Reader.ClearEvents();
          QTest::keyClick(List, Qt::Key_Space);
          TBusEvent Heard;
          EXPECT_TRUE(Reader.WaitForEvent(
              TAtspiReader::EventOf(Item, QStringLiteral("StateChanged"), QStringLiteral("checked")), &Heard))
              << Str(Reader.EventList());
          EXPECT_EQ(Heard.Detail1, Ticked ? 1 : 0);
          EXPECT_EQ(Reader.HasState(Item, Atspi::StateChecked), Ticked);
        }
        ADialog.reject();
      });
}

// Beside the toolkit's own list with the same items, the list of message types offers every
// interface that list offers, on the list and on its items, and reads as the same table, in
// which a reader's choice of a row selects the item.
TEST_F(NTYDialogBusTest, TheMessageTypesReadAsTheToolkitsListReads)
{
  InDialog(
      [this](TFormDlgNTY& ADialog)
      {
        auto* List = ADialog.Control<QListWidget>("clbNTY");
        ASSERT_GT(List->count(), 2);
        QListWidget Plain(&ADialog);
        Plain.setSelectionMode(List->selectionMode());
        for (int Row = 0; Row < List->count(); ++Row)
          Plain.addItem(List->item(Row)->clone());
        Plain.show();
        const TBusObject Ours = Reader.ObjectOf(List);
        const TBusObject Theirs = Reader.ObjectOf(&Plain);
        const QStringList Offered = Reader.Interfaces(Theirs);
        ASSERT_TRUE(Offered.contains(QStringLiteral("org.a11y.atspi.Table"))) << Str(Reader.LastError());
        EXPECT_EQ(Str(Missing(Offered, Reader.Interfaces(Ours)).join(QLatin1Char(' '))), "");

        const TBusObject Item = Reader.Cell(Ours, 1, 0);
        EXPECT_EQ(Item, Reader.ObjectOf(QAccessible::queryAccessibleInterface(List)->child(1)))
            << Str(Reader.LastError());
        EXPECT_EQ(Reader.Role(Item), Atspi::RoleCheckBox);
        EXPECT_EQ(Str(Missing(Reader.Interfaces(Reader.Cell(Theirs, 1, 0)), Reader.Interfaces(Item))
                          .join(QLatin1Char(' '))),
                  "");

        for (QListWidget* Each : {static_cast<QListWidget*>(&Plain), List})
        {
          SCOPED_TRACE(Each == List ? "ours" : "plain");
          EXPECT_TRUE(Reader.SelectRow(Reader.ObjectOf(Each), 2));
          EXPECT_TRUE(Each->item(2)->isSelected());
          EXPECT_EQ(Each->selectedItems().size(), 1);
        }
        const TAtspiReader::TTable Table = Reader.Table(Ours);
        EXPECT_EQ(Table.Rows, List->count());
        EXPECT_EQ(Table.SelectedRows, QList<int>{2});
        EXPECT_EQ(Table, Reader.Table(Theirs));
        ADialog.reject();
      });
}

TEST_F(BusWindowTest, EachRestoreResultRowReadsItsOutcomeInWords)
{
  TParaResultList Results;
  const std::pair<int, int> Rows[] = {{3, TParaResultListObj::StatusWritten},
                                      {4, TParaResultListObj::StatusWriteFailed},
                                      {15, TParaResultListObj::StatusNotInFile}};
  for (const auto& [Nr, Status] : Rows)
  {
    auto Result = std::make_unique<TParaResultListObj>();
    Result->SetData(Nr, "alt", Status == TParaResultListObj::StatusWritten ? "neu" : "", "Name", Status);
    Results.Add(std::move(Result));
  }
  TFormParaRestoreResultDlg Dialog(Window.get(), Results, "NG_X.par");
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&Dialog));
  // The list lays out its rows when it is first drawn; the toolkit finds a row only then.
  Dialog.lvParaResult->doItemsLayout();
  const char* const Words[] = {"Erfolgreich", "Nicht erfolgreich", "Nicht erfolgt"};
  QAccessibleTableInterface* Table = QAccessible::queryAccessibleInterface(Dialog.lvParaResult)->tableInterface();
  ASSERT_NE(Table, nullptr);
  for (int Row = 0; Row < 3; ++Row)
  {
    SCOPED_TRACE(Row);
    const TBusObject First = Reader.ObjectOf(Table->cellAt(Row, 0));
    EXPECT_EQ(Str(Reader.Name(First)), std::to_string(Rows[Row].first) + ", " + Words[Row]) << Str(Reader.LastError());
  }
  const char* const Legends[] = {"imageOK", "imageFehler", "imageOhne"};
  for (int Status = 0; Status < 3; ++Status)
  {
    const TBusObject Picture = Reader.ObjectOf(Dialog.findChild<QLabel*>(QString::fromLatin1(Legends[Status])));
    EXPECT_EQ(Str(Reader.Name(Picture)), Words[Status]) << Legends[Status];
    EXPECT_EQ(Reader.Role(Picture), Atspi::RoleImage) << Legends[Status];
  }
}

TEST_F(BusWindowTest, TheSignalBarOffersItsValueAndAnnouncesItsMoves)
{
  // Shown without its reading first: its activation (the first reading) finds nothing to
  // read with, and the test runs each reading itself.
  TFormDFUGSMInfoDlg Dialog(Window.get());
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog.bbtnBeenden->isEnabled(); })) << "activated";
  Dialog.TimerLesen->stop();
  const TBusObject Bar = Reader.ObjectOf(Dialog.pbSQ);
  EXPECT_EQ(Reader.Role(Bar), Atspi::RoleProgressBar);
  EXPECT_EQ(Reader.Value(Bar).Current.toDouble(), 0.0) << "at its start" << Str(Reader.LastError());
  EXPECT_EQ(Str(Reader.Description(Bar)), "0 von 31");

  ConnectGsmInfoDialog(Dialog, *Window->FDevice);
  Dialog.TimerLesenTimer();
  Dialog.TimerLesen->stop();
  const int First = Dialog.pbSQ->value();
  TAtspiReader::TValue Value = Reader.Value(Bar);
  EXPECT_EQ(Value.Current.toDouble(), First);
  EXPECT_EQ(Value.Minimum.toDouble(), 0.0);
  EXPECT_EQ(Value.Maximum.toDouble(), 31.0);
  EXPECT_EQ(Str(Reader.Name(Bar)), "Signalqualität");
  EXPECT_EQ(Str(Reader.Description(Bar)), std::to_string(First) + " von 31");
  // The bridge offers Increase and Decrease for every value; only the unit moves this one.
  for (const char* Action : {"Increase", "Decrease"})
  {
    Reader.DoAction(Bar, QString::fromLatin1(Action));
    EXPECT_EQ(Dialog.pbSQ->value(), First) << Action;
  }

  // The unit reports another value: the bar moves, and a reader is told.
  Reader.ClearEvents();
  Dialog.TimerLesenTimer();
  Dialog.TimerLesen->stop();
  ASSERT_NE(Dialog.pbSQ->value(), First) << "the unit reports its values in turn";
  EXPECT_TRUE(Reader.WaitForEvent(
      TAtspiReader::EventOf(Bar, QStringLiteral("PropertyChange"), QStringLiteral("accessible-value"))))
      << Str(Reader.EventList());
  EXPECT_EQ(Reader.Value(Bar).Current.toDouble(), Dialog.pbSQ->value());
}
