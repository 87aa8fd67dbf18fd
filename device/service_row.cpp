/*
 * Builds a row from a list of cells, reads one cell back from the shared text by its end offsets,
 * and compares two rows.
 */
#include "device/service_row.h"

#include <algorithm>

TServiceRow::TServiceRow(std::initializer_list<std::string_view> ACells)
{
  for (const std::string_view Cell : ACells)
    Add(Cell);
}

std::string_view TServiceRow::operator[](size_t AIndex) const
{
  if (AIndex >= FCount)
    return {};
  // A cell runs from the previous cell's end (0 for the first) to its own; e.g. ends {3,3,7} give
  // cell 1 empty and cell 2 four bytes long.
  const size_t Begin = AIndex == 0 ? 0 : FEnds[AIndex - 1];
  return std::string_view(FText).substr(Begin, FEnds[AIndex] - Begin);
}

bool TServiceRow::operator==(const TServiceRow& AOther) const
{
  // Only the used ends are compared.
  return FCount == AOther.FCount && FText == AOther.FText &&
         std::equal(FEnds.begin(), FEnds.begin() + FCount, AOther.FEnds.begin());
}
