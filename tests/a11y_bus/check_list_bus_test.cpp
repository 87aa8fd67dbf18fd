// The NTY dialog's list of message types, read through the accessibility bus beside the
// toolkit's own list with the same items: it offers every interface that list offers, on the
// list and on its items, and reads as the same table, in which a reader's choice of a row
// selects the item.
#include "tests/a11y_bus/bus_window_fixture.h"
#include "tests/ui/support/modal_dialog.h"
#include "ui/dialogs/nty_dialog.h"

#include <QAccessible>
#include <QListWidget>
#include <QTreeWidget>

namespace
{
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

TEST_F(BusWindowTest, TheMessageTypesReadAsTheToolkitsListReads)
{
  Shown("lvNTY");
  auto* Masks = Window->Control<QTreeWidget>("lvNTY");
  ASSERT_GT(Masks->topLevelItemCount(), 0);
  Masks->setCurrentItem(Masks->topLevelItem(0));
  bool Seen = false;
  OnNextDialog<TFormDlgNTY>(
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
      },
      Seen);
  Click("btnNTYAendern");
  EXPECT_TRUE(Seen);
}
