#include "device/decimal_text.h"

#include <climits>

bool TryDecimal(const std::string& AText, int& AValue)
{
  size_t I = 0;
  bool Negative = false;
  if (I < AText.size() && (AText[I] == '+' || AText[I] == '-')) {
    Negative = AText[I] == '-';
    ++I;
  }
  if (I >= AText.size()) return false;
  long long V = 0;
  for (; I < AText.size(); ++I) {
    const char C = AText[I];
    if (C < '0' || C > '9') return false;
    V = V * 10 + (C - '0');
    if (V > static_cast<long long>(INT_MAX) + 1) return false;
  }
  if (Negative) V = -V;
  if (V < INT_MIN || V > INT_MAX) return false;
  AValue = static_cast<int>(V);
  return true;
}
