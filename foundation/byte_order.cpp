/*
 * Turns words and longs into byte strings, low byte first, and reads a word back from one.
 */
#include "foundation/byte_order.h"

uint16_t BinStrToWord(const std::string& S)
{
  if (S.size() < 2)
    return 0;
  // Each byte goes through unsigned char so a byte of 128 or more is not sign-extended; bytes past
  // the second are ignored.
  return static_cast<uint16_t>(static_cast<unsigned char>(S[0]) | (static_cast<unsigned char>(S[1]) << 8));
}

std::string WordToBinStr(uint16_t W)
{
  std::string s(2, '\0');
  s[0] = static_cast<char>(W & 0xFF);
  s[1] = static_cast<char>(W >> 8);
  return s;
}

std::string LongToBinStr(uint32_t L)
{
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i)
    s[i] = static_cast<char>((L >> (8 * i)) & 0xFF);
  return s;
}
