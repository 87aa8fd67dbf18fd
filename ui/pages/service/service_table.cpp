/*
 * Holds the captions and decoded rows of a service answer and hands them to a view cell by cell.
 * Fill swaps both lists inside one model reset, and data converts a cell's single-byte text only
 * when the view asks for it.
 */
#include "ui/pages/service/service_table.h"

#include "ui/shared/qt_text.h"

#include <algorithm>
#include <climits>

TServiceTable::TServiceTable(QObject* AParent) : QAbstractTableModel(AParent) {}

void TServiceTable::Clear()
{
  Fill({}, {});
}

void TServiceTable::Fill(const QStringList& ACaptions, std::vector<TServiceRow> ARows)
{
  // The reset brackets the swap so that attached views drop their old indexes and ask for the
  // counts again; Clear goes the same way with two empty lists.
  beginResetModel();
  FCaptions = ACaptions;
  FRows = std::move(ARows);
  endResetModel();
}

int TServiceTable::rowCount(const QModelIndex& AParent) const
{
  // A view counts its rows in int; an answer has far fewer than that.
  return AParent.isValid() ? 0 : static_cast<int>(std::min<size_t>(FRows.size(), INT_MAX));
}

int TServiceTable::columnCount(const QModelIndex& AParent) const
{
  return AParent.isValid() ? 0 : static_cast<int>(FCaptions.size());
}

QVariant TServiceTable::data(const QModelIndex& AIndex, int ARole) const
{
  if ((ARole != Qt::DisplayRole && ARole != WholeTextRole) || !AIndex.isValid() ||
      static_cast<size_t>(AIndex.row()) >= FRows.size())
    return {};
  const std::string_view Cell = FRows[static_cast<size_t>(AIndex.row())][static_cast<size_t>(AIndex.column())];
  return ARole == WholeTextRole ? ToQString(Cell) : ToQStringShown(Cell);
}

QVariant TServiceTable::headerData(int ASection, Qt::Orientation AOrientation, int ARole) const
{
  // Only the horizontal header has captions; the row header and any section outside the caption
  // list get an empty value.
  if (ARole != Qt::DisplayRole || AOrientation != Qt::Horizontal || ASection < 0 || ASection >= FCaptions.size())
    return {};
  return FCaptions[ASection];
}
