#include "device/service_answers.h"

#include "device/latin1_text.h"
#include "device/status_texts.h"
#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/string_helpers.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace
{
// AText from its 1-based position APos to the end; empty when it is shorter.
std::string From(const std::string& AText, size_t APos)
{
  return APos - 1 < AText.size() ? AText.substr(APos - 1) : std::string();
}

// The parts of AText between ASep, in order (a trailing separator adds no empty part), at
// most AMax of them.
std::vector<std::string> Parts(std::string_view AText, char ASep, size_t AMax = SIZE_MAX)
{
  std::vector<std::string> Result;
  for (TFieldCursor Cursor(AText); !Cursor.AtEnd() && Result.size() < AMax;)
    Result.push_back(Cursor.Cut(ASep));
  return Result;
}

std::string AfterFirst(const std::string& AText, char AChar)
{
  const size_t At = AText.find(AChar);
  return At == std::string::npos ? std::string() : AText.substr(At + 1);
}

// The low 16 bits of a hexadecimal number of any length (only bits 0..15 are looked at).
bool LowHexBits(const std::string& AWord, unsigned& ABits)
{
  if (!IsHexDigits(AWord))
    return false;
  uint32_t Value = 0;
  HexStrToInt(AWord.substr(AWord.size() > 4 ? AWord.size() - 4 : 0), Value);
  ABits = Value;
  return true;
}
} // namespace

std::vector<TServiceRow> DecodeVerbindungslogbuch(const std::string& AAnswer)
{
  std::vector<TServiceRow> Rows;
  const std::string Records = ExtractString(AAnswer, '_', '\0', 2);
  for (TFieldCursor Cursor(Records); !Cursor.AtEnd();)
  {
    // An empty record still gives its (empty) row: the table shows what the unit listed.
    // Only the first four fields are shown.
    std::vector<std::string> Fields = Parts(Cursor.CutView(US), RS, 4);
    if (Fields.size() > 2)
      std::replace(Fields[2].begin(), Fields[2].end(), '|', ' ');
    if (Fields.size() > 3)
      Fields[3] = AfterFirst(Fields[3], ':');
    Rows.push_back(std::move(Fields));
  }
  return Rows;
}

TTeilnehmerStatistik DecodeTeilnehmerstatistik(const std::string& AAnswer)
{
  static const std::string Aktiv = Latin1("Aktiv"), NichtAktiv = Latin1("Nicht aktiv"),
                           Geraet = Latin1("Busadr. Gerät");
  TTeilnehmerStatistik Result;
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
    TServiceRow Row;
    Row.reserve(9);
    Row.emplace_back(Field1.substr(0, 1));
    const std::string_view State = Field1.empty() ? std::string_view() : Field1.substr(1);
    Row.push_back(Field1.empty() ? std::string() : State == Row[0] ? Aktiv : State == "." ? NichtAktiv : Geraet);
    for (int Field = 2; Field <= 8 && !Rest.AtEnd(); ++Field)
    {
      const std::string_view Value = Rest.CutView(US);
      if (Field == 5)
        Row.emplace_back(Value == "0" ? "Nein" : Value == "1" ? "Ja" : "Undefiniert");
      else if (Field == 7)
        Row.emplace_back(std::string(Value) + "s");
      else
        Row.emplace_back(Value);
    }
    Result.Rows.push_back(std::move(Row));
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

bool DecodeVerbindungsstatus(const std::string& AAnswer, std::vector<TStatusWordLines>& ALines,
                             std::string& ABadWord)
{
  using TBitText = void (*)(int, std::string&);
  static const std::pair<const char*, TBitText> Words[] = {
      {"Modem-Status: ", GetModemStatusText},   {"GPRS-Status: ", GetGPRSStatusText},
      {"GSM-Status: ", GetGSMStatusText},       {"GPRS-Aktion: ", GetGPRSAktionText},
      {"DSfG-Anrufstatus: ", GetDSfGAnrufStatusText}};
  static const std::vector<std::string> UnknownBits = []
  {
    std::vector<std::string> Texts;
    for (int Bit = 0; Bit < 16; ++Bit)
      Texts.push_back("Unbekannter Status (Bit " + std::to_string(Bit) + ")");
    return Texts;
  }();
  ALines.clear();
  ABadWord.clear();
  // One entry per word: room for all of them at once, so a long answer is not moved again
  // and again while it grows.
  if (AAnswer.size() > 4)
    ALines.reserve(static_cast<size_t>(std::count(AAnswer.begin() + 4, AAnswer.end(), US)) + 1);
  for (TFieldCursor Data(AAnswer, 4); !Data.AtEnd();)
  {
    const size_t K = ALines.size();
    const std::string Word = Data.Cut(US);
    const bool Known = K < std::size(Words);
    TStatusWordLines Lines{(Known ? Words[K].first : "Unbekannter Verbindungsstatus: ") + Word, {}};
    unsigned Bits = 0;
    if (!LowHexBits(Word, Bits))
    {
      ABadWord = Word;
      return false;
    }
    for (int Bit = 0; Bit < 16; ++Bit)
    {
      if ((Bits & (1u << Bit)) == 0)
        continue;
      std::string Text;
      if (Known)
      {
        Words[K].second(Bit, Text);
        Text = "  " + Text;
      }
      else
        Text = UnknownBits[static_cast<size_t>(Bit)];
      Lines.BitLines.push_back(std::move(Text));
    }
    ALines.push_back(std::move(Lines));
  }
  return true;
}
