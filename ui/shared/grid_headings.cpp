/*
 * Keeps the grid's hidden header items equal to its fixed cells, so that the model's headerData
 * gives accessibility tools real headings. MirrorHeading copies one section's fixed-cell text into
 * its header item, creating the item if needed. ReportFixedCellsAsHeaders mirrors every section
 * once. It then re-mirrors on each itemChanged and for each inserted row. CellHeadings reads the
 * headers back through the model to name a cell.
 */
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
    // A missing header item is created, and setting it on the grid gives the grid ownership.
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

// The header of column or row ASection takes the text of its fixed cell; the heading row
// itself has no row heading.
void MirrorHeading(QTableWidget* AGrid, Qt::Orientation AOrientation, int ASection)
{
  const bool Columns = AOrientation == Qt::Horizontal;
  // Column headings come from row 0 and row headings from column 0. Row 0 gets an empty heading,
  // so the heading row is not named after cell (0, 0).
  const QString Text = Columns ? CellText(AGrid, 0, ASection) : ASection > 0 ? CellText(AGrid, ASection, 0) : QString();
  QTableWidgetItem* Header = HeaderItem(AGrid, AOrientation, ASection);
  if (Header->text() != Text)
    Header->setText(Text);
}
} // namespace

void ReportFixedCellsAsHeaders(QTableWidget* AGrid)
{
  for (int Col = 0; Col < AGrid->columnCount(); ++Col)
    MirrorHeading(AGrid, Qt::Horizontal, Col);
  for (int Row = 0; Row < AGrid->rowCount(); ++Row)
    MirrorHeading(AGrid, Qt::Vertical, Row);
  QObject::connect(AGrid, &QTableWidget::itemChanged, AGrid,
                   [AGrid](QTableWidgetItem* AItem)
                   {
                     // A change to cell (0, 0) updates both column 0's heading and row 0's
                     // heading, which stays empty. A cell outside row 0 and column 0 updates
                     // nothing.
                     if (AItem->row() == 0)
                       MirrorHeading(AGrid, Qt::Horizontal, AItem->column());
                     if (AItem->column() == 0)
                       MirrorHeading(AGrid, Qt::Vertical, AItem->row());
                   });
  // New rows carry no number as their heading before their first cell is written.
  QObject::connect(AGrid->model(), &QAbstractItemModel::rowsInserted, AGrid,
                   [AGrid](const QModelIndex&, int AFirst, int ALast)
                   {
                     for (int Row = AFirst; Row <= ALast; ++Row)
                       MirrorHeading(AGrid, Qt::Vertical, Row);
                   });
}

QString CellHeadings(const QModelIndex& ACell)
{
  const QAbstractItemModel* Model = ACell.model();
  if (Model == nullptr)
    return {};
  const QString Column = Model->headerData(ACell.column(), Qt::Horizontal).toString();
  const QString Row = Model->headerData(ACell.row(), Qt::Vertical).toString();
  // If one heading is empty, the other is used alone, with no comma. For example, "Wert" with an
  // empty row heading gives "Wert", and two empty headings give an empty name.
  if (Column.isEmpty() || Row.isEmpty())
    return Column + Row;
  return Column + QStringLiteral(", ") + Row;
}
