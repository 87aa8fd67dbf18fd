#include "foundation/ip_address.h"

#include "foundation/string_helpers.h"

std::string StripIPAddressZeros(const std::string& S)
{
  std::string result;
  size_t from = 0;
  while (true)
  {
    const size_t dot = S.find('.', from);
    const std::string group = S.substr(from, dot == std::string::npos ? std::string::npos : dot - from);
    if (!group.empty())
    {
      const std::string stripped = TrimLeftChar(group, '0');
      result += stripped.empty() ? std::string("0") : stripped;
    }
    if (dot == std::string::npos)
      break;
    result += '.';
    from = dot + 1;
  }
  return result;
}

std::string PadIPAddressZeros(const std::string& S)
{
  std::string result;
  bool first = true;
  for (TFieldCursor rest(S); !rest.AtEnd();)
  {
    const std::string group = rest.Cut('.');
    // The dot goes before every group but the first, so no leading dot appears.
    if (!first)
      result += '.';
    result += PadLeft(group, '0', 3);
    first = false;
  }
  return result;
}
