/*
 * Splits a sheet of ARowCount rows into pages. The first page alone carries the title. Each page
 * takes as many rows as fit below its headers. The summary goes on the last page when room is
 * left, otherwise on one more page of its own.
 */
#include "ui/data_sheet_layout.h"

#include <algorithm>

std::vector<TDataSheetPage> LayoutDataSheet(int ARowCount, const TDataSheetMetrics& AMetrics)
{
  std::vector<TDataSheetPage> Pages;
  int Row = 0;
  const int Rows = std::max(ARowCount, 0);
  while (true)
  {
    TDataSheetPage Page;
    Page.Number = static_cast<int>(Pages.size()) + 1;
    Page.Title = Pages.empty();
    // Worked example: a body of 100, headers of 10 and 10 and a title of 20 leave 60. With rows of
    // 10, Fit is 6. With six rows that leaves 0, so a summary of 5 moves to a page 2 that has no
    // rows.
    double Free = AMetrics.BodyHeight - AMetrics.PageHeader - AMetrics.ColumnHeader - (Page.Title ? AMetrics.Title : 0);
    // At least one row per page, so odd metrics can never make the sheet endless.
    const int Fit = std::max(1, static_cast<int>(Free / AMetrics.Row));
    Page.FirstRow = Row;
    Page.RowCount = std::min(Fit, Rows - Row);
    Row += Page.RowCount;
    Free -= Page.RowCount * AMetrics.Row;
    if (Row >= Rows && Free >= AMetrics.Summary)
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
      Last.FirstRow = Row;
      Last.Summary = true;
      Pages.push_back(Last);
      return Pages;
    }
  }
}
