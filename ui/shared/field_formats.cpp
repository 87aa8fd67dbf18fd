#include "ui/shared/field_formats.h"

#include "foundation/string_helpers.h"

#include <algorithm>

namespace
{
// The padding helper takes a length of up to 255; the widths here are far below it.
uint8_t Width(int AWidth)
{
  return static_cast<uint8_t>(std::clamp(AWidth, 0, 255));
}
} // namespace

std::string IdentValue(const std::string& AText)
{
  return PadRight(AText, ' ', 12);
}

std::string PasswordValue(const std::string& AText)
{
  return PadRight(AText, ' ', 16);
}

std::string PortValue(const std::string& AText, int AWidth)
{
  return PadLeft(AText, '0', Width(AWidth));
}

std::string TcpListenValue(const std::string& AText)
{
  const bool Signed = !AText.empty() && (AText[0] == '+' || AText[0] == '-');
  const char Sign = Signed ? AText[0] : '+';
  return Sign + PadLeft(Signed ? AText.substr(1) : AText, '0', 5);
}

std::optional<std::string> DSfGBaudRateCode(int AItemIndex)
{
  static const char* const Codes[] = {"7", "8", "0", "1", "2"};
  if (AItemIndex < 0 || AItemIndex >= static_cast<int>(std::size(Codes)))
    return std::nullopt;
  return std::string(Codes[AItemIndex]);
}

std::string MaskedIPValue(const std::string& AText)
{
  static const std::string Mask = "###.###.###.###";
  std::string Result(Mask.size(), ' ');
  for (size_t I = 0; I < Mask.size(); ++I)
    if (Mask[I] == '.')
      Result[I] = '.';
  size_t Pos = 0;
  for (char C : AText)
  {
    if (Pos >= Mask.size())
      break;
    if (C == '.')
    {
      // On to the position after the next dot; in the last group there is none.
      const size_t Dot = Mask.find('.', Pos);
      if (Dot != std::string::npos)
        Pos = Dot + 1;
      continue;
    }
    if ((C < '0' || C > '9') && C != ' ')
      continue;
    // A digit typed on a dot's place goes to the position after it.
    if (Mask[Pos] == '.')
      ++Pos;
    Result[Pos++] = C;
  }
  return Result;
}
