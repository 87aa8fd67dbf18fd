/*
 * Maps each program colour name to a colour: the window, default and button faces come from the
 * application's palette, the signal colours are fixed RGB values.
 */
#include "ui/shared/ui_colors.h"

#include <QApplication>
#include <QPalette>

QColor ColorOf(TControlColor AColor)
{
  const QPalette Pal = QApplication::palette();
  switch (AColor)
  {
  case TControlColor::clWindow: return Pal.color(QPalette::Base);
  case TControlColor::clBtnFace: return Pal.color(QPalette::Button);
  case TControlColor::clDefault: return Pal.color(QPalette::Base);
  case TControlColor::clLime: return QColor(0, 255, 0);
  case TControlColor::clRed: return QColor(255, 0, 0);
  case TControlColor::clGreen: return QColor(0, 128, 0);
  }
  // Any other value gets the button colour.
  return Pal.color(QPalette::Button);
}
