#pragma once
// A check box that shows a step's progress: the program ticks it, the user cannot by any way.
// No click reaches it, it never takes the focus, and accessibility tools see a read-only box
// that offers no action (the toolkit's box would toggle on their press although a click does
// not). It is drawn as an enabled box, and stays so while the page is locked, so that the tick
// stays readable.
//
// Its name for accessibility tools is its own name if set, else its caption, else its label;
// never the caption of the group it stands in.

#include <QCheckBox>

class TStatusCheckBox : public QCheckBox
{
  Q_OBJECT
public:
  explicit TStatusCheckBox(const QString& AText, QWidget* AParent = nullptr);
};
