#pragma once
// A bar that shows a measured value (the signal quality of the GSM information): the program
// sets it, the user cannot by any way. It never takes the focus, and accessibility tools see
// a read-only progress bar that tells its value in words ("17 von 31") and offers no action.
// The toolkit's bar offers its value for change, and a platform bridge then adds Increase and
// Decrease actions that would move the bar although nothing was measured.

#include <QProgressBar>

class TDisplayBar : public QProgressBar
{
  Q_OBJECT
public:
  explicit TDisplayBar(QWidget* AParent = nullptr);

  // The value in words: the value and the top of the range.
  QString ValueText() const;
};
