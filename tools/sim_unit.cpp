/*
 * Turns one telegram into one reply for the simulated unit. Handle first gives the fault knobs and
 * the DSfG bus a chance, then strips the "YW" prefix and applies the silence and refusal knobs,
 * the older generation's filter and the login check. After that it asks the service, time, GPRS
 * and firmware handlers in that order before its own command switch. Parameters live in the
 * profile; the date and time parameters follow the unit's clock, which is the wall clock plus an
 * offset that writes to those parameters shift.
 */
#include "tools/sim_unit.h"

#include "tools/sim_dsfg_bus.h"
#include "tools/sim_faults.h"

#include "tools/sim_gprs_commands.h"
#include "tools/sim_time_commands.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "link/telegram_code.h"
#include "tools/sim_service_commands.h"

#include <chrono>
#include <ctime>

namespace
{
constexpr int ParaZeit = 1;  // hhnnss
constexpr int ParaDatum = 2; // yymmdd
constexpr int ParaKennung = 3;
constexpr int ParaDevTyp = 61;
// A write whose value is longer than this is refused with '!'.
constexpr size_t MaxValueLength = 40;
constexpr size_t MaxMaskLength = 40;

// Callers check that the characters are digits first; SetClockPart checks all six.
int TwoDigits(const std::string& S, size_t At)
{
  return (S[At] - '0') * 10 + (S[At + 1] - '0');
}

// Builds the zero-padded fixed-width fields: the two-digit clock parts and the three- or
// four-digit parameter numbers.
std::string Pad(int V, int Width)
{
  return PadLeft(std::to_string(V), '0', static_cast<uint8_t>(Width));
}

TSimReply AnswerWith(const std::string& Text)
{
  return {TSimReply::Answer, SimFrame(Text)};
}

TSimReply Refused(char C = '?')
{
  return AnswerWith(std::string(1, C));
}

// True when Cmd begins with the knob's filter; counts the knob down when it is limited.
bool KnobHits(std::string& Filter, int& Count, const std::string& Cmd)
{
  if (Filter.empty())
    return false;
  if (Filter != "*" && Cmd.compare(0, Filter.size(), Filter) != 0)
    return false;
  if (Count > 0 && --Count == 0)
    Filter.clear();
  return true;
}

struct TCivil
{
  int Year, Month, Day, Hour, Minute, Second;
};

// The seconds are read as local time because LocalUnixNow adds the zone offset; floor keeps times
// before 1970 on the earlier day.
TCivil ToCivil(int64_t Unix)
{
  using namespace std::chrono;
  const sys_seconds T{seconds{Unix}};
  const auto Days = floor<days>(T);
  const year_month_day Ymd{Days};
  const hh_mm_ss Hms{T - Days};
  return {static_cast<int>(Ymd.year()), static_cast<int>(static_cast<unsigned>(Ymd.month())),
          static_cast<int>(static_cast<unsigned>(Ymd.day())), static_cast<int>(Hms.hours().count()),
          static_cast<int>(Hms.minutes().count()), static_cast<int>(Hms.seconds().count())};
}

// Local wall-clock time as Unix seconds (the seconds since 1970 of the local date and time).
int64_t LocalUnixNow()
{
  const std::time_t Now = std::time(nullptr);
  std::tm Local{};
  localtime_r(&Now, &Local);
  // tm_gmtoff is positive east of UTC, so at UTC+1 this adds 3600 and ToCivil shows the local
  // hour.
  return static_cast<int64_t>(Now) + Local.tm_gmtoff;
}

bool FromCivil(const TCivil& C, int64_t& Unix)
{
  using namespace std::chrono;
  const year_month_day Ymd{year{C.Year}, month{static_cast<unsigned>(C.Month)},
                           day{static_cast<unsigned>(C.Day)}};
  // ok() rejects dates such as 30 February; the parts come from digits, so they are never
  // negative.
  if (!Ymd.ok() || C.Hour > 23 || C.Minute > 59 || C.Second > 59)
    return false;
  Unix = sys_days{Ymd}.time_since_epoch() / seconds{1} + C.Hour * 3600 + C.Minute * 60 + C.Second;
  return true;
}
} // namespace

