// The decoders of the service functions' answers and the texts of the status words: any
// answer gives rows and lines made of its own parts, never a read beyond it; every bit of
// every status word has a text.

#include "device/service_answers.h"
#include "device/status_texts.h"
#include "fuzz/fuzz_target.h"

namespace {
void CheckRows(const std::vector<TServiceRow>& ARows, const std::string& AAnswer, const char* AWhat)
{
  for (const TServiceRow& Row : ARows)
    for (const std::string_view Cell : Row)
      FuzzCheck(Cell.size() <= AAnswer.size() + 16, AWhat);
}
} // namespace

PENDRIX_FUZZ_TARGET(service_answers)
{
  TFuzzInput In(Input);
  const int Bit = int(int8_t(In.Byte()));
  const std::string Answer = In.Rest();

  CheckRows(DecodeVerbindungslogbuch(Answer), Answer, "logbook: a cell longer than the answer");
  const TTeilnehmerStatistik Stat = DecodeTeilnehmerstatistik(Answer);
  CheckRows(Stat.Rows, Answer, "statistics: a cell longer than the answer");
  FuzzCheck(Stat.Geloescht.size() <= Answer.size(), "statistics: cleared count longer than the answer");
  for (const TServiceRow& Row : Stat.Rows)
    FuzzCheck(Row.size() >= 2 && Row[0].size() <= 1, "statistics: a row without its address and state cells");

  PinCounterLine(Answer);
  FuzzCheck(!InbetriebnahmeText(Answer).empty(), "commissioning time: empty text");

  std::vector<TStatusWordLines> Lines;
  std::string Bad = "x";
  const bool Ok = DecodeVerbindungsstatus(Answer, Lines, Bad);
  FuzzCheck(!Ok || Bad.empty(), "connection status: success with a bad word");
  for (const TStatusWordLines& L : Lines) FuzzCheck(L.BitLines().size() <= 16, "connection status: more than 16 bits");

  for (auto* Get : {&GetModemStatusText, &GetGPRSStatusText, &GetGSMStatusText, &GetGPRSAktionText,
                    &GetDSfGAnrufStatusText})
  {
    std::string Text;
    Get(Bit, Text);
    FuzzCheck(!Text.empty(), "status word: a bit without text");
  }
}
