#pragma once
// Accessibility tools see the tab rows as the toolkit's tab bar shows itself: a page tab list
// whose children are page tabs, each with its caption, its selected state and a press action
// that asks for the tab as a click would. The press is offered only while the tab can take it,
// and returns before the request runs.

// Registers the accessibility interface of TTabRows once for the program.
void InstallTabRowsAccessible();
