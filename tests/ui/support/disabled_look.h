#pragma once
// How a widget looks while disabled: the colours it draws with then, against its own when
// enabled.

#include <QPalette>
#include <QWidget>

// True when every colour of AWidget's palette is the same disabled as active: the widget
// looks the same while a device action keeps it disabled.
inline bool LooksTheSameDisabled(const QWidget* AWidget)
{
  const QPalette& Pal = AWidget->palette();
  for (int Role = 0; Role < QPalette::NColorRoles; ++Role)
  {
    const auto R = static_cast<QPalette::ColorRole>(Role);
    if (R != QPalette::NoRole && Pal.brush(QPalette::Disabled, R) != Pal.brush(QPalette::Active, R))
      return false;
  }
  return true;
}

// True when AWidget's text is drawn in another colour disabled than active: it looks disabled.
inline bool LooksDisabledWhenDisabled(const QWidget* AWidget, QPalette::ColorRole ARole)
{
  const QPalette& Pal = AWidget->palette();
  return Pal.color(QPalette::Disabled, ARole) != Pal.color(QPalette::Active, ARole);
}
