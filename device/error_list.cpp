#include "device/error_list.h"

#include "foundation/control_chars.h"
#include "foundation/text_file_stream.h"
#include "platform/event_processing.h"
#include "platform/ini_file.h"

#include <optional>

const char* const ErrAnstFileName = "DErrAnst.dat";
const char* const ErrDSfGFileName = "DErrDSfG.dat";

namespace
{
constexpr size_t ErrFieldLength = 4;
constexpr size_t ErrMarkerLength = 2;

// One "key;text" line of a definition file.
struct TKeyText
{
  std::string Key;
  std::string Text;
};

// The lines of a definition file that hold a ';' (the others describe nothing). False when
// the file cannot be opened or a read fails; the lines read so far are kept.
bool ReadKeyTextLines(const std::string& AFileName, std::vector<TKeyText>& ALines)
{
  try
  {
    TTextFileStream In(AFileName, TFileMode::fmRead);
    while (In.Position() < In.Size())
    {
      ProcessPendingEvents();
      std::string Line;
      In.ReadLn(Line);
      const size_t Semicolon = Line.find(';');
      if (Semicolon != std::string::npos)
        ALines.push_back({Line.substr(0, Semicolon), Line.substr(Semicolon + 1)});
    }
  }
  catch (const EStreamError&)
  {
    return false;
  }
  return true;
}

// The text of the first line whose key matches.
template <class TMatch>
std::optional<std::string> FirstText(const std::vector<TKeyText>& ALines, TMatch AMatches)
{
  for (const TKeyText& Line : ALines)
    if (AMatches(Line.Key))
      return Line.Text;
  return std::nullopt;
}

// Bits 0..15 of an unsigned decimal number of any length (the bits above are no error bits
// of ours), or DSfGWordUnreadable when the text is no such number.
int LowSixteenBits(const std::string& AText)
{
  const size_t First = !AText.empty() && AText[0] == '+' ? 1 : 0;
  if (First == AText.size())
    return DSfGWordUnreadable;
  unsigned Low = 0;
  for (size_t I = First; I < AText.size(); ++I)
  {
    if (AText[I] < '0' || AText[I] > '9')
      return DSfGWordUnreadable;
    Low = (Low * 10 + static_cast<unsigned>(AText[I] - '0')) & 0xFFFFu;
  }
  return static_cast<int>(Low);
}

std::string UnknownError(const std::string& AWhat)
{
  return "unbekannter Fehler " + AWhat;
}
} // namespace

void DecodeFehlerliste(const std::string& AAnswer, std::string& AErr1, std::string& AErr2, std::string& AErr3,
                       std::string& APending, int& ADSfGWord)
{
  AErr1.clear();
  AErr2.clear();
  AErr3.clear();
  APending.clear();
  ADSfGWord = 0;
  // Everything the unit sent lies before the first ETX.
  const std::string Body = AAnswer.substr(0, AAnswer.find(ETX));

  size_t Fields = 0;
  std::string* Outputs[] = {&AErr1, &AErr2, &AErr3};
  if (Body.find('#') != std::string::npos)
    for (int K = 0; K < 3; ++K)
    {
      const size_t At = Body.find("#" + std::to_string(K + 1));
      if (At == std::string::npos)
        continue;
      // A field cut short keeps the characters that came: the unit did report a fatal error
      // (and has cleared its list by now), so it must not vanish. It still takes its place.
      // The US before the DSfG word ends it too.
      const std::string Field = Body.substr(At + ErrMarkerLength, ErrFieldLength);
      *Outputs[K] = Field.substr(0, Field.find(US));
      ++Fields;
    }

  const size_t Us = Body.find(US);
  if (Us != std::string::npos)
    ADSfGWord = LowSixteenBits(Body.substr(Us + 1));

  // After STX, "F" and the fields of 6 characters each.
  const size_t Start = 2 + 6 * Fields;
  if (Start < Body.size())
    APending = Body.substr(Start, Body.find(US, Start) - Start);
}

namespace
{
// Fills AList with one text per key: found in the file, else unknown.
template <class TKeyT>
bool LoadTexts(const std::vector<TKeyT>& AKeys, std::vector<std::string>* AList, const std::string& AFileName,
               bool (*AMatches)(const std::string&, const TKeyT&), std::string (*AName)(const TKeyT&))
{
  if (AList == nullptr)
    return false;
  AList->clear();
  std::vector<TKeyText> Lines;
  const bool Ok = ReadKeyTextLines(AFileName, Lines);
  for (const TKeyT& Key : AKeys)
  {
    const std::optional<std::string> Text =
        FirstText(Lines, [&](const std::string& ALineKey) { return AMatches(ALineKey, Key); });
    AList->push_back(Text ? *Text : UnknownError(AName(Key)));
  }
  return Ok;
}
} // namespace

bool LoadErrAnstTexts(const std::string& APending, std::vector<std::string>* AList, const std::string& ADir)
{
  const std::vector<char> Keys(APending.begin(), APending.end());
  return LoadTexts<char>(
      Keys, AList, ADir + ErrAnstFileName,
      [](const std::string& ALineKey, const char& C) { return ALineKey.size() == 1 && ALineKey[0] == C; },
      [](const char& C) { return std::string(1, C); });
}

bool LoadErrDSfGTexts(int AWord, std::vector<std::string>* AList, const std::string& ADir)
{
  std::vector<int> Keys;
  for (int Bit = 0; Bit < 16; ++Bit)
    if (AWord & (1 << Bit))
      Keys.push_back(1 << Bit);
  return LoadTexts<int>(
      Keys, AList, ADir + ErrDSfGFileName,
      [](const std::string& ALineKey, const int& Value)
      {
        int Key = -1;
        return ParseDecimalInteger(ALineKey, Key) && Key == Value;
      },
      [](const int& Value) { return std::to_string(Value); });
}
