#pragma once
// A group of choices (radio buttons that exclude each other: the buttons of one button group,
// else the auto-exclusive buttons of one parent) is one stop of the Tab order, entered at its
// chosen button, and the arrows then choose, as the platform's radio groups do. The toolkit
// alone enters a group at the button that last had the focus, at first the first one
// whatever is chosen, and its arrows choose only when they start from the chosen button.
//
// So only the chosen button takes the focus by Tab; the others take it by click and by the
// arrows. When the chosen button is disabled itself, the group is entered as the toolkit
// enters it. Choosing changes nothing else: a button's own signals come as before.

class QAbstractButton;

// Keeps AButton's group to that rule from now on, however its choice changes.
void EnterGroupAtItsChoice(QAbstractButton* AButton);
