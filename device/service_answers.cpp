#include "device/service_answers.h"

#include "device/latin1_text.h"
#include "device/status_texts.h"
#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/string_helpers.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace
{
// AText from its 1-based position APos to the end; empty when it is shorter.
std::string From(const std::string& AText, size_t APos)
{
  return APos - 1 < AText.size() ? AText.substr(APos - 1) : std::string();
}

// AText after the first AChar; empty when it holds none.
std::string_view AfterFirst(std::string_view AText, char AChar)
{
  const size_t At = AText.find(AChar);
  return At == std::string_view::npos ? std::string_view() : AText.substr(At + 1);
}

// The low 16 bits of a hexadecimal number of any length (only bits 0..15 are looked at).
bool LowHexBits(std::string_view AWord, unsigned& ABits)
{
  if (!IsHexDigits(AWord))
    return false;
  uint32_t Value = 0;
  HexStrToInt(AWord.substr(AWord.size() > 4 ? AWord.size() - 4 : 0), Value);
  ABits = Value;
  return true;
}

// The heading's lead text and the lines of bits 0..15 of one kind of status word.
struct TStatusWordTexts
{
  std::string_view Title;
  std::array<std::string, 16> BitLines;
};

// The five known words in the order the unit sends them, then the one table every further
// word shares. Built once: decoding takes no text from here, showing a line copies one.
const TStatusWordTexts& StatusWordTexts(size_t AIndex)
{
  using TBitText = void (*)(int, std::string&);
  static const std::array<TStatusWordTexts, 6> Tables = []
  {
    const std::pair<const char*, TBitText> Known[] = {
        {"Modem-Status: ", GetModemStatusText},   {"GPRS-Status: ", GetGPRSStatusText},
        {"GSM-Status: ", GetGSMStatusText},       {"GPRS-Aktion: ", GetGPRSAktionText},
        {"DSfG-Anrufstatus: ", GetDSfGAnrufStatusText}};
    std::array<TStatusWordTexts, 6> Result;
    for (size_t K = 0; K < std::size(Known); ++K)
    {
      Result[K].Title = Known[K].first;
      for (int Bit = 0; Bit < 16; ++Bit)
      {
        std::string Text;
        Known[K].second(Bit, Text);
        Result[K].BitLines[static_cast<size_t>(Bit)] = "  " + Text;
      }
    }
    Result[5].Title = "Unbekannter Verbindungsstatus: ";
    for (int Bit = 0; Bit < 16; ++Bit)
      Result[5].BitLines[static_cast<size_t>(Bit)] = "Unbekannter Status (Bit " + std::to_string(Bit) + ")";
    return Result;
  }();
  return Tables[std::min(AIndex, Tables.size() - 1)];
}
} // namespace

std::vector<TServiceRow> DecodeVerbindungslogbuch(const std::string& AAnswer)
{
  std::vector<TServiceRow> Rows;
  const std::string Records = ExtractString(AAnswer, '_', '\0', 2);
  Rows.reserve(static_cast<size_t>(std::count(Records.begin(), Records.end(), US)) + 1);
  for (TFieldCursor Cursor(Records); !Cursor.AtEnd();)
  {
    // An empty record still gives its (empty) row: the table shows what the unit listed.
    // Only the first four fields are shown.
    TServiceRow& Row = Rows.emplace_back();
    TFieldCursor Fields(Cursor.CutView(US));
    for (int Field = 1; Field <= 4 && !Fields.AtEnd(); ++Field)
    {
      const std::string_view Value = Fields.CutView(RS);
      if (Field == 3)
      {
        std::string Status(Value);
        std::replace(Status.begin(), Status.end(), '|', ' ');
        Row.Add(Status);
      }
      else if (Field == 4)
        Row.Add(AfterFirst(Value, ':'));
      else
        Row.Add(Value);
    }
  }
  return Rows;
}

TTeilnehmerStatistik DecodeTeilnehmerstatistik(const std::string& AAnswer)
{
  static const std::string Aktiv = Latin1("Aktiv"), NichtAktiv = Latin1("Nicht aktiv"),
                           Geraet = Latin1("Busadr. Gerät");
  TTeilnehmerStatistik Result;
  // One row per RS: room for all of them at once.
  Result.Rows.reserve(static_cast<size_t>(std::count(AAnswer.begin(), AAnswer.end(), RS)));
  TFieldCursor Data(AAnswer, 1);
  while (true)
  {
    const std::string_view Part = Data.CutView(RS);
    if (Data.AtEnd())
    {
      Result.Geloescht = std::string(Part);
      break;
    }
    TFieldCursor Rest(Part);
    const std::string_view Field1 = Rest.CutView(US);
    // A record without bus address still gives its row; without an address there is no
    // state to name either.
    TServiceRow& Row = Result.Rows.emplace_back();
    const std::string_view Address = Field1.substr(0, 1);
    const std::string_view State = Field1.empty() ? std::string_view() : Field1.substr(1);
    Row.Add(Address);
    Row.Add(Field1.empty() ? std::string_view() : State == Address ? Aktiv : State == "." ? NichtAktiv : Geraet);
    for (int Field = 2; Field <= 8 && !Rest.AtEnd(); ++Field)
    {
      const std::string_view Value = Rest.CutView(US);
      if (Field == 5)
        Row.Add(Value == "0" ? "Nein" : Value == "1" ? "Ja" : "Undefiniert");
      else if (Field == 7)
        Row.Add(Value, "s");
      else
        Row.Add(Value);
    }
  }
  return Result;
}

std::string PinCounterLine(const std::string& AAnswer)
{
  std::string Copy = From(AAnswer, 5);
  const std::string Counter = CutString(Copy, RS);
  return Latin1("PIN-Fehlerzähler: ") + Counter + "  Kopie: " + Copy;
}

std::string InbetriebnahmeText(const std::string& AAnswer)
{
  TDateTime When = 0;
  if (!UnixHexToDateTime(From(AAnswer, 2), When))
    return Latin1("Ungültiger UNIX-Zeitstempel");
  return FormatDateTime(SDateTimeFormat, When);
}

std::string_view TStatusWordLines::Title() const { return StatusWordTexts(Index).Title; }

const std::string& TStatusWordLines::BitLine(size_t ABit) const
{
  const auto& Lines = StatusWordTexts(Index).BitLines;
  return Lines[std::min(ABit, Lines.size() - 1)];
}

std::string TStatusWordLines::Heading() const { return std::string(Title()) + Word; }

std::vector<std::string> TStatusWordLines::BitLines() const
{
  std::vector<std::string> Lines;
  for (size_t Bit = 0; Bit < 16; ++Bit)
    if ((Bits & (1u << Bit)) != 0)
      Lines.push_back(BitLine(Bit));
  return Lines;
}

bool DecodeVerbindungsstatus(const std::string& AAnswer, std::vector<TStatusWordLines>& ALines,
                             std::string& ABadWord)
{
  ALines.clear();
  ABadWord.clear();
  // One entry per word: room for all of them at once, so a long answer is not moved again
  // and again while it grows.
  if (AAnswer.size() > 4)
    ALines.reserve(static_cast<size_t>(std::count(AAnswer.begin() + 4, AAnswer.end(), US)) + 1);
  for (TFieldCursor Data(AAnswer, 4); !Data.AtEnd();)
  {
    const std::string_view Word = Data.CutView(US);
    unsigned Bits = 0;
    if (!LowHexBits(Word, Bits))
    {
      ABadWord = Word;
      return false;
    }
    ALines.push_back({ALines.size(), std::string(Word), Bits});
  }
  return true;
}
