#pragma once
// Accessibility tools see the line memo as a read-only multi-line text, as the toolkit's own
// text controls show themselves: its name, its text (every line followed by a line break),
// the current line as the cursor and the selected lines as the selection. The text is read
// from the memo's lines for each question, a line or a range at a time; an answer of millions
// of lines is never built into one text to answer where a line begins.

#include <functional>

class QAccessibleEvent;

// Registers the accessibility interface of TLineMemo once for the program.
void InstallLineMemoAccessible();

// The memo's events (text inserted and removed, selection, cursor) reach accessibility tools
// through the toolkit, which hands them on only while the platform's bridge to such tools is
// active. A listener set here hears every memo's events as well, bridge or not: the offscreen
// platform the window tests run on has none. An empty listener ends the listening.
using TLineMemoEventListener = std::function<void(QAccessibleEvent&)>;
void SetLineMemoEventListener(TLineMemoEventListener AListener);
// Whether anyone hears the memo's events: only then are they built.
bool LineMemoEventsHeard();
void SendLineMemoEvent(QAccessibleEvent& AEvent);
