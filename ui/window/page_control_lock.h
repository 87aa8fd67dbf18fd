#pragma once
// Disables the page control (it then takes no input, while its pages go on showing their
// progress) for the life of a handler, and enables it again on every way out, also when an
// error leaves the handler.

#include "ui/window/multi_row_tab_widget.h"

class TPageControlLock
{
public:
  explicit TPageControlLock(TMultiRowTabWidget* APC) : FPC(APC) { FPC->setEnabled(false); }
  ~TPageControlLock() { FPC->setEnabled(true); }
  TPageControlLock(const TPageControlLock&) = delete;
  TPageControlLock& operator=(const TPageControlLock&) = delete;

private:
  TMultiRowTabWidget* FPC;
};
