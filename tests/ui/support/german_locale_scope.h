#pragma once
// The program's German locale for one test; the locale before comes back afterwards.

#include "ui/window/pendrix_application.h"

#include <QLocale>

class GermanLocaleScope
{
public:
  GermanLocaleScope() { UseGermanLocale(); }
  ~GermanLocaleScope() { QLocale::setDefault(FBefore); }
  GermanLocaleScope(const GermanLocaleScope&) = delete;
  GermanLocaleScope& operator=(const GermanLocaleScope&) = delete;

private:
  QLocale FBefore;
};
