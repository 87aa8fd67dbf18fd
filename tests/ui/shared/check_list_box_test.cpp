// The check list box read by accessibility tools, against the toolkit's own list with the same
// items: the same one-column table, the same cells in the same places, the same selection after
// the keys or a reader's choice (within each selection mode's rules), the same cells named by
// the list's focus and selection events, and each cell staying with its item while rows come,
// go or move. Only the items differ on purpose: they are check boxes (the NTY dialog's tests
// read those).
#include "ui/shared/check_list_box.h"

#include "tests/ui/support/accessible_event_spy.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{
using TMode = QAbstractItemView::SelectionMode;

// What a case does to a list, by keys or through the reader's table; it answers what the
// table answered on the way.
using TStep = std::function<QString(QListWidget&, QAccessibleInterface&, QAccessibleTableInterface&)>;

struct TCase
{
  const char* Name;
  TMode Mode;
  TStep Step;
};
void PrintTo(const TCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

QString Said(std::initializer_list<bool> AAnswers)
{
  QStringList Words;
  for (const bool Answer : AAnswers)
    Words << (Answer ? QStringLiteral("true") : QStringLiteral("false"));
  return Words.join(QLatin1Char(' '));
}

QString Numbers(const QList<int>& ANumbers)
{
  QStringList Words;
  for (const int Number : ANumbers)
    Words << QString::number(Number);
  return QLatin1Char('[') + Words.join(QLatin1Char(',')) + QLatin1Char(']');
}

// The row of AChild among the list's children, or -1.
int RowOf(QAccessibleInterface& AList, const QAccessibleInterface* AChild)
{
  return AChild != nullptr ? AList.indexOfChild(AChild) : -1;
}

// What a reader finds of one cell: its name, its place, its selection and the states that go
// with them, its actions.
QString CellReading(QAccessibleInterface& AList, QAccessibleInterface* ACell)
{
  QAccessibleTableCellInterface* Cell = ACell->tableCellInterface();
  if (Cell == nullptr)
    return QStringLiteral("no cell interface");
  const QAccessible::State State = ACell->state();
  QAccessibleActionInterface* Actions = ACell->actionInterface();
  return QStringLiteral("'%1' child %2 at %3,%4 spans %5x%6 headers %7/%8 of the list %9 selected %10 states %11 "
                        "actions %12")
      .arg(ACell->text(QAccessible::Name))
      .arg(AList.indexOfChild(ACell))
      .arg(Cell->rowIndex())
      .arg(Cell->columnIndex())
      .arg(Cell->rowExtent())
      .arg(Cell->columnExtent())
      .arg(Cell->rowHeaderCells().size())
      .arg(Cell->columnHeaderCells().size())
      .arg(Cell->table() == &AList)
      .arg(Cell->isSelected())
      .arg(Said({State.selectable, State.selected, State.multiSelectable, State.extSelectable, State.focused,
                 State.checkable, State.checked, State.disabled}))
      .arg(Actions != nullptr ? Actions->actionNames().join(QLatin1Char(',')) : QStringLiteral("none"));
}

// What a reader reads of the list's table, each of its cells (and the places beside it), its
// selection, and the cells the list's focus and selection events named.
QStringList TableReading(QAccessibleInterface& AList, QAccessibleTableInterface& ATable,
                         const TAccessibleEventSpy& ASpy)
{
  QStringList Lines;
  Lines << QStringLiteral("%1 rows %2 columns, %3 children, caption %4 summary %5, descriptions '%6' '%7'")
               .arg(ATable.rowCount())
               .arg(ATable.columnCount())
               .arg(AList.childCount())
               .arg(ATable.caption() != nullptr)
               .arg(ATable.summary() != nullptr)
               .arg(ATable.rowDescription(0), ATable.columnDescription(0));
  for (int Row = -1; Row <= ATable.rowCount(); ++Row)
    for (int Column = 0; Column <= 1; ++Column)
    {
      QAccessibleInterface* Cell = ATable.cellAt(Row, Column);
      Lines << QStringLiteral("cell %1,%2: ").arg(Row).arg(Column) +
                   (Cell != nullptr ? CellReading(AList, Cell) : QStringLiteral("none"));
    }
  QList<int> SelectedCells;
  for (QAccessibleInterface* Cell : ATable.selectedCells())
    SelectedCells << RowOf(AList, Cell);
  QList<int> RowsSelected;
  for (int Row = 0; Row < ATable.rowCount(); ++Row)
    if (ATable.isRowSelected(Row))
      RowsSelected << Row;
  Lines << QStringLiteral("selected rows %1 (%2), cells %3 (%4), columns %5 (%6, column 0 %7), rows asked %8")
               .arg(Numbers(ATable.selectedRows()))
               .arg(ATable.selectedRowCount())
               .arg(Numbers(SelectedCells))
               .arg(ATable.selectedCellCount())
               .arg(Numbers(ATable.selectedColumns()))
               .arg(ATable.selectedColumnCount())
               .arg(ATable.isColumnSelected(0))
               .arg(Numbers(RowsSelected));
  Lines << QStringLiteral("focus on %1").arg(RowOf(AList, AList.focusChild()));
  for (const TAccessibleEventSpy::TEvent& Event : ASpy.Events)
  {
    int Row = -1;
    for (int Child = 0; Child < AList.childCount(); ++Child)
      if (QAccessible::uniqueId(AList.child(Child)) == Event.Id)
        Row = Child;
    Lines << QStringLiteral("event %1 on row %2").arg(Event.Type, 0, 16).arg(Row);
  }
  return Lines;
}

// A message type to tick, not ticked.
QListWidgetItem* NewType(const QString& AText)
{
  auto* Item = new QListWidgetItem(AText);
  Item->setFlags(Item->flags() | Qt::ItemIsUserCheckable);
  Item->setCheckState(Qt::Unchecked);
  return Item;
}

// A list of four message types, Warnung ticked, in a window of its own with the focus: what
// the case's step answered, then what a reader reads.
QStringList ReadAfter(const TCase& ACase, QListWidget& AList)
{
  TAccessibleEventSpy Spy(
      [](const QAccessibleEvent& AEvent)
      {
        switch (AEvent.type())
        {
        case QAccessible::Focus:
        case QAccessible::Selection:
        case QAccessible::SelectionAdd:
        case QAccessible::SelectionRemove:
        case QAccessible::SelectionWithin: return true;
        default: return false;
        }
      });
  AList.setSelectionMode(ACase.Mode);
  for (const char* Text : {"Ausfall", "Warnung", "Info", "Alarm"})
    AList.addItem(NewType(QString::fromUtf8(Text)));
  AList.item(1)->setCheckState(Qt::Checked);
  AList.resize(200, 200);
  AList.show();
  AList.activateWindow();
  if (!QTest::qWaitForWindowActive(&AList))
    return {QStringLiteral("never active")};
  AList.setFocus();
  QAccessibleInterface* Reader = QAccessible::queryAccessibleInterface(&AList);
  QAccessibleTableInterface* Table = Reader->tableInterface();
  if (Table == nullptr)
    return {QStringLiteral("no table")};
  Spy.Clear();
  QStringList Lines{QStringLiteral("answered: ") + ACase.Step(AList, *Reader, *Table)};
  return Lines + TableReading(*Reader, *Table, Spy);
}

QString Keys(QListWidget& AList, std::initializer_list<std::pair<Qt::Key, Qt::KeyboardModifiers>> AKeys)
{
  for (const auto& [Key, Modifiers] : AKeys)
    QTest::keyClick(&AList, Key, Modifiers);
  return QString();
}

// A cell's name and row, and whether the list gives it as the child of that row.
QString Followed(QAccessibleInterface& AReader, QAccessibleInterface* ACell)
{
  if (ACell->tableCellInterface() == nullptr)
    return QStringLiteral("no cell interface");
  const int Row = ACell->tableCellInterface()->rowIndex();
  return QStringLiteral("'%1' at %2, child there %3").arg(ACell->text(QAccessible::Name)).arg(Row).arg(AReader.child(Row) == ACell);
}

const TCase Cases[] = {
    {"Shown", QAbstractItemView::SingleSelection, [](auto&, auto&, auto&) { return QString(); }},
    {"ArrowsSelect", QAbstractItemView::SingleSelection,
     [](QListWidget& L, auto&, auto&) { return Keys(L, {{Qt::Key_Down, {}}, {Qt::Key_Down, {}}}); }},
    {"ShiftArrowExtends", QAbstractItemView::ExtendedSelection,
     [](QListWidget& L, auto&, auto&) { return Keys(L, {{Qt::Key_Down, {}}, {Qt::Key_Down, Qt::ShiftModifier}}); }},
    {"ArrowsAndSpaceInAMultipleSelection", QAbstractItemView::MultiSelection,
     [](QListWidget& L, auto&, auto&) { return Keys(L, {{Qt::Key_Down, {}}, {Qt::Key_Space, {}}}); }},
    {"ReaderSelectsARow", QAbstractItemView::SingleSelection,
     [](auto&, auto&, QAccessibleTableInterface& T) { return Said({T.selectRow(2)}); }},
    {"SingleSelectionMovesAndKeepsItsRow", QAbstractItemView::SingleSelection,
     [](auto&, auto&, QAccessibleTableInterface& T)
     { return Said({T.selectRow(0), T.selectRow(2), T.unselectRow(2), T.unselectRow(1)}); }},
    {"NoSelectionTakesNone", QAbstractItemView::NoSelection,
     [](auto&, auto&, QAccessibleTableInterface& T)
     { return Said({T.selectRow(1), T.unselectRow(1), T.selectColumn(0), T.unselectColumn(0)}); }},
    {"MultipleSelectionAddsAndTakes", QAbstractItemView::MultiSelection,
     [](auto&, auto&, QAccessibleTableInterface& T)
     { return Said({T.selectRow(0), T.selectRow(2), T.unselectRow(0), T.unselectRow(1)}); }},
    {"ExtendedSelectionAddsToTheKeys", QAbstractItemView::ExtendedSelection,
     [](QListWidget& L, auto&, QAccessibleTableInterface& T)
     { return Keys(L, {{Qt::Key_Down, {}}}) + Said({T.selectRow(3), T.unselectRow(1)}); }},
    {"ContiguousSelectionStaysOneRun", QAbstractItemView::ContiguousSelection,
     [](auto&, auto&, QAccessibleTableInterface& T)
     { return Said({T.selectRow(1), T.selectRow(2), T.selectRow(0), T.unselectRow(1), T.selectRow(3)}); }},
    {"ContiguousSelectionKeepsItsLastRow", QAbstractItemView::ContiguousSelection,
     [](auto&, auto&, QAccessibleTableInterface& T) { return Said({T.selectRow(2), T.unselectRow(2)}); }},
    {"ExtendedSelectionTakesTheColumn", QAbstractItemView::ExtendedSelection,
     [](auto&, auto&, QAccessibleTableInterface& T)
     { return Said({T.selectColumn(0)}) + QLatin1Char(' ') + Numbers(T.selectedRows()) + QLatin1Char(' ') +
              Said({T.unselectColumn(0)}); }},
    {"SingleSelectionRefusesTheColumn", QAbstractItemView::SingleSelection,
     [](QListWidget& L, auto&, QAccessibleTableInterface& T)
     { return Said({T.selectColumn(0)}) + Keys(L, {{Qt::Key_Down, {}}}) + Said({T.unselectColumn(0)}); }},
    {"ContiguousSelectionKeepsTheColumn", QAbstractItemView::ContiguousSelection,
     [](auto&, auto&, QAccessibleTableInterface& T) { return Said({T.selectColumn(0), T.unselectColumn(0)}); }},
    {"NothingOutsideTheTable", QAbstractItemView::MultiSelection,
     [](auto&, auto&, QAccessibleTableInterface& T)
     {
       return Said({T.selectRow(-1), T.selectRow(4), T.unselectRow(-1), T.unselectRow(4), T.selectColumn(1),
                    T.unselectColumn(1)});
     }},
    {"ACellStaysWithItsItemWhenARowComesAbove", QAbstractItemView::SingleSelection,
     [](QListWidget& L, QAccessibleInterface& R, QAccessibleTableInterface& T)
     {
       QAccessibleInterface* Warnung = T.cellAt(1, 0);
       T.selectRow(1);
       L.insertItem(0, NewType(QStringLiteral("Neu")));
       return Followed(R, Warnung);
     }},
    {"ACellStaysWithItsItemWhenARowAboveGoes", QAbstractItemView::SingleSelection,
     [](QListWidget& L, QAccessibleInterface& R, QAccessibleTableInterface& T)
     {
       const QAccessible::Id Ausfall = QAccessible::uniqueId(T.cellAt(0, 0));
       QAccessibleInterface* Info = T.cellAt(2, 0);
       delete L.takeItem(0);
       return Followed(R, Info) + QStringLiteral(", the cell of the row gone is gone %1")
                                      .arg(QAccessible::accessibleInterface(Ausfall) == nullptr);
     }},
    {"ACellStaysWithItsItemWhenTheRowsAreSorted", QAbstractItemView::SingleSelection,
     [](QListWidget& L, QAccessibleInterface& R, QAccessibleTableInterface& T)
     {
       T.cellAt(0, 0);
       L.sortItems();
       return R.child(0)->text(QAccessible::Name);
     }},
    {"EveryCellGoesWithTheItems", QAbstractItemView::SingleSelection,
     [](QListWidget& L, auto&, QAccessibleTableInterface& T)
     {
       const QAccessible::Id Ausfall = QAccessible::uniqueId(T.cellAt(0, 0));
       L.clear();
       return Said({QAccessible::accessibleInterface(Ausfall) == nullptr});
     }},
};

class CheckListBoxReading : public ::testing::TestWithParam<TCase>
{
};
} // namespace

// Read after each case, the check list box answers a reader line for line as the toolkit's list.
TEST_P(CheckListBoxReading, AnswersAsThePlainList)
{
  QListWidget Plain;
  const QStringList Expected = ReadAfter(GetParam(), Plain);
  Plain.hide();
  TCheckListBox Ours;
  const QStringList Read = ReadAfter(GetParam(), Ours);
  ASSERT_GT(Expected.size(), 2) << Expected.join(QLatin1Char('\n')).toStdString();
  for (int Line = 0; Line < std::max(Read.size(), Expected.size()); ++Line)
    EXPECT_EQ(Read.value(Line).toStdString(), Expected.value(Line).toStdString()) << "line " << Line;
}

INSTANTIATE_TEST_SUITE_P(, CheckListBoxReading, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<TCase>& AInfo) { return std::string(AInfo.param.Name); });
