#pragma once
// The colours the window uses, as the program names them.

#include "device/window_ops.h"

#include <QColor>

QColor ColorOf(TControlColor AColor);

inline QColor clBtnFace() { return ColorOf(TControlColor::clBtnFace); }
inline QColor clWindow() { return ColorOf(TControlColor::clWindow); }
inline QColor clGreen() { return QColor(0, 128, 0); }
inline QColor clRed() { return QColor(255, 0, 0); }
inline QColor clLime() { return QColor(0, 255, 0); }
