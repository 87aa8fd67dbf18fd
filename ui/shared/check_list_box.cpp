#include "ui/shared/check_list_box.h"

#include "ui/shared/accessible_child_cache.h"
#include "ui/shared/accessible_factory.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace
{
// One item of the list. It holds no object of its own; the list answers for it.
class TCheckItemAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
  TCheckItemAccessible(TCheckListBox* AList, int ARow) : FList(AList), FRow(ARow) {}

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
    State.selectable = true;
    State.selected = Shown->isSelected();
    State.focusable = true;
    State.focused = FList->hasFocus() && FList->currentRow() == FRow;
    State.disabled = !FList->isEnabled() || !Shown->flags().testFlag(Qt::ItemIsEnabled);
    State.invisible = !FList->isVisible() || !FList->viewport()->rect().intersects(FList->visualItemRect(Shown));
    return State;
  }
  void* interface_cast(QAccessible::InterfaceType AType) override
  {
    return AType == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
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

private:
  QListWidgetItem* Item() const { return FList != nullptr ? FList->item(FRow) : nullptr; }

  QPointer<TCheckListBox> FList;
  int FRow;
};

class TCheckListAccessible : public QAccessibleWidget
{
public:
  explicit TCheckListAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::List) {}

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

private:
  TCheckListBox* List() const { return static_cast<TCheckListBox*>(widget()); }

  mutable TAccessibleChildCache FItems;
};
} // namespace

TCheckListBox::TCheckListBox(QWidget* AParent) : QListWidget(AParent)
{
  InstallAccessibleFactory<TCheckListBox, TCheckListAccessible>();
  // A tick changes an item's data, and the list only repaints it: the item tells a reader.
  connect(model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& ATopLeft, const QModelIndex& ABottomRight, const QList<int>& ARoles)
          {
            if (!QAccessible::isActive() || !ARoles.contains(Qt::CheckStateRole))
              return;
            QAccessibleInterface* List = QAccessible::queryAccessibleInterface(this);
            QAccessible::State Checked;
            Checked.checked = true;
            for (int Row = ATopLeft.row(); Row <= ABottomRight.row(); ++Row)
              if (QAccessibleInterface* Item = List->child(Row))
              {
                QAccessibleStateChangeEvent Changed(Item, Checked);
                QAccessible::updateAccessibility(&Changed);
              }
          });
}
