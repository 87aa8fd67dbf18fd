/*
 * Gives the editable grid cells an editor that keyboard users can leave. createEditor names each
 * editor after its cell's headings (grid_headings.h). eventFilter catches Tab and Shift+Tab
 * pressed in an open editor: it stores the editor's text, closes the editor, and passes the key on
 * to the enclosing item view. The view then handles the key as its own Tab, which moves the focus
 * out of the grid.
 */
#include "ui/shared/grid_cell_delegate.h"

#include "ui/shared/grid_headings.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QKeyEvent>

QWidget* TGridCellDelegate::createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                                         const QModelIndex& AIndex) const
{
  QWidget* Editor = QStyledItemDelegate::createEditor(AParent, AOption, AIndex);
  // When the base delegate makes no editor, nothing is named and null is passed on.
  if (Editor != nullptr)
    Editor->setAccessibleName(CellHeadings(AIndex));
  return Editor;
}

bool TGridCellDelegate::eventFilter(QObject* AEditor, QEvent* AEvent)
{
  auto* Editor = qobject_cast<QWidget*>(AEditor);
  if (Editor == nullptr || AEvent->type() != QEvent::KeyPress)
    return QStyledItemDelegate::eventFilter(AEditor, AEvent);
  const auto* Key = static_cast<const QKeyEvent*>(AEvent);
  const bool TabKey = Key->key() == Qt::Key_Tab || Key->key() == Qt::Key_Backtab;
  // Other keys, and Tab with Ctrl or Alt held, keep the base delegate's handling.
  if (!TabKey || (Key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0)
    return QStyledItemDelegate::eventFilter(AEditor, AEvent);
  QAbstractItemView* View = nullptr;
  // The first item view among the editor's parents is the grid that receives the key. If there is
  // none, the default handling applies.
  for (QWidget* W = Editor->parentWidget(); W != nullptr && View == nullptr; W = W->parentWidget())
    View = qobject_cast<QAbstractItemView*>(W);
  if (View == nullptr)
    return QStyledItemDelegate::eventFilter(AEditor, AEvent);
  // The text is committed before the editor is closed so that it reaches the cell. NoHint keeps
  // the delegate from opening the editor of a neighbouring cell.
  emit commitData(Editor);
  emit closeEditor(Editor, QAbstractItemDelegate::NoHint);
  // The grid takes the key back as its own Tab, which leaves it.
  View->setFocus(Qt::TabFocusReason);
  // The original event is consumed by returning true, so a fresh one with the same key and
  // modifiers is sent. Shift+Tab therefore still moves backwards.
  QKeyEvent Again(QEvent::KeyPress, Key->key(), Key->modifiers());
  QCoreApplication::sendEvent(View, &Again);
  return true;
}
