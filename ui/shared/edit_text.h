#pragma once
// A text the program puts into a single-line field (a value read from the unit, a command-line
// parameter, a stored station, a parameter's old value) is shown whole. The field's length
// limit holds for typing only, as a technician knows it: over a longer text nothing more can
// be typed, and once the text is shorter than the limit the limit holds again.

class QLineEdit;
class QString;

void SetEditText(QLineEdit* AEdit, const QString& AText);
