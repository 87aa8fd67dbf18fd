#pragma once
// What accessibility tools call the controls of the pages. A control is named after the label
// beside it (its buddy): a screen reader reads the label's text as the control's name and the
// label as its label. A list or table (whose toolkit interface does not read the buddy) takes
// the label's text as its own name as well, which it keeps while one label stands beside
// another of two alternatives. A drop-down list is named by the entry it shows and finds its
// label by relation (combo_box_accessible.h); the edit inside an editable list carries the
// label's text as its name.

class QLabel;
class QString;
class QWidget;

// Makes ALabel the label of AControl (see above). Called again after the label's text changed,
// or to hand the label to another control.
void NameByLabel(QLabel* ALabel, QWidget* AControl);

// A label's text as a name: without the "&" that marks its shortcut key.
QString NameOfLabelText(const QString& AText);
