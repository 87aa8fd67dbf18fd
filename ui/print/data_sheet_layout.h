#pragma once
// Which bands of the parameter data sheet go on which page, as plain data, worked out before
// anything is painted. Heights are in millimetres. Every page carries the page header and the
// column header; the title block stands once on the first page, the summary (place, date and
// signature lines) once after the last row, on a page of its own when it no longer fits.

#include <vector>

struct TDataSheetMetrics
{
  double BodyHeight = 267.0; // A4 (297 mm) less the top (20 mm) and bottom (10 mm) margins
  double PageHeader = 52.0;  // logo, title, print date and page number
  double Title = 28.0;       // version, Fabriknummer, Baujahr, participants
  double ColumnHeader = 8.0;
  double Row = 5.0; // a row of one line
  double Summary = 32.0;
};

struct TDataSheetPage
{
  int Number = 1;       // from 1
  bool Title = false;
  int FirstRow = 0;     // index of the first detail row on the page
  int RowCount = 0;
  bool Summary = false;
};

// The pages of a sheet whose detail rows have the heights ARowHeights (a wrapped name or value
// makes its row taller); always at least one page. A row goes on the next page when it no
// longer fits whole; a page after the first takes at least one row.
std::vector<TDataSheetPage> LayoutDataSheet(const std::vector<double>& ARowHeights,
                                            const TDataSheetMetrics& AMetrics = {});
// The same for ARowCount rows of one line each.
std::vector<TDataSheetPage> LayoutDataSheet(int ARowCount, const TDataSheetMetrics& AMetrics = {});
