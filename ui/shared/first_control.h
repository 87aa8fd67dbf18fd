#pragma once
// The control a keyboard user starts with in an area of a window (a page, a dialog): the
// first one in the window's Tab order that lies inside the area and can take the focus by
// Tab now (shown, enabled, accepting Tab focus).

class QWidget;

// The first such control inside AArea, or nullptr when it has none.
QWidget* FirstControl(QWidget* AArea);

// Whether AControl can take the focus by Tab now.
bool TakesTabFocus(const QWidget* AControl);
