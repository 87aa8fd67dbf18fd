#include "ui/shared/grid_headings.h"

#include <QTableWidget>

namespace
{
QTableWidgetItem* HeaderItem(QTableWidget* AGrid, Qt::Orientation AOrientation, int ASection)
{
  const bool Columns = AOrientation == Qt::Horizontal;
  QTableWidgetItem* Item = Columns ? AGrid->horizontalHeaderItem(ASection) : AGrid->verticalHeaderItem(ASection);
  if (Item == nullptr)
  {
    Item = new QTableWidgetItem;
    if (Columns)
      AGrid->setHorizontalHeaderItem(ASection, Item);
    else
      AGrid->setVerticalHeaderItem(ASection, Item);
  }
  return Item;
}

QString CellText(const QTableWidget* AGrid, int ARow, int ACol)
{
  const QTableWidgetItem* Item = AGrid->item(ARow, ACol);
  return Item != nullptr ? Item->text() : QString();
}

void MirrorColumnHeading(QTableWidget* AGrid, int ACol)
{
  const QString Text = CellText(AGrid, 0, ACol);
  QTableWidgetItem* Header = HeaderItem(AGrid, Qt::Horizontal, ACol);
  if (Header->text() != Text)
    Header->setText(Text);
}

void MirrorRowHeading(QTableWidget* AGrid, int ARow)
{
  const QString Text = ARow > 0 ? CellText(AGrid, ARow, 0) : QString();
  QTableWidgetItem* Header = HeaderItem(AGrid, Qt::Vertical, ARow);
  if (Header->text() != Text)
    Header->setText(Text);
}
} // namespace

void ReportFixedCellsAsHeaders(QTableWidget* AGrid)
{
  for (int Col = 0; Col < AGrid->columnCount(); ++Col)
    MirrorColumnHeading(AGrid, Col);
  for (int Row = 0; Row < AGrid->rowCount(); ++Row)
    MirrorRowHeading(AGrid, Row);
  QObject::connect(AGrid, &QTableWidget::itemChanged, AGrid,
                   [AGrid](QTableWidgetItem* AItem)
                   {
                     if (AItem->row() == 0)
                       MirrorColumnHeading(AGrid, AItem->column());
                     if (AItem->column() == 0)
                       MirrorRowHeading(AGrid, AItem->row());
                   });
  // New rows carry no number as their heading before their first cell is written.
  QObject::connect(AGrid->model(), &QAbstractItemModel::rowsInserted, AGrid,
                   [AGrid](const QModelIndex&, int AFirst, int ALast)
                   {
                     for (int Row = AFirst; Row <= ALast; ++Row)
                       MirrorRowHeading(AGrid, Row);
                   });
}

QString CellHeadings(const QModelIndex& ACell)
{
  const QAbstractItemModel* Model = ACell.model();
  if (Model == nullptr)
    return {};
  const QString Column = Model->headerData(ACell.column(), Qt::Horizontal).toString();
  const QString Row = Model->headerData(ACell.row(), Qt::Vertical).toString();
  if (Column.isEmpty() || Row.isEmpty())
    return Column + Row;
  return Column + QStringLiteral(", ") + Row;
}