std::string SimFrame(const std::string& Text)
{
  return std::string(1, STX) + Text + std::string(1, ETX);
}

TSimUnit::TSimUnit(TSimProfile Profile, std::string Password)
    : FProfile(std::move(Profile)), FPassword(std::move(Password))
{
  // Only time and date follow the clock at first; every other parameter reports its stored value.
  for (auto& P : FProfile.Parameters)
    P.FollowsClock = P.Nr == ParaZeit || P.Nr == ParaDatum;
  // The firmware is built for the unit's own device type ("04" is type 4).
  if (const TSimParameter* Type = FProfile.Find(ParaDevTyp);
      Type && IsDecimalDigits(Type->Value) && Type->Value.size() <= 5)
  {
    const size_t First = Type->Value.find_first_not_of('0');
    FFirmware.DeviceType = First == std::string::npos ? "0" : Type->Value.substr(First);
  }
}

bool TSimUnit::SetValue(int Nr, const std::string& Value)
{
  TSimParameter* P = FProfile.Find(Nr);
  if (!P)
    return false;
  P->Value = Value;
  // A value set by a test stays frozen, even for date and time.
  P->FollowsClock = false;
  return true;
}

int64_t TSimUnit::UnixTime() const
{
  return (FWallClock ? FWallClock() : LocalUnixNow()) + FClockOffset;
}

std::string TSimUnit::Value(const TSimParameter& P) const
{
  if (P.FollowsClock)
  {
    const TCivil C = ToCivil(UnixTime());
    if (P.Nr == ParaZeit)
      return Pad(C.Hour, 2) + Pad(C.Minute, 2) + Pad(C.Second, 2);
    // Year % 100 gives the two-digit yy of yymmdd.
    return Pad(C.Year % 100, 2) + Pad(C.Month, 2) + Pad(C.Day, 2);
  }
  return P.Value;
}

bool TSimUnit::SetClockPart(int Nr, const std::string& Value)
{
  if (Value.size() != 6 || !IsDecimalDigits(Value))
    return false;
  // The current clock is the starting point, so writing the time keeps the date and writing the
  // date keeps the time.
  TCivil C = ToCivil(UnixTime());
  if (Nr == ParaZeit)
  {
    C.Hour = TwoDigits(Value, 0);
    C.Minute = TwoDigits(Value, 2);
    C.Second = TwoDigits(Value, 4);
  }
  else
  {
    C.Year = 2000 + TwoDigits(Value, 0);
    C.Month = TwoDigits(Value, 2);
    C.Day = TwoDigits(Value, 4);
  }
  int64_t Wanted = 0;
  if (!FromCivil(C, Wanted))
    return false;
  // The offset moves by the difference, so the clock runs on from the written value: at 12:00:00,
  // writing 120010 adds 10 seconds.
  FClockOffset += Wanted - UnixTime();
  return true;
}

std::string TSimUnit::TypeBTelegram() const
{
  std::string T = "B";
  bool First = true;
  for (const auto& P : FProfile.Parameters)
  {
    // The B telegram carries three-digit numbers only.
    if (P.Nr < 0 || P.Nr > 999)
      continue;
    if (!First)
      T += US;
    First = false;
    T += Pad(P.Nr, 3) + Value(P);
  }
  return T;
}

std::string TSimUnit::TypeABTelegram(char Type) const
{
  std::string T(1, Type);
  bool First = true;
  for (const auto& P : FProfile.Parameters)
  {
    if (!First)
      T += US;
    First = false;
    T += Pad(P.Nr, 4) + RS + P.Name + RS + P.Attribute + RS;
    if (Type == 'a')
      T += P.WriteRefusal == 0 ? "J" : "N";
    else
      T += std::to_string(P.MaxLen);
    T += RS + Value(P);
  }
  return T;
}

