#include "ui/shared/write_verdict.h"

#include <QAccessible>
#include <QTableWidget>
#include <QVariant>
#include <QWidget>

namespace
{
// Where a field keeps its own description while a verdict stands in its place.
constexpr const char* OwnDescription = "OwnAccessibleDescription";

QString WithVerdict(const QString& AOwn, const QString& AVerdict)
{
  if (AVerdict.isEmpty())
    return AOwn;
  if (AOwn.isEmpty())
    return AVerdict;
  return AOwn + QStringLiteral(". ") + AVerdict;
}
} // namespace

QString WriteVerdictText(TControlColor AColor)
{
  switch (AColor)
  {
  case TControlColor::clLime: return QStringLiteral("Vom Gerät bestätigt");
  case TControlColor::clRed: return QStringLiteral("Vom Gerät abgelehnt oder nicht bestätigt");
  default: return {};
  }
}

void ShowWriteVerdict(QWidget* AField, TControlColor AColor)
{
  if (AField == nullptr)
    return;
  const QVariant Kept = AField->property(OwnDescription);
  const QString Own = Kept.isValid() ? Kept.toString() : AField->accessibleDescription();
  const QString Verdict = WriteVerdictText(AColor);
  AField->setProperty(OwnDescription, Verdict.isEmpty() ? QVariant() : QVariant(Own));
  // The widget itself tells accessibility tools that its description changed; it would tell
  // so also when it did not, and a reader would repeat the old words.
  const QString Description = WithVerdict(Own, Verdict);
  if (AField->accessibleDescription() != Description)
    AField->setAccessibleDescription(Description);
}

void ShowWriteVerdict(QTableWidget* AGrid, int ARow, int ACol, TControlColor AColor)
{
  QTableWidgetItem* Cell = AGrid != nullptr ? AGrid->item(ARow, ACol) : nullptr;
  if (Cell == nullptr)
    return;
  const QString Verdict = WriteVerdictText(AColor);
  if (Cell->data(Qt::AccessibleDescriptionRole).toString() == Verdict)
    return;
  Cell->setData(Qt::AccessibleDescriptionRole, Verdict.isEmpty() ? QVariant() : QVariant(Verdict));
  // The table only tells that some data changed; the cell's own event is what a reader announces.
  if (!QAccessible::isActive())
    return;
  QAccessibleInterface* Table = QAccessible::queryAccessibleInterface(AGrid);
  QAccessibleTableInterface* Cells = Table != nullptr ? Table->tableInterface() : nullptr;
  QAccessibleInterface* CellReader = Cells != nullptr ? Cells->cellAt(ARow, ACol) : nullptr;
  if (CellReader == nullptr)
    return;
  QAccessibleEvent Event(CellReader, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&Event);
}
