/*
 * Copies each colour role's Active brush into the Disabled group, so a disabled widget draws
 * exactly as an enabled one.
 */
#include "ui/shared/readable_when_disabled.h"

#include <QPalette>
#include <QWidget>

QPalette ReadableWhenDisabled(const QPalette& APalette)
{
  QPalette Result = APalette;
  for (int Role = 0; Role < QPalette::NColorRoles; ++Role)
  {
    const auto R = static_cast<QPalette::ColorRole>(Role);
    // NoRole names no colour, so it is skipped.
    if (R == QPalette::NoRole)
      continue;
    Result.setBrush(QPalette::Disabled, R, APalette.brush(QPalette::Active, R));
  }
  return Result;
}

void KeepReadableWhenDisabled(QWidget* AWidget)
{
  AWidget->setPalette(ReadableWhenDisabled(AWidget->palette()));
}
