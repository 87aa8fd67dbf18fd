#pragma once
// The state of one data cell of the NAT forwarding grid: edited and not yet written, and the
// background colour of the cell in both grids.

#include <QColor>
#include <cstdint>

class TNATParaObj
{
public:
  TNATParaObj(uint8_t AChanged, const QColor& AColor) : Changed(AChanged), Color(AColor) {}

  uint8_t Changed;  // 1 = edited and not yet written successfully
  QColor Color;     // clWindow normal, clLime confirmed, clRed failed
};
