#include "tools/sim_service_commands.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cstdio>

namespace
{
constexpr int ParaBusAdr = 10;
constexpr int ParaTCPListen = 88;

TSimReply Reply(const std::string& Text)
{
  return {TSimReply::Answer, SimFrame(Text)};
}

std::string ParameterValue(const TSimUnit& Unit, int Nr)
{
  const TSimParameter* P = Unit.Profile().Find(Nr);
  return P ? Unit.Value(*P) : std::string();
}

std::string PinAnswer(const TSimServiceKnobs& S)
{
  return "1B34" + S.PinCounter + RS + S.PinCopy;
}

// Modem ready, GPRS module found and configured (connected: server called, LISTENING up),
// PIN accepted and booked into the home network, no action pending, no DSfG call.
std::string StatusWords(const TSimServiceKnobs& S)
{
  if (!S.StatusWords.empty())
    return S.StatusWords;
  const std::string GPRS = S.GPRSConnected ? "4043" : "0003";
  return std::string("0002") + US + GPRS + US + "000B" + US + "0000" + US + "0000";
}

// One record per bus address A.._: active participants, the unit's own address, the rest.
std::string Statistics(const TSimUnit& Unit, const TSimServiceKnobs& S)
{
  const std::string Own = ParameterValue(Unit, ParaBusAdr);
  std::string T;
  for (char Adr = 'A'; Adr <= '_'; ++Adr)
  {
    const bool Active = Unit.Profile().Participants.find(Adr) != std::string::npos;
    const bool Self = Own.size() == 1 && Own[0] == Adr;
    const int N = Adr - 'A';
    T += std::string(1, Adr) + (Self ? "*" : Active ? std::string(1, Adr) : ".");
    for (const std::string& Field :
         {std::to_string(Active ? 3 + N % 4 : N % 2), std::to_string(Active ? 2 + N % 4 : N % 2),
          std::to_string(N % 3), std::string(N % 7 == 5 ? "1" : "0"), std::to_string(N % 7 == 5 ? 12 : N % 2),
          std::to_string(N % 7 == 5 ? 45 : 0), std::to_string(N % 5)})
      T += US + Field;
    T += RS;
  }
  return T + S.StatisticsCleared;
}

std::optional<TSimReply> GPRSSwitch(TSimUnit& Unit, bool Up, TSimServiceKnobs& S)
{
  // With TCP-Listen on, the module listens and does not dial out.
  int Listen = -1;
  if (!ParseDecimalInteger(ParameterValue(Unit, ParaTCPListen), Listen) || Listen != 0)
    return Reply("?");
  if (S.GPRSConnected == Up)
    return Reply(Up ? "1B36c" : "1B36d");
  S.GPRSConnected = Up;
  return Reply(Up ? "1B36G" : "1B36g");
}
} // namespace

TSimServiceKnobs::TSimServiceKnobs()
{
  // Fatal errors #1 and #3 (a gap), pending errors A, b and the undescribed Z, DSfG bits 1, 4
  // and the undescribed 32768.
  ErrorList = std::string("#10815#30042AbZ") + US + "32773";
  // Forty connections over the last days, newest last.
  for (int I = 0; I < 40; ++I)
  {
    char Record[160];
    std::snprintf(Record, sizeof(Record), "%02d.11.2026 %02d:%02d:%02d%c00:%02d:%02d%c%s%cNr:%d", 1 + I * 3 / 4,
                  (I * 7) % 24, (I * 13) % 60, (I * 29) % 60, RS, I % 5, (I * 17) % 60, RS,
                  I % 6 == 4 ? "Anruf|abgebrochen" : "Anruf|erfolgreich", RS, 1001 + I);
    if (!Logbook.empty())
      Logbook += US;
    Logbook += Record;
  }
}

std::optional<TSimReply> SimServiceCommand(TSimUnit& Unit, const std::string& Cmd, TSimKnobs& Knobs)
{
  TSimServiceKnobs& S = Knobs.Service;
  if (Cmd == "P" || Cmd == "W" || Cmd == "1B211")
    return Reply(Cmd);
  if (Cmd == "G")
    return Reply(S.Leitstation ? "G" : "g");
  if (Cmd[0] == 'I')
  {
    if (Cmd == "I1")
      S.Inbetriebnahme = static_cast<uint32_t>(Unit.UnixTime());
    else if (Cmd != "I0")
      return Reply("?");
    return Reply('I' + UpperHex(S.Inbetriebnahme, 8));
  }
  if (Cmd == "1B34")
    return Reply(PinAnswer(S));
  if (Cmd == "1B34C")
  {
    S.PinCounter = '0';
    return Reply(PinAnswer(S));
  }
  if (Cmd == "_T")
  {
    const size_t Records = S.Logbook.empty() ? 0 : 1 + std::count(S.Logbook.begin(), S.Logbook.end(), US);
    return Reply("_T_" + std::to_string(Records) + "_" + S.Logbook);
  }
  if (Cmd == "TA")
    return Reply('T' + Statistics(Unit, S));
  if (Cmd == "F")
  {
    // Reading the list acknowledges it.
    const std::string List = S.ErrorList.empty() ? std::string(1, US) + "0" : S.ErrorList;
    S.ErrorList.clear();
    return Reply("F" + List);
  }
  if (Cmd == "1B36G" || Cmd == "1B36g")
    return GPRSSwitch(Unit, Cmd == "1B36G", S);
  if (Cmd == "1B36")
    return Reply("1B36" + StatusWords(S));
  return std::nullopt;
}
