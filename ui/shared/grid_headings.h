#pragma once
// A grid whose headings are its fixed cells: row 0 holds the column headings, column 0 the row
// headings, as ordinary cells that the program counts (the toolkit's own header bars stay
// hidden). Accessibility tools get these headings as the table's column and row headers, so
// that a reader says "IP-Adresse ext." and "A" for a cell rather than "4" and "2".

#include <QString>

class QModelIndex;
class QTableWidget;

// Keeps AGrid's header texts equal to its fixed cells from now on, whatever the program writes
// into row 0 or column 0 and however many rows it gets. The heading row itself has no row
// heading.
void ReportFixedCellsAsHeaders(QTableWidget* AGrid);

// A cell's column and row heading, as a reader names its editor: "IP-Adresse ext., A".
QString CellHeadings(const QModelIndex& ACell);
