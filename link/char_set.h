#pragma once
// A set of byte values, the way the exchange names its end characters ({ETX}, {ENQ, ACK,
// NAK, CAN, 'X'}, ...).

#include <bitset>
#include <initializer_list>

class TCharSet
{
public:
  TCharSet() = default;
  TCharSet(std::initializer_list<char> Chars)
  {
    for (char C : Chars)
      FBits.set(static_cast<unsigned char>(C));
  }
  bool Contains(char C) const { return FBits.test(static_cast<unsigned char>(C)); }
  // True when C is the one character of the set.
  bool HoldsOnly(char C) const { return FBits.count() == 1 && Contains(C); }

private:
  std::bitset<256> FBits;
};
