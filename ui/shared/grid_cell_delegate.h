#pragma once
// The cell editor of the grids the technician types into. Tab and Shift+Tab in an open editor
// take its text and leave the grid, as they leave it when no editor is open (the toolkit's
// editor would go on to the next cell's editor, round and round, so that a keyboard user never
// got out); Return and Esc keep their meaning. The editor is named by its cell's column and
// row heading for accessibility tools.

#include <QStyledItemDelegate>

class TGridCellDelegate : public QStyledItemDelegate
{
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QWidget* createEditor(QWidget* AParent, const QStyleOptionViewItem& AOption,
                        const QModelIndex& AIndex) const override;

protected:
  bool eventFilter(QObject* AEditor, QEvent* AEvent) override;
};
