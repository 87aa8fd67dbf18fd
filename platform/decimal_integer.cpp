/*
 * Parses an optional sign and decimal digits into an int, accumulating in a long long.
 */
#include "platform/decimal_integer.h"

#include <climits>

bool ParseDecimalInteger(const std::string& S, int& Result)
{
  size_t I = 0;
  bool Negative = false;
  if (I < S.size() && (S[I] == '+' || S[I] == '-')) {
    Negative = S[I] == '-';
    ++I;
  }
  if (I >= S.size())
    return false;
  long long V = 0;
  for (; I < S.size(); ++I) {
    if (S[I] < '0' || S[I] > '9')
      return false;
    V = V * 10 + (S[I] - '0');
    // Stopping above INT_MAX + 1 keeps V from overflowing yet admits "-2147483648"; the range
    // check after the sign then rejects "+2147483648".
    if (V > static_cast<long long>(INT_MAX) + 1)
      return false;
  }
  if (Negative)
    V = -V;
  if (V > INT_MAX || V < INT_MIN)
    return false;
  Result = static_cast<int>(V);
  return true;
}
