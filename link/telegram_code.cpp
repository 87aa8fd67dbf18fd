#include "link/telegram_code.h"

#include "foundation/date_time.h"

#include <cstddef>

namespace {

// The place of the code that carries the row's base character plus the lowest 4 bits.
constexpr int SelectorPlace = 5;

// The lowest 4 bits of the value pick one of the four rows.
constexpr uint8_t Selector[16] = {1, 1, 2, 3, 3, 0, 1, 0, 3, 3, 2, 2, 1, 2, 0, 0};

// A row of 25 bytes: the base character, eight code places (the first is the selector's
// own place and not looked up; the other seven name where the 4-bit groups 1..7 go, so
// the eight entries are a permutation of 0..7), and an alphabet of 16 characters.
// Base characters are chosen so that every selector character the row can produce is a
// letter and no two rows produce the same one; the alphabets hold letters and digits
// only, so a code never contains a control character or a character the framing uses.
constexpr int RowSize = 25;
constexpr uint8_t Rows[4][RowSize] = {
  {'a', 5, 0, 2, 1, 6, 7, 3, 4,
   's', 'L', 'J', 'a', '6', '5', 'o', 'g', 'Z', 'n', 'k', 'l', 'f', 'B', '4', 'y'},
  {'J', 5, 7, 0, 2, 4, 1, 6, 3,
   '0', '6', 'w', 'z', 'y', 'G', '7', 'A', 'Q', 'R', 'd', 'n', 'o', 'u', 'i', 'W'},
  {'g', 5, 2, 3, 1, 0, 7, 6, 4,
   'M', 'F', 'H', 'i', 'Q', 'P', 'S', 'g', 'o', 'C', 'D', 'z', 'l', '5', 'm', 'N'},
  {'D', 5, 0, 4, 1, 3, 6, 7, 2,
   'z', 'N', 'E', 'S', 'i', 'B', 's', '8', 'Z', 'K', '5', 'W', 'X', 'o', 'h', 'v'},
};

constexpr int BaseOffset = 0;
constexpr int PlaceOffset = 1;
constexpr int AlphabetOffset = 9;

} // namespace

std::string BuildTelegramCodeFromValue(uint32_t Value)
{
  const uint8_t* Row = Rows[Selector[Value & 0x0F]];
  std::string Code(8, ' ');
  Code[SelectorPlace] = char(Row[BaseOffset] + (Value & 0x0F));
  for (int Group = 1; Group < 8; ++Group)
  {
    const uint32_t Nibble = (Value >> (4 * Group)) & 0x0F;
    Code[Row[PlaceOffset + Group]] = char(Row[AlphabetOffset + Nibble]);
  }
  return Code;
}

std::string BuildTelegramCode(const std::string& Hex8)
{
  // Up to 8 hexadecimal digits; anything else stands for 0.
  uint32_t V = 0;
  if (Hex8.size() > 8 || !HexStrToInt(Hex8, V))
    V = 0;
  return BuildTelegramCodeFromValue(V);
}

bool DecodeTelegramCode(const std::string& Code, uint32_t& Value)
{
  Value = 0;
  if (Code.size() != 8)
    return false;
  const uint8_t C = uint8_t(Code[SelectorPlace]);
  for (int R = 0; R < 4; ++R)
  {
    const uint8_t* Row = Rows[R];
    if (C < Row[BaseOffset] || C > Row[BaseOffset] + 15)
      continue;
    const uint32_t Low = uint32_t(C - Row[BaseOffset]);
    if (Selector[Low] != R)
      continue;
    uint32_t V = Low;
    for (int Group = 1; Group < 8; ++Group)
    {
      const char Ch = Code[Row[PlaceOffset + Group]];
      int Nibble = -1;
      for (int I = 0; I < 16; ++I)
        if (char(Row[AlphabetOffset + I]) == Ch)
        {
          Nibble = I;
          break;
        }
      if (Nibble < 0)
        return false;
      V |= uint32_t(Nibble) << (4 * Group);
    }
    Value = V;
    return true;
  }
  return false;
}
