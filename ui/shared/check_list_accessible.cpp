#include "ui/shared/check_list_accessible.h"

#include "ui/shared/accessible_child_cache.h"
#include "ui/shared/accessible_factory.h"
#include "ui/shared/check_list_box.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QWindow>

namespace
{
// One item of the list, a cell of its one column. It holds no object of its own; the list
// answers for it.
class TCheckItemAccessible : public QAccessibleInterface,
                             public QAccessibleActionInterface,
                             public QAccessibleTableCellInterface
{
public:
  TCheckItemAccessible(TCheckListBox* AList, int ARow) : FList(AList), FIndex(AList->model()->index(ARow, 0)) {}

  bool isValid() const override { return Item() != nullptr; }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override
  {
    return FList != nullptr && FList->window() != nullptr ? FList->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FList.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text AText) const override
  {
    const QListWidgetItem* Shown = Item();
    return Shown != nullptr && AText == QAccessible::Name ? Shown->text() : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override
  {
    const QListWidgetItem* Shown = Item();
    if (Shown == nullptr)
      return {};
    const QRect Box = FList->visualItemRect(Shown);
    return QRect(FList->viewport()->mapToGlobal(Box.topLeft()), Box.size());
  }
  QAccessible::Role role() const override { return QAccessible::CheckBox; }
  QAccessible::State state() const override
  {
    QAccessible::State State;
    const QListWidgetItem* Shown = Item();
    if (Shown == nullptr)
      return State;
    State.checkable = true;
    State.checked = Shown->checkState() == Qt::Checked;
    State.selectable = Shown->flags().testFlag(Qt::ItemIsSelectable);
    State.selected = Shown->isSelected();
    State.multiSelectable = State.selectable && FList->selectionMode() == QAbstractItemView::MultiSelection;
    State.extSelectable = State.selectable && FList->selectionMode() == QAbstractItemView::ExtendedSelection;
    State.focusable = true;
    State.focused = FList->hasFocus() && FList->currentRow() == rowIndex();
    State.disabled = !FList->isEnabled() || !Shown->flags().testFlag(Qt::ItemIsEnabled);
    State.invisible = !FList->isVisible() || !FList->viewport()->rect().intersects(FList->visualItemRect(Shown));
    return State;
  }
  void* interface_cast(QAccessible::InterfaceType AType) override
  {
    switch (AType)
    {
    case QAccessible::ActionInterface: return static_cast<QAccessibleActionInterface*>(this);
    case QAccessible::TableCellInterface: return static_cast<QAccessibleTableCellInterface*>(this);
    default: return nullptr;
    }
  }

  // The box's own action ticks or unticks it, as Space does.
  QStringList actionNames() const override
  {
    return isValid() && !state().disabled ? QStringList{toggleAction()} : QStringList{};
  }
  void doAction(const QString& AAction) override
  {
    if (AAction != toggleAction() || actionNames().isEmpty())
      return;
    QListWidgetItem* Shown = Item();
    Shown->setCheckState(Shown->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

  // Its place in the table: its row (-1 once the item is gone), the one column, no headers.
  int rowIndex() const override { return FList != nullptr ? FIndex.row() : -1; }
  int columnIndex() const override { return 0; }
  int rowExtent() const override { return 1; }
  int columnExtent() const override { return 1; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  bool isSelected() const override { return isValid() && Item()->isSelected(); }
  QAccessibleInterface* table() const override { return parent(); }

private:
  QListWidgetItem* Item() const { return rowIndex() >= 0 ? FList->item(rowIndex()) : nullptr; }

  QPointer<TCheckListBox> FList;
  // The item's place in the list's model: it follows the item when the rows above change.
  QPersistentModelIndex FIndex;
};

// The list: a one-column table whose cells are the items, selected by rows as the list's
// selection mode allows, with the toolkit's rules for a reader's choices.
class TCheckListAccessible : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
  explicit TCheckListAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::List) {}

  void* interface_cast(QAccessible::InterfaceType AType) override
  {
    return AType == QAccessible::TableInterface ? static_cast<QAccessibleTableInterface*>(this)
                                                : QAccessibleWidget::interface_cast(AType);
  }

  int childCount() const override { return List()->count(); }
  // An item by its row, as the list's own focus and selection events name it.
  QAccessibleInterface* child(int ARow) const override
  {
    if (ARow < 0 || ARow >= List()->count())
      return nullptr;
    return FItems.Get(ARow, [this, ARow] { return new TCheckItemAccessible(List(), ARow); });
  }
  int indexOfChild(const QAccessibleInterface* AChild) const override { return FItems.IndexOf(AChild); }
  QAccessibleInterface* childAt(int AX, int AY) const override
  {
    const QListWidgetItem* Hit = List()->itemAt(List()->viewport()->mapFromGlobal(QPoint(AX, AY)));
    return Hit != nullptr ? child(List()->row(Hit)) : nullptr;
  }
  QAccessibleInterface* focusChild() const override
  {
    return List()->hasFocus() ? child(List()->currentRow()) : nullptr;
  }

  // The table: a row per item, one column, no caption and no headers; the descriptions are
  // the model's header texts, as the toolkit's list gives them.
  int rowCount() const override { return List()->count(); }
  int columnCount() const override { return 1; }
  QAccessibleInterface* cellAt(int ARow, int AColumn) const override { return AColumn == 0 ? child(ARow) : nullptr; }
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QString rowDescription(int ARow) const override { return List()->model()->headerData(ARow, Qt::Vertical).toString(); }
  QString columnDescription(int AColumn) const override
  {
    return List()->model()->headerData(AColumn, Qt::Horizontal).toString();
  }

  int selectedRowCount() const override { return Selection()->selectedRows().size(); }
  QList<int> selectedRows() const override
  {
    QList<int> Rows;
    for (const QModelIndex& Index : Selection()->selectedRows())
      Rows << Index.row();
    return Rows;
  }
  int selectedCellCount() const override { return selectedRowCount(); }
  QList<QAccessibleInterface*> selectedCells() const override
  {
    QList<QAccessibleInterface*> Cells;
    for (const int Row : selectedRows())
      Cells << child(Row);
    return Cells;
  }
  int selectedColumnCount() const override { return selectedColumns().size(); }
  QList<int> selectedColumns() const override { return isColumnSelected(0) ? QList<int>{0} : QList<int>{}; }
  bool isRowSelected(int ARow) const override { return Selection()->isRowSelected(ARow); }
  bool isColumnSelected(int AColumn) const override { return Selection()->isColumnSelected(AColumn); }

  // A single selection moves to the row; a contiguous one grows from a neighbour or starts anew.
  bool selectRow(int ARow) override
  {
    const QModelIndex Row = List()->model()->index(ARow, 0);
    if (!Row.isValid() || Mode() == QAbstractItemView::NoSelection)
      return false;
    if (Mode() == QAbstractItemView::SingleSelection ||
        (Mode() == QAbstractItemView::ContiguousSelection && !isRowSelected(ARow - 1) && !isRowSelected(ARow + 1)))
      List()->clearSelection();
    Selection()->select(Row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    return true;
  }
  // As with the keys, a single or contiguous selection keeps its last row; a contiguous one
  // stays one run, so taking a row from within it takes the rows below as well.
  bool unselectRow(int ARow) override
  {
    const QModelIndex Row = List()->model()->index(ARow, 0);
    if (!Row.isValid() || (KeepsOneSelected() && selectedRowCount() == 1))
      return false;
    QItemSelection Rows(Row, Row);
    if (Mode() == QAbstractItemView::ContiguousSelection && (ARow == 0 || isRowSelected(ARow - 1)) &&
        isRowSelected(ARow + 1))
      Rows.select(Row, List()->model()->index(rowCount() - 1, 0));
    Selection()->select(Rows, QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    return true;
  }
  // The one column is every row: a single selection takes it only with a single row.
  bool selectColumn(int AColumn) override
  {
    if (AColumn != 0 || rowCount() == 0 || Mode() == QAbstractItemView::NoSelection ||
        (Mode() == QAbstractItemView::SingleSelection && rowCount() > 1))
      return false;
    Selection()->select(List()->model()->index(0, 0), QItemSelectionModel::Select | QItemSelectionModel::Columns);
    return true;
  }
  bool unselectColumn(int AColumn) override
  {
    if (AColumn != 0 || rowCount() == 0 || (KeepsOneSelected() && isColumnSelected(0)))
      return false;
    Selection()->select(List()->model()->index(0, 0), QItemSelectionModel::Deselect | QItemSelectionModel::Columns);
    return true;
  }

  // Rows came, went or moved: each item's interface (a reader may hold it) moves with its
  // item, and those of items gone go.
  void modelChange(QAccessibleTableModelChangeEvent* AEvent) override
  {
    if (AEvent->modelChangeType() != QAccessibleTableModelChangeEvent::DataChanged)
      FItems.Reindex([](QAccessibleInterface* AItem) { return AItem->tableCellInterface()->rowIndex(); });
  }

private:
  TCheckListBox* List() const { return static_cast<TCheckListBox*>(widget()); }
  QItemSelectionModel* Selection() const { return List()->selectionModel(); }
  QAbstractItemView::SelectionMode Mode() const { return List()->selectionMode(); }
  bool KeepsOneSelected() const
  {
    return Mode() == QAbstractItemView::SingleSelection || Mode() == QAbstractItemView::ContiguousSelection;
  }

  mutable TAccessibleChildCache FItems;
};
} // namespace

void InstallCheckListAccessible()
{
  InstallAccessibleFactory<TCheckListBox, TCheckListAccessible>();
}
