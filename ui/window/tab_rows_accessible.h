#pragma once
// Accessibility tools see the tab rows as the toolkit's tab bar shows itself: a page tab list
// whose children are page tabs, each with its caption, its selected state and a press action
// that asks for the tab as a click would.

// Registers the accessibility interface of TTabRows once for the program.
void InstallTabRowsAccessible();
