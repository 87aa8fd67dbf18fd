#pragma once
// The colours the window uses, as the program names them.

#include "device/window_ops.h"

#include <QColor>

QColor ColorOf(TControlColor AColor);

inline QColor clBtnFace() { return ColorOf(TControlColor::clBtnFace); }
inline QColor clWindow() { return ColorOf(TControlColor::clWindow); }
inline QColor clGreen() { return ColorOf(TControlColor::clGreen); }
inline QColor clRed() { return ColorOf(TControlColor::clRed); }
