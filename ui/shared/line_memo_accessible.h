#pragma once
// Accessibility tools see the line memo as a read-only multi-line text, as the toolkit's own
// text controls show themselves: its name, its text (every line followed by a line break),
// the current line as the cursor and the selected lines as the selection. The text is read
// from the memo's lines for each question, a line or a range at a time; an answer of millions
// of lines is never built into one text to answer where a line begins.

#include <algorithm>
#include <climits>
#include <cstddef>

// Registers the accessibility interface of TLineMemo once for the program. The memo tells
// accessibility tools of its changes through the toolkit, and builds those events only while
// the platform's bridge to such tools is active.
void InstallLineMemoAccessible();

// An offset into the memo's text as the accessibility interfaces count it: an int, so a text
// longer than that ends at its top.
inline int AccessibleOffset(size_t AOffset)
{
  return static_cast<int>(std::min<size_t>(AOffset, INT_MAX));
}
