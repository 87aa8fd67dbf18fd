#pragma once
// A bar that shows a measured value (the signal quality of the GSM information): the program
// sets it, the user cannot by any way. It never takes the focus. Accessibility tools see a
// read-only progress bar that tells its value in words ("17 von 31") and offers its value,
// range and each change of it to a reader's progress-bar announcement; the value cannot be
// set through them. (A platform bridge lists Increase and Decrease for every object with a
// value; here they leave the bar as it is.)

#include <QProgressBar>

class TDisplayBar : public QProgressBar
{
  Q_OBJECT
public:
  explicit TDisplayBar(QWidget* AParent = nullptr);

  // The value in words: the value and the top of the range.
  QString ValueText() const;
};
