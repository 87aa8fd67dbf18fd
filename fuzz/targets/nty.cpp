// The NTY texts: the lines of DNTY.dat and the unit's mask answer. A case starting with STX is
// an answer, every other case a DNTY.dat content. Every record's letter and mask come from the answer, no mask is longer than
// the unit keeps, a refused answer leaves no records, and an offered line's letter and name are
// its own fields.
// fuzz-seeds: data/DNTY.dat

#include "fuzz/fuzz_target.h"
#include "ui/pages/nty/nty_data.h"

#include <algorithm>
#include <vector>

PENDRIX_FUZZ_TARGET(nty)
{
  const bool AsAnswer = !Input.empty() && Input[0] == '\x02';
  const std::string& Text = Input;
  if (!AsAnswer)
  {
    // Every line of a DNTY.dat content, as the dialog reads them.
    size_t Start = 0;
    while (Start <= Text.size())
    {
      const size_t End = std::min(Text.find('\n', Start), Text.size());
      const std::string Line = Text.substr(Start, End - Start);
      char Letter = '\0';
      std::string Name = "-";
      if (ParseDNTYLine(Line, Letter, Name))
      {
        FuzzCheck(!Line.empty() && Line[0] == Letter, "nty: letter not the line's first byte");
        FuzzCheck(Line.find(Name) != std::string::npos, "nty: name not taken from the line");
      }
      Start = End + 1;
    }
    return;
  }
  std::vector<TNTYMaskRecord> Records(1);
  if (!ParseNTYAnswer(Text, Records))
  {
    FuzzCheck(Records.empty(), "nty: a refused answer gave records");
    return;
  }
  for (const TNTYMaskRecord& R : Records)
  {
    FuzzCheck(Text.find(R.Letter) != std::string::npos, "nty: record letter not in the answer");
    FuzzCheck(Text.find(std::string(1, R.Letter) + R.Mask) != std::string::npos, "nty: mask not from the answer");
    FuzzCheck(R.Mask.size() <= NTYMaxMaskLength, "nty: mask longer than the unit keeps");
    FuzzCheck(!R.Shown.empty(), "nty: empty list text");
  }
}
