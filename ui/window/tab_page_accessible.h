#pragma once
// Accessibility tools see each page of the window's page control as a page tab named by its
// tab's caption, above every control on the page: a reader that takes the context from the
// objects above the focused control hears which page is shown when the focus lands there.
// The name follows the caption; the page control announces a change of it.

// Registers the accessibility interface of the page control's pages once for the program.
void InstallTabPageAccessible();
