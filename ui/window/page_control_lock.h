#pragma once
// Locks the page control for the life of a handler that talks to the unit: disabled, so that
// nothing else can be started meanwhile, and enabled again on every way out, also when an
// error leaves the handler. A handler run inside another one (an entry action started by a
// page change, a write started by a page action) holds a lock of its own; the control stays
// disabled until the outermost lock ends.
//
// A handler that also keeps its own button disabled for its run (a change of one parameter
// or one message-type mask, the firmware update) hands the button to the lock. The order
// matters to a keyboard user: disabling a button that has the focus hands the focus on to the
// next control, so the page control is locked first, remembering the button as the control to
// return to, and the button is enabled again before the lock ends and gives the focus back.

#include "ui/window/multi_row_tab_widget.h"

#include <QPointer>
#include <QWidget>

class TPageControlLock
{
public:
  explicit TPageControlLock(TMultiRowTabWidget* APC, QWidget* AButton = nullptr) : FPC(APC), FButton(AButton)
  {
    FPC->Lock();
    if (FButton != nullptr)
      FButton->setEnabled(false);
  }
  ~TPageControlLock()
  {
    if (FButton != nullptr)
      FButton->setEnabled(true);
    FPC->Unlock();
  }
  TPageControlLock(const TPageControlLock&) = delete;
  TPageControlLock& operator=(const TPageControlLock&) = delete;

private:
  TMultiRowTabWidget* FPC;
  QPointer<QWidget> FButton;
};
