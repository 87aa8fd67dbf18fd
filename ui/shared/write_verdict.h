#pragma once
// A write's verdict in words. The write buttons colour each field they wrote: lime when the
// unit confirmed the value, red when it refused it, did not confirm it or the line was lost.
// A screen reader does not see a colour, so the field tells the same in its accessible
// description ("Vom Gerät bestätigt" / "Vom Gerät abgelehnt oder nicht bestätigt"), after its
// own description if it has one; the reader is told of the change. Any other colour (normal,
// or about to be written) takes the verdict back and leaves the field's own description.

#include "device/window_ops.h"

#include <QString>

class QTableWidget;
class QWidget;

// The words for AColor: empty for every colour that is no verdict.
QString WriteVerdictText(TControlColor AColor);

// Tells AField's verdict by the colour it was just given.
void ShowWriteVerdict(QWidget* AField, TControlColor AColor);

// The same for the cell (ARow, ACol) of AGrid (a cell has no description of its own).
void ShowWriteVerdict(QTableWidget* AGrid, int ARow, int ACol, TControlColor AColor);
