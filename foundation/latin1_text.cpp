/*
 * Turns UTF-8 text into Latin-1 bytes in one pass: ASCII is copied, a valid two-byte sequence
 * becomes its code point, and a complete three- or four-byte sequence becomes one '?'.
 */
#include "foundation/latin1_text.h"

std::string Latin1(const std::string& AUtf8)
{
  std::string Out;
  Out.reserve(AUtf8.size());
  for (size_t I = 0; I < AUtf8.size(); ++I) {
    const unsigned char C = static_cast<unsigned char>(AUtf8[I]);
    if (C < 0x80) {
      Out += static_cast<char>(C);
    } else if ((C & 0xE0) == 0xC0 && I + 1 < AUtf8.size() &&
               (static_cast<unsigned char>(AUtf8[I + 1]) & 0xC0) == 0x80) {
      // The bytes C3 A4 give (0x03 << 6) | 0x24 = 0xE4; lead bytes above C3 give codes over 0xFF,
      // which the next line turns into '?'.
      const unsigned Code = ((C & 0x1Fu) << 6) | (static_cast<unsigned char>(AUtf8[I + 1]) & 0x3Fu);
      Out += Code <= 0xFF ? static_cast<char>(Code) : '?';
      ++I;
    } else if ((C & 0xF0) == 0xE0 || (C & 0xF8) == 0xF0) {
      const size_t Len = (C & 0xF0) == 0xE0 ? 3 : 4;
      if (I + Len <= AUtf8.size()) {
        Out += '?';
        I += Len - 1;
      } else {
        Out += static_cast<char>(C);
      }
    } else {
      Out += static_cast<char>(C);
    }
  }
  return Out;
}
