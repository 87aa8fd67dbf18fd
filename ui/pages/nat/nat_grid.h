#pragma once
// Pieces of the NAT forwarding grid: the numbers of its cells and the cell editor that tells
// the technician's changes from the program's.

#include "ui/shared/grid_cell_delegate.h"

#include <functional>

// Cell (row r of bus address "A" + r - 1, column c) has the parameter number
// NATFirstNr + (r - 1) * 4 + (c - 1).
constexpr int NATFirstNr = 453;
constexpr int NATLastNr = 576;

// Reports every commit of the cell editor that changed the cell's text.
class TNATCellDelegate : public TGridCellDelegate
{
public:
  using TGridCellDelegate::TGridCellDelegate;

  void setModelData(QWidget* AEditor, QAbstractItemModel* AModel, const QModelIndex& AIndex) const override
  {
    const QString Before = AIndex.data(Qt::EditRole).toString();
    QStyledItemDelegate::setModelData(AEditor, AModel, AIndex);
    if (OnCommit && AIndex.data(Qt::EditRole).toString() != Before)
      OnCommit(AIndex.row(), AIndex.column());
  }

  std::function<void(int ARow, int ACol)> OnCommit;
};