TSimReply TSimUnit::Write(const std::string& Args)
{
  if (Args.size() < 3 || !IsDecimalDigits(Args.substr(0, 3)))
    return Refused();
  const std::string Digits = Args.substr(0, 3);
  const std::string NewValue = Args.substr(3);
  TSimParameter* P = FProfile.Find(std::stoi(Digits));
  if (!P)
    return Refused();
  // The parameter's own refusal character wins over the checks of the value.
  if (P->WriteRefusal != 0)
    return Refused(P->WriteRefusal);
  for (char C : NewValue)
    if (static_cast<unsigned char>(C) < 0x20)
      return Refused();
  if (NewValue.size() > MaxValueLength)
    return Refused('!');
  // Read before the write, because the answer reports both the old and the new value.
  const std::string Old = Value(*P);
  if (P->Nr == ParaZeit || P->Nr == ParaDatum)
  {
    if (!SetClockPart(P->Nr, NewValue))
      return Refused();
    // A valid write makes a frozen date or time follow the clock again.
    P->FollowsClock = true;
  }
  else
    P->Value = NewValue;
  return AnswerWith("C" + Digits + US + Old + US + NewValue);
}

TSimReply TSimUnit::Nty(const std::string& Args)
{
  if (Args.empty() || Args[0] < '1' || Args[0] > '4')
    return Refused();
  const int BusNr = Args[0] - '0';
  // A bus without masks gets an empty set on its first use.
  auto& Masks = FProfile.NtyMasks[BusNr];
  // With the bus digit alone, the command reads that bus's masks; with a letter and mask after it,
  // it sets one mask.
  if (Args.size() == 1)
  {
    std::string T = 'A' + Args.substr(0, 1);
    for (const auto& [Letter, Mask] : Masks)
      T += std::string(1, US) + Letter + Mask;
    return AnswerWith(T);
  }
  const char Letter = Args[1];
  const std::string Mask = Args.substr(2);
  if (Letter < 'A' || Letter > '_' || Mask.size() > MaxMaskLength)
    return Refused();
  for (char C : Mask)
    if (static_cast<unsigned char>(C) < 0x20)
      return Refused();
  Masks[Letter] = Mask;
  return AnswerWith('A' + Args.substr(0, 1));
}

bool TSimUnit::AcceptTimeCode(const std::string& CodeText, TSimKnobs& Knobs) const
{
  uint32_t Code = 0;
  if (!DecodeTelegramCode(CodeText, Code))
    return false;
  // The program builds its code 5 seconds ahead of the clock it read.
  const int64_t Diff = static_cast<int64_t>(Code) - (UnixTime() + 5);
  if (Diff > Knobs.TimeCodeToleranceSec || Diff < -Knobs.TimeCodeToleranceSec)
    return false;
  // The one-time refusal is used up only by a code that would otherwise pass.
  if (Knobs.RefuseTimeCodeOnce)
  {
    Knobs.RefuseTimeCodeOnce = false;
    return false;
  }
  return true;
}

TSimReply TSimUnit::TimeCoded(const std::string& Cmd, TSimKnobs& Knobs)
{
  // "s", the 8 code characters, then the second command letter.
  if (Cmd.size() != 10 || !AcceptTimeCode(Cmd.substr(1, 8), Knobs))
    return Refused('=');
  const char Sub = Cmd[9];
  if (Sub == 'a' || Sub == 'b')
    return AnswerWith(TypeABTelegram(Sub));
  return Refused();
}

