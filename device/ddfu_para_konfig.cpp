/*
 * Loads the parameter definitions into an owning list, with an index from number to the list
 * position of that number's first definition; FindPara and Definition both look up through that
 * index. The load reads the file line by line, polls an event pacer on each line, splits each line
 * at ';' and turns '|' in the list fields back into ';'. A line it cannot store marks the result
 * False but does not stop the load.
 */
#include "device/ddfu_para_konfig.h"

#include "foundation/text_file_stream.h"
#include "platform/event_processing.h"
#include "foundation/string_helpers.h"

#include <algorithm>

namespace {

// Splits at ';' keeping empty fields.
std::vector<std::string> SplitFields(const std::string& ALine)
{
  // "a;;b" gives {"a", "", "b"}, and an empty line gives {""}. So there is always at least one
  // field, and F[0] below needs no size check.
  std::vector<std::string> Fields;
  size_t Start = 0;
  for (;;) {
    const size_t Pos = ALine.find(';', Start);
    if (Pos == std::string::npos) {
      Fields.push_back(ALine.substr(Start));
      return Fields;
    }
    Fields.push_back(ALine.substr(Start, Pos - Start));
    Start = Pos + 1;
  }
}

std::string BarsToSemicolons(std::string AText)
{
  std::replace(AText.begin(), AText.end(), '|', ';');
  return AText;
}

} // namespace

bool TDDfuParaKonfigList::LoadFromFile(const std::string& ADir)
{
  bool Result = false;
  try {
    // Others may read the file meanwhile, nobody may write it.
    TTextFileStream In(ADir + DDfuParaFileName, TFileMode::fmRead);
    // True from here on; only a line that throws while it is stored turns it False again, and the
    // loop still goes on.
    Result = true;
    TDDfuParaData Rec; // deliberately not cleared between lines
    TEventPacer Events;
    while (In.Position() < In.Size()) {
      Events.Poll();
      std::string Line;
      try {
        In.ReadLn(Line);
      } catch (const EStreamError&) {
        // A read error leaves no position to go on from.
        return false;
      }
      const std::vector<std::string> F = SplitFields(Line);
      int Nr = 0;
      // Empty lines, non-numeric first fields and numbers below 1 are skipped without touching Rec
      // or the result.
      if (!ParseDecimalInteger(F[0], Nr) || Nr < 1) continue;
      try {
        Rec.Nr = Nr;
        if (F.size() > 1) Rec.Name = F[1];
        // Any other text, including an empty field, makes the parameter not changeable.
        if (F.size() > 2) Rec.Aenderbar = F[2] == "T" || F[2] == "t";
        if (F.size() > 3) Rec.Typ = F[3];
        if (F.size() > 4) Rec.ListTexte = BarsToSemicolons(F[4]);
        if (F.size() > 5) Rec.ListWerte = BarsToSemicolons(F[5]);
        // Only the first character is kept; an empty field stays empty.
        if (F.size() > 6) Rec.Feld7 = F[6].substr(0, 1);
        auto Obj = std::make_unique<TDDfuParaDataObj>();
        Obj->SetData(Rec);
        FItems.push_back(std::move(Obj));
        // The first line of a number is the one a lookup finds.
        FIndexByNr.emplace(Nr, FItems.size() - 1);
      } catch (const std::exception&) {
        Result = false;
      }
    }
  } catch (const EStreamError&) {
    return false;
  }
  return Result;
}

bool TDDfuParaKonfigList::FindPara(int ANr, TDDfuParaData& AData) const
{
  // On a miss AData gets the shared empty definition (number -1). The result comes from the index
  // alone.
  AData = Definition(ANr);
  return FIndexByNr.count(ANr) != 0;
}

const TDDfuParaData& TDDfuParaKonfigList::Definition(int ANr) const
{
  // A static, so the reference returned for a miss stays valid for the life of the program.
  static const TDDfuParaData None;
  const auto Found = FIndexByNr.find(ANr);
  return Found == FIndexByNr.end() ? None : FItems[Found->second]->Data;
}
