#pragma once
// How a drop-down or editable list shows itself to accessibility tools on Linux, where a
// reader takes a list's name as the entry it shows and its label from the labelled-by
// relation of the label beside it ("DSfG-Baudrate, Kombinationsfeld, 19200"): the toolkit's
// own behaviour, with the relation from the list's buddy label. A change of entry (key,
// mouse or program) reaches a reader through the value-change event the list itself sends,
// which the bridge announces as a name change of the list.
// One rule more than the toolkit's: a disabled list offers no action and takes no text.

// Every drop-down and editable list (and every class derived from one) gets this interface.
// Registered once for the program.
void InstallComboBoxAccessible();
