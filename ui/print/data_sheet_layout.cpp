#include "ui/print/data_sheet_layout.h"

#include <algorithm>

std::vector<TDataSheetPage> LayoutDataSheet(const std::vector<double>& ARowHeights, const TDataSheetMetrics& AMetrics)
{
  // Heights are sums of millimetre fractions: a row that fits exactly must not fall off by
  // a rounding error.
  constexpr double Tolerance = 1e-6;
  std::vector<TDataSheetPage> Pages;
  const size_t Rows = ARowHeights.size();
  size_t Row = 0;
  while (true)
  {
    TDataSheetPage Page;
    Page.Number = static_cast<int>(Pages.size()) + 1;
    Page.Title = Pages.empty();
    double Free = AMetrics.BodyHeight - AMetrics.PageHeader - AMetrics.ColumnHeader - (Page.Title ? AMetrics.Title : 0);
    Page.FirstRow = static_cast<int>(Row);
    // A row too tall for any page still goes on one of its own after the first, so odd
    // heights can never make the sheet endless.
    while (Row < Rows && (ARowHeights[Row] <= Free + Tolerance || (Page.RowCount == 0 && !Page.Title)))
    {
      Free -= ARowHeights[Row];
      ++Row;
      ++Page.RowCount;
    }
    if (Row >= Rows && Free + Tolerance >= AMetrics.Summary)
    {
      Page.Summary = true;
      Pages.push_back(Page);
      return Pages;
    }
    Pages.push_back(Page);
    if (Row >= Rows)
    {
      TDataSheetPage Last;
      Last.Number = Page.Number + 1;
      Last.FirstRow = static_cast<int>(Row);
      Last.Summary = true;
      Pages.push_back(Last);
      return Pages;
    }
  }
}

std::vector<TDataSheetPage> LayoutDataSheet(int ARowCount, const TDataSheetMetrics& AMetrics)
{
  return LayoutDataSheet(std::vector<double>(static_cast<size_t>(std::max(ARowCount, 0)), AMetrics.Row), AMetrics);
}
