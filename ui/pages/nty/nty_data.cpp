/*
 * Splits DNTY.dat lines into their fields and the unit's mask answer into records, and spaces out
 * a mask for the list. Each answer record keeps its mask cut to NTYMaxMaskLength, while the shown
 * text is made from the uncut mask.
 */
#include "ui/pages/nty/nty_data.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"

#include <algorithm>

namespace
{
// Fields of a DNTY.dat line split at ";"; missing fields are empty.
std::string Field(const std::string& ALine, int AIndex)
{
  std::string Rest = ALine;
  std::string Result;
  // Each call starts again from the whole line and cuts one field per pass, so index 2 of
  // "B;Name;T" takes three cuts and gives "T". A rest that runs out early gives an empty field.
  for (int I = 0; I <= AIndex; ++I)
  {
    if (Rest.empty() && I > 0)
      return {};
    Result = CutString(Rest, ';');
  }
  return Result;
}
} // namespace

bool ParseDNTYLine(const std::string& ALine, char& ALetter, std::string& AName)
{
  const std::string Letter = Field(ALine, 0);
  const std::string Offer = Field(ALine, 2);
  if (Letter.size() != 1 || Offer.size() != 1 || (Offer[0] != 'T' && Offer[0] != 't'))
    return false;
  ALetter = Letter[0];
  AName = Field(ALine, 1);
  return true;
}

bool ParseNTYAnswer(const std::string& AAnswer, std::vector<TNTYMaskRecord>& ARecords)
{
  ARecords.clear();
  const std::string T = ExtractString(AAnswer, STX, ETX, 0);
  if (T.empty() || T[0] != 'A')
    return false;
  // Reading starts at position 2, which skips the "A" and the one byte after it.
  for (TFieldCursor Records(T, 2); !Records.AtEnd();)
  {
    const std::string_view Record = Records.CutView(US);
    if (Record.empty())
      continue;
    const std::string Mask(Record.substr(1));
    ARecords.push_back({Record[0], Mask.substr(0, std::min(Mask.size(), NTYMaxMaskLength)), FormatNTYMaske(Mask)});
  }
  return true;
}

std::string FormatNTYMaske(const std::string& AMaske)
{
  if (AMaske.empty())
    return "<nicht definiert>";
  std::string Result;
  Result.reserve(2 * AMaske.size());
  for (char C : AMaske)
  {
    Result += C;
    Result += ' ';
  }
  return Result;
}
