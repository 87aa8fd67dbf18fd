#include "device/service_answers.h"

#include "device/latin1_text.h"
#include "device/status_texts.h"
#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/string_helpers.h"

#include <algorithm>

namespace
{
// AText from its 1-based position APos to the end; empty when it is shorter.
std::string From(const std::string& AText, size_t APos)
{
  return APos - 1 < AText.size() ? AText.substr(APos - 1) : std::string();
}

// The parts of AText between ASep, in order (a trailing separator adds no empty part).
std::vector<std::string> Parts(std::string AText, char ASep)
{
  std::vector<std::string> Result;
  while (!AText.empty())
    Result.push_back(CutString(AText, ASep));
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
  for (const std::string& Record : Parts(ExtractString(AAnswer, '_', '\0', 2), US))
  {
    // An empty record still gives its (empty) row: the table shows what the unit listed.
    std::vector<std::string> Fields = Parts(Record, RS);
    if (Fields.size() > 4)
      Fields.resize(4);
    if (Fields.size() > 2)
      std::replace(Fields[2].begin(), Fields[2].end(), '|', ' ');
    if (Fields.size() > 3)
      Fields[3] = AfterFirst(Fields[3], ':');
    Rows.push_back(Fields);
  }
  return Rows;
}

TTeilnehmerStatistik DecodeTeilnehmerstatistik(const std::string& AAnswer)
{
  TTeilnehmerStatistik Result;
  std::string Data = From(AAnswer, 2);
  while (true)
  {
    const std::string Part = CutString(Data, RS);
    if (Data.empty())
    {
      Result.Geloescht = Part;
      break;
    }
    std::string Rest = Part;
    const std::string Field1 = CutString(Rest, US);
    // A record without bus address still gives its row; without an address there is no
    // state to name either.
    TServiceRow Row{Field1.substr(0, 1)};
    const std::string State = Field1.empty() ? std::string() : Field1.substr(1);
    Row.push_back(Field1.empty() ? std::string()
                                 : Latin1(State == Row[0] ? "Aktiv" : State == "." ? "Nicht aktiv" : "Busadr. Gerät"));
    for (int Field = 2; Field <= 8 && !Rest.empty(); ++Field)
    {
      std::string Value = CutString(Rest, US);
      if (Field == 5)
        Value = Value == "0" ? "Nein" : Value == "1" ? "Ja" : "Undefiniert";
      else if (Field == 7)
        Value += "s";
      Row.push_back(Value);
    }
    Result.Rows.push_back(Row);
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
  ALines.clear();
  ABadWord.clear();
  std::string Data = From(AAnswer, 5);
  for (size_t K = 0; !Data.empty(); ++K)
  {
    const std::string Word = CutString(Data, US);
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
        Text = "Unbekannter Status (Bit " + std::to_string(Bit) + ")";
      Lines.BitLines.push_back(Text);
    }
    ALines.push_back(Lines);
  }
  return true;
}
