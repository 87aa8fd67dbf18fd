#pragma once
// Disables the page control (and with it every control on the pages) for the life of a
// handler, and enables it again on every way out, also when an error leaves the handler.

#include <QWidget>

class TPageControlLock
{
public:
  explicit TPageControlLock(QWidget* APC) : FPC(APC) { FPC->setEnabled(false); }
  ~TPageControlLock() { FPC->setEnabled(true); }
  TPageControlLock(const TPageControlLock&) = delete;
  TPageControlLock& operator=(const TPageControlLock&) = delete;

private:
  QWidget* FPC;
};
