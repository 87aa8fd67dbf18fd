/*
 * Builds the check list box. It registers the accessible interface for the class. While
 * accessibility is active, it turns each change of an item's check state into a state-change event
 * sent from that item's own interface.
 */
#include "ui/shared/check_list_box.h"

#include "ui/shared/check_list_accessible.h"

#include <QAccessible>

TCheckListBox::TCheckListBox(QWidget* AParent) : QListWidget(AParent)
{
  InstallCheckListAccessible();
  // A tick changes an item's data, and the list only repaints it: the item tells a reader.
  connect(model(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex& ATopLeft, const QModelIndex& ABottomRight, const QList<int>& ARoles)
          {
            if (!QAccessible::isActive() || !ARoles.contains(Qt::CheckStateRole))
              return;
            QAccessibleInterface* List = QAccessible::queryAccessibleInterface(this);
            // The event carries only the flag that changed, checked, marked true. A reader then
            // asks the item for its new state, ticked or not.
            QAccessible::State Checked;
            Checked.checked = true;
            // The rows run from ATopLeft to ABottomRight, both included, so rows 2 to 4 send three
            // events.
            for (int Row = ATopLeft.row(); Row <= ABottomRight.row(); ++Row)
              if (QAccessibleInterface* Item = List->child(Row))
              {
                QAccessibleStateChangeEvent Changed(Item, Checked);
                QAccessible::updateAccessibility(&Changed);
              }
          });
}
