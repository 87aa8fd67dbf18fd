#pragma once
// What accessibility tools call the controls of the pages. A control is named after the label
// beside it (its buddy): a screen reader reads the label's text as the control's name and the
// label as its label. A list or table (whose toolkit interface does not read the buddy) and a
// drop-down or editable list with the edit inside it take the label's text as their own name
// as well, which they keep while one label stands beside another of two alternatives.
// A drop-down list is named by its label too, not by the entry it shows; that entry is its
// value (InstallComboBoxAccessible).

class QLabel;
class QString;
class QWidget;

// Makes ALabel the label of AControl (see above). Called again after the label's text changed,
// or to hand the label to another control.
void NameByLabel(QLabel* ALabel, QWidget* AControl);

// A label's text as a name: without the "&" that marks its shortcut key.
QString NameOfLabelText(const QString& AText);

// Every drop-down and editable list shows itself to accessibility tools with its label's text
// as its name and its entry as its value. Registered once for the program.
void InstallComboBoxAccessible();
