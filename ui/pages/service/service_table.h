#pragma once
// The table of the service page (connection logbook, participant statistics) as a model of
// the decoded rows. The rows keep the unit's single-byte text and become display text only
// when the view draws them, so a long answer of many rows costs its rows and no widget item
// for each: the view asks for the few rows in sight.

#include "device/service_row.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class TServiceTable : public QAbstractTableModel
{
public:
  static constexpr int WholeTextRole = Qt::UserRole;

  explicit TServiceTable(QObject* AParent = nullptr);

  // No columns and no rows.
  void Clear();
  // The columns by their captions, and the rows (a row's further cells are not shown).
  void Fill(const QStringList& ACaptions, std::vector<TServiceRow> ARows);

  int rowCount(const QModelIndex& AParent = {}) const override;
  int columnCount(const QModelIndex& AParent = {}) const override;
  QVariant data(const QModelIndex& AIndex, int ARole = Qt::DisplayRole) const override;
  QVariant headerData(int ASection, Qt::Orientation AOrientation, int ARole = Qt::DisplayRole) const override;

private:
  QStringList FCaptions;
  std::vector<TServiceRow> FRows;
};