TSimReply TSimUnit::Handle(const std::string& Inner, TSimSession& Session, TSimKnobs& Knobs)
{
  // The fault knobs and the bus see the telegram with its prefix still on.
  if (TSimReply Fault; SimFaultHits(Knobs, Inner, Fault))
    return Fault;
  if (TSimReply Bus; SimDSfGBus(Inner, FProfile.Participants, Session, Knobs, Bus))
    return Bus;
  std::string Cmd = Inner;
  const bool Prefixed = Cmd.compare(0, 2, "YW") == 0;
  if (Prefixed)
    Cmd.erase(0, 2);
  // A default reply is Silence, so nothing is sent.
  if (KnobHits(Knobs.SilentFor, Knobs.SilentCount, Cmd))
    return {};
  // An empty RefuseFor refuses every command; RefuseCount counts down like KnobHits and then
  // switches the refusal off.
  if (Knobs.RefuseWith != 0 &&
      (Knobs.RefuseFor.empty() || Cmd.compare(0, Knobs.RefuseFor.size(), Knobs.RefuseFor) == 0))
  {
    const char C = Knobs.RefuseWith;
    if (Knobs.RefuseCount > 0 && --Knobs.RefuseCount == 0)
      Knobs.RefuseWith = 0;
    return Refused(C);
  }
  // The commands below read Cmd[0], so an empty command must stop here.
  if (Cmd.empty())
    return Refused();
  const bool Old = FProfile.Generation == TSimGeneration::KVR;
  // The older generation knows neither the clock read nor the time-coded commands; of the
  // "1B" family it answers the start of its time synchronisation and the modem reset.
  if (Old && (Cmd.compare(0, 2, "1B") == 0 || Cmd[0] == 's') && !SimOldGenerationTimeCommand(Cmd) &&
      Cmd != "1B211")
    return {};
  // The login "I" + password comes without the prefix; the service commands "I0"/"I1" with it
  // (over the direct line, where nobody logs in, without).
  const bool Login = Cmd[0] == 'I' && !Prefixed && Session.Route != TSimRoute::Serial;
  // "K" is the one command answered before a login.
  if (Session.Route != TSimRoute::Serial && Knobs.RequireLogin && !Session.LoggedIn && Cmd[0] != 'K' && !Login)
    return Refused();
  // A login is kept from the service commands, so "I" + password is never taken for "I0" or "I1".
  if (auto Service = Login ? std::nullopt : SimServiceCommand(*this, Cmd, Knobs))
    return *Service;
  if (auto Reply = SimTimeCommand(Cmd, Old, Knobs.TimeSync))
    return *Reply;

  if (TSimReply Reply; HandleSimGprsCommand(Cmd, FProfile, Reply))
    return Reply;
  if (TSimReply R; SimFirmwareCommand(*this, Cmd, Session, Knobs, R))
    return R;
  switch (Cmd[0])
  {
  case 'K':
  {
    const TSimParameter* P = FProfile.Find(ParaKennung);
    return AnswerWith("K" + (P ? P->Value : std::string()));
  }
  case 'I':
    // The password comes padded with blanks to 16 characters (a longer one whole); an
    // unpadded one is as wrong as a wrong one.
    if (Cmd.substr(1) == FPassword + std::string(FPassword.size() < 16 ? 16 - FPassword.size() : 0, ' '))
    {
      Session.LoggedIn = true;
      return AnswerWith("I");
    }
    Session.LoggedIn = false;
    if (Knobs.WrongPassword == TSimWrongPassword::DropLine)
      return {TSimReply::Drop, {}};
    return Refused();
  case '1':
    if (Cmd == "1B00")
      return AnswerWith("1B00" + UpperHex(static_cast<uint32_t>(UnixTime()), 8));
    return Refused();
  case 's':
    return TimeCoded(Cmd, Knobs);
  case 'B':
  {
    // A bare "B" returns the whole parameter store.
    if (Cmd.size() == 1)
      return AnswerWith(TypeBTelegram());
    const std::string Digits = Cmd.substr(1);
    if (Digits.size() > 4 || !IsDecimalDigits(Digits))
      return Refused();
    const TSimParameter* P = FProfile.Find(std::stoi(Digits));
    if (!P)
      return Refused();
    return AnswerWith("B" + Digits + Value(*P));
  }
  case 'C':
    return Write(Cmd.substr(1));
  case 'T':
    if (Cmd.size() == 1)
      return AnswerWith("T" + FProfile.Participants);
    return Refused();
  case 'A':
    return Nty(Cmd.substr(1));
  default:
    return Refused();
  }
}
