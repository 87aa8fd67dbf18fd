#pragma once
// Accessibility tools see a check list box as the toolkit's list shows itself, a one-column
// table of its items with their selection, except that each item is a check box, ticked or
// not, whose action ticks or unticks it (the toolkit's list items lose their box on the way
// through the platform bridge). An item's interface stays with its item while rows come, go
// or move around it.

// Registers the accessibility interface of TCheckListBox once for the program.
void InstallCheckListAccessible();
