#include "platform/file_name_fit.h"

#include <numeric>

namespace
{
// The length of the UTF-8 sequence at AText[AAt]: 2 to 4 for a lead byte followed by its
// continuation bytes, else 1 (a plain ASCII byte, or one that begins no whole sequence).
size_t SequenceLength(const std::string& AText, size_t AAt)
{
  const auto Lead = static_cast<unsigned char>(AText[AAt]);
  const size_t Length = Lead >= 0xC2 && Lead <= 0xDF ? 2 : Lead >= 0xE0 && Lead <= 0xEF ? 3
                        : Lead >= 0xF0 && Lead <= 0xF4                                   ? 4
                                                                                         : 1;
  if (AAt + Length > AText.size())
    return 1;
  for (size_t I = 1; I < Length; ++I)
    if ((static_cast<unsigned char>(AText[AAt + I]) & 0xC0) != 0x80)
      return 1;
  return Length;
}
} // namespace

std::string Utf8Beginning(const std::string& AText, size_t AMaxBytes)
{
  if (AText.size() <= AMaxBytes)
    return AText;
  // Walked from the start: only the bytes that stay are looked at.
  size_t End = 0;
  while (End < AText.size())
  {
    const size_t Next = End + SequenceLength(AText, End);
    if (Next > AMaxBytes)
      break;
    End = Next;
  }
  return AText.substr(0, End);
}

std::string FittedName(std::vector<std::string> AParts, std::initializer_list<int> ACutOrder)
{
  size_t Total = std::accumulate(AParts.begin(), AParts.end(), size_t{0},
                                 [](size_t ASum, const std::string& APart) { return ASum + APart.size(); });
  for (int Index : ACutOrder)
  {
    if (Total <= FileNameMaxBytes)
      break;
    if (Index < 0 || static_cast<size_t>(Index) >= AParts.size())
      continue;
    std::string& Part = AParts[static_cast<size_t>(Index)];
    const size_t Excess = Total - FileNameMaxBytes;
    const size_t Before = Part.size();
    Part = Utf8Beginning(Part, Before > Excess ? Before - Excess : 0);
    Total -= Before - Part.size();
  }
  std::string Name;
  Name.reserve(Total);
  for (const std::string& Part : AParts)
    Name += Part;
  return Name;
}
