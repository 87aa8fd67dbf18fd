#include "device/error_list.h"

#include "foundation/control_chars.h"
#include "foundation/text_file_stream.h"
#include "platform/event_processing.h"
#include "platform/ini_file.h"

#include <optional>
#include <string_view>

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
int LowSixteenBits(std::string_view AText)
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
  const std::string_view Body = std::string_view(AAnswer).substr(0, AAnswer.find(ETX));
  // After the US comes the DSfG word and nothing else: the fatal fields and the pending errors
  // lie before it, and no digit of the word is ever taken for either.
  const size_t Us = Body.find(US);
  const std::string_view Head = Body.substr(0, Us);
  if (Us != std::string_view::npos)
    ADSfGWord = LowSixteenBits(Body.substr(Us + 1));

  size_t Fields = 0;
  std::string* Outputs[] = {&AErr1, &AErr2, &AErr3};
  for (int K = 0; K < 3; ++K)
  {
    const size_t At = Head.find('#' + std::to_string(K + 1));
    if (At == std::string_view::npos)
      continue;
    // A field cut short, by the ETX or by the US, keeps the characters that came: the unit did
    // report a fatal error (and has cleared its list by now), so it must not vanish. It still
    // takes its place.
    *Outputs[K] = Head.substr(At + ErrMarkerLength, ErrFieldLength);
    ++Fields;
  }

  // After STX, "F" and the fields of 6 characters each, up to the US. A field that reaches
  // the US leaves no pending errors.
  const size_t Start = 2 + 6 * Fields;
  if (Start < Head.size())
    APending = Head.substr(Start);
}

TErrAnstTexts::TErrAnstTexts()
{
  for (size_t C = 0; C < FTexts.size(); ++C)
    FTexts[C] = UnknownError(std::string(1, static_cast<char>(C)));
}

bool TErrAnstTexts::Load(const std::string& ADir)
{
  std::vector<TKeyText> Lines;
  const bool Ok = ReadKeyTextLines(ADir + ErrAnstFileName, Lines);
  // The first line of a key wins: the lines are taken from the last to the first.
  for (auto Line = Lines.rbegin(); Line != Lines.rend(); ++Line)
    if (Line->Key.size() == 1)
      FTexts[static_cast<unsigned char>(Line->Key[0])] = std::move(Line->Text);
  return Ok;
}

bool LoadErrAnstTexts(const std::string& APending, std::vector<std::string>* AList, const std::string& ADir)
{
  if (AList == nullptr)
    return false;
  AList->clear();
  TErrAnstTexts Texts;
  const bool Ok = Texts.Load(ADir);
  AList->reserve(APending.size());
  for (const char C : APending)
    AList->push_back(Texts.Text(C));
  return Ok;
}

bool LoadErrDSfGTexts(int AWord, std::vector<std::string>* AList, const std::string& ADir)
{
  if (AList == nullptr)
    return false;
  AList->clear();
  std::vector<TKeyText> Lines;
  const bool Ok = ReadKeyTextLines(ADir + ErrDSfGFileName, Lines);
  for (int Bit = 0; Bit < 16; ++Bit)
  {
    const int Value = 1 << Bit;
    if ((AWord & Value) == 0)
      continue;
    const std::optional<std::string> Text = FirstText(Lines, [Value](const std::string& ALineKey) {
      int Key = -1;
      return ParseDecimalInteger(ALineKey, Key) && Key == Value;
    });
    AList->push_back(Text ? *Text : UnknownError(std::to_string(Value)));
  }
  return Ok;
}
