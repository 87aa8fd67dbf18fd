#pragma once
// Locks the page control for the life of a handler that talks to the unit: disabled, so that
// nothing else can be started meanwhile, and enabled again on every way out, also when an
// error leaves the handler. A handler run inside another one (an entry action started by a
// page change, a write started by a page action) holds a lock of its own; the control stays
// disabled until the outermost lock ends.

#include "ui/window/multi_row_tab_widget.h"

class TPageControlLock
{
public:
  explicit TPageControlLock(TMultiRowTabWidget* APC) : FPC(APC) { FPC->Lock(); }
  ~TPageControlLock() { FPC->Unlock(); }
  TPageControlLock(const TPageControlLock&) = delete;
  TPageControlLock& operator=(const TPageControlLock&) = delete;

private:
  TMultiRowTabWidget* FPC;
};
