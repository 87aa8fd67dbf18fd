#include "link/modem_comm_obj.h"

#include "foundation/modem_ini.h"
#include "foundation/string_helpers.h"
#include "link/com_log_file.h"
#include "platform/clock.h"
#include "platform/event_processing.h"

#include <algorithm>
#include <cctype>

namespace {

const char CR = '\r';

bool Contains(const std::string& S, const char* Word)
{
  return S.find(Word) != std::string::npos;
}

// A pause that does not serve the window (the modem needs the time, and nothing may start
// another exchange meanwhile); counted on the program clock so tests can run it fast.
void BlockingPause(int64_t Ms)
{
  const int64_t End = Clock().MonotonicMs() + Ms;
  while (Clock().MonotonicMs() < End)
    Clock().Sleep(1);
}

struct TResultWord
{
  const char* Word;
  int32_t Code;
};

// Tested in this order; the first word found decides.
constexpr TResultWord ResultWords[] = {{"BUSY", 7},         {"NODIALTONE", 5}, {"NOANSWER", 9}, {"NOCARRIER", 4},
                                       {"DELAYED", 8},      {"DIALLOCKED", 6}, {"BLACKLISTED", 15},
                                       {"ABORT", 10},       {"ERROR", 2},      {"RING", 3},     {"OK", 11}};

} // namespace

TDSfGModemCommObj::TDSfGModemCommObj(const std::string& SpoolDir, TComLogFile* ComLog)
  : TDSfGSerialCustomCommObj(SpoolDir, ComLog)
{
  Serial->SetHandshakeRtsCts(true);
  Connected = false;
  Prefix = "YW";
}

void TDSfGModemCommObj::SetConnected(bool Value)
{
  Connected = Value;
}

bool TDSfGModemCommObj::CheckConnection(TRueckgabe& Status)
{
  if (!Connected || Serial->DCDState())
    return true;
  // The carrier is gone. Bytes that came before it are still the answer: they are read
  // first, and the loss shows once nothing is left.
  // Line errors seen here go with those bytes (the receive that follows reports them);
  // once nothing is left the loss is what counts, and they are not kept for a later
  // exchange on this object (the hang-up listens on it).
  uint32_t Errors = 0, InCount = 0, OutCount = 0;
  if (Serial->ClearCommError(Errors, InCount, OutCount) && InCount > 0)
  {
    FHeldErrors |= Errors;
    return true;
  }
  SetErrorStatus(Status, 9, 13);
  return false;
}

void TDSfGModemCommObj::GetAbortStatus(bool ConnLost, TRueckgabe& Status)
{
  if (Connected && ConnLost)
    return;
  TDSfGSerialCustomCommObj::GetAbortStatus(ConnLost, Status);
}

bool TDSfGModemCommObj::SendModemCommand(const std::string& Command, int32_t ATimeout, TRueckgabe& Status,
                                         bool WaitForOK)
{
  Timeout = ATimeout;
  AnswerToMemory = true;
  if (CtsMissing(Status))
    return false; // the line-gone flag is not the modem command's to set
  if (Cancelled())
  {
    Status = TRueckgabe{};
    SetErrorStatus(Status, 200, 1);
    return false;
  }
  Status = TRueckgabe{};
  // The modem's late words (an echo, a result after the time-out) must not become the answer
  // to this command. The line-gone flag is not the modem command's to set.
  bool NotCarrier = false;
  if (!Command.empty() && !WaitForQuietLine(ATimeout, Status, NotCarrier))
    return false;
  LastTelegram = Command;
  StartSend();
  Status = TRueckgabe{};
  StartExchangeBounds(Timeout);
  // The modem's answer cannot be told from bytes that belong to no answer, and a line that
  // never falls silent for IdleGap would never complete it: the listen ends at its time-out
  // from the send however the bytes come, with the gap on top that shows an answer whole
  // whose last byte came just before the time-out.
  const int64_t ListenEndMs = Clock().MonotonicMs() + std::max<int32_t>(0, Timeout) + int64_t(IdleGap);
  bool Done = false;
  bool HaveData = false;
  int64_t LastData = 0;
  AbortCode = 0;
  bool FirstPiece = true;
  while (!Done && AbortCode == 0)
  {
    WaitPass(true, int(std::clamp<int64_t>(ListenEndMs - Clock().MonotonicMs(), 1, LineStepMs)));
    std::string Piece;
    Receive(false, 0, Piece);
    NoteLineBusy(Piece);
    if (ExchangeOverBounds(Status.Antwort, Piece.size(), Status))
      break;
    const int64_t Now = Clock().MonotonicMs();
    if (!Piece.empty())
    {
      HaveData = true;
      LastData = Now;
      Elapsed = 0;
      if (ComLog)
        ComLog->WriteData(FirstPiece ? 'E' : 'D', Piece);
      FirstPiece = false;
      Status.Antwort += Piece;
    }
    else if (HaveData)
    {
      if (WaitForOK && !Contains(Status.Antwort, "OK") && !Contains(Status.Antwort, "ERROR"))
        LastData = Now;
      Done = Now - LastData > int64_t(IdleGap);
    }
    // A pass without bytes after the idle time-out ends the listen, even when it just saw the
    // answer whole; the end of the listen ends it unless the answer is whole. Either keeps
    // what came in the answer.
    if ((Piece.empty() && Elapsed >= Timeout) || (!Done && Now >= ListenEndMs))
    {
      Status.Fehlergruppe = 4;
      Status.Fehlercode = 1;
      break;
    }
  }
  Timer.Stop();
  ProcessPendingEvents();
  if (AbortCode != 0)
  {
    TDSfGSerialCustomCommObj::GetAbortStatus(false, Status); // (3, AbortCode)
    ClearInput();
  }
  return Status.Fehlergruppe == 0;
}

int64_t TDSfGModemCommObj::QuietGapMs() const
{
  return std::max<int64_t>(IdleGap, TDSfGSerialCustomCommObj::QuietGapMs());
}

uint32_t TDSfGModemCommObj::LineRate() const
{
  return std::min<uint32_t>(TDSfGSerialCustomCommObj::LineRate(), 9600);
}

bool CheckModemAnswer(const std::string& Answer, int32_t& Group, int32_t& Code)
{
  Group = 0;
  Code = 0;
  std::string S = RemoveChar(Answer, ' ');
  std::transform(S.begin(), S.end(), S.begin(), [](unsigned char C) { return char(std::toupper(C)); });
  if (Contains(S, "CONNECT"))
    return true;
  Group = 9;
  Code = 12;
  for (const TResultWord& W : ResultWords)
    if (Contains(S, W.Word))
    {
      Code = W.Code;
      break;
    }
  return false;
}

bool GetGSMPinStatus(TDSfGModemCommObj& Modem, int32_t Timeout, int32_t& PinStatus, int32_t& Group, int32_t& Code)
{
  TRueckgabe St;
  if (!Modem.SendModemCommand(std::string("at+cpin?") + CR, Timeout, St, false))
  {
    PinStatus = -1;
    Group = St.Fehlergruppe;
    Code = St.Fehlercode;
    return false;
  }
  if (!Contains(St.Antwort, "OK") && Contains(St.Antwort, "ERROR"))
  {
    PinStatus = -1;
    Group = 9;
    Code = 51;
    return false;
  }
  Group = 0;
  Code = 0;
  if (Contains(St.Antwort, "READY"))
    PinStatus = 0;
  else if (Contains(St.Antwort, "SIM PIN"))
    PinStatus = 1;
  else if (Contains(St.Antwort, "SIM PUK"))
    PinStatus = 2;
  else
    PinStatus = 3;
  return true;
}

bool SetGSMPin(TDSfGModemCommObj& Modem, int32_t Timeout, const std::string& PIN, bool& Accepted, int32_t& Group,
               int32_t& Code)
{
  TRueckgabe St;
  if (Modem.SendModemCommand("at+cpin=" + PIN + CR, Timeout, St, true))
  {
    Group = 0;
    Code = 0;
    Accepted = Contains(St.Antwort, "OK");
    return true;
  }
  Accepted = false;
  Group = St.Fehlergruppe;
  Code = St.Fehlercode;
  return false;
}

void ResetModemDTR(TSerial& Serial)
{
  Serial.ClearRTS();
  Serial.ClearDTR();
  BlockingPause(1000);
  Serial.SetDTR();
  Serial.SetRTS();
}

bool InitModem(TDSfGModemCommObj& Modem, const std::string& FirstCommand, const std::string& InitString, bool IsGSM,
               const std::string& PIN, int32_t CmdTimeout, int32_t PinTimeout, int32_t& Group, int32_t& Code)
{
  Group = 0;
  Code = 0;
  Modem.SetConnected(false);
  bool Ready = false;
  for (int Cycle = 0; Cycle < 3 && !Ready; ++Cycle)
  {
    TRueckgabe St;
    if (!FirstCommand.empty())
    {
      if (!Modem.SendModemCommand(FirstCommand + CR, CmdTimeout, St, false) || !Contains(St.Antwort, "OK"))
      {
        ResetModemDTR(*Modem.Serial);
        continue;
      }
    }
    for (int Try = 0; Try < 20; ++Try)
    {
      if (InitString.empty())
      {
        Ready = true;
        break;
      }
      if (Modem.SendModemCommand(InitString + CR, CmdTimeout, St, false) && Contains(St.Antwort, "OK"))
      {
        Ready = true;
        break;
      }
      if (!IsGSM)
      {
        ResetModemDTR(*Modem.Serial);
        break;
      }
      BlockingPause(1000); // a GSM modem may still be booking into the network
    }
  }
  if (!Ready)
  {
    Group = 5;
    Code = 3;
    return false;
  }
  if (!IsGSM)
    return true;
  int32_t PinStatus = -1;
  if (!GetGSMPinStatus(Modem, PinTimeout, PinStatus, Group, Code))
    return false;
  switch (PinStatus)
  {
  case 0:
    return true;
  case 1:
  {
    bool Accepted = false;
    if (!SetGSMPin(Modem, PinTimeout, PIN, Accepted, Group, Code))
      return false;
    if (!Accepted)
    {
      Group = 9;
      Code = 53;
      return false;
    }
    BlockingPause(3000); // the modem registers with the network
    return true;
  }
  case 2:
    Group = 9;
    Code = 54;
    return false;
  default:
    Group = 9;
    Code = 58;
    return false;
  }
}

bool InitModemByType(TDSfGModemCommObj& Modem, const std::string& ModemType, const std::string& Folder,
                     int32_t CmdTimeout, int32_t PinTimeout, const std::string& PIN, int32_t& Group, int32_t& Code)
{
  bool IsGSM = false;
  std::string Value;
  {
    TModemIni Ini(Folder);
    IsGSM = Ini.GetGSM(ModemType);
    Value = Ini.GetDSfGInit(ModemType);
  }
  if (Value.empty())
  {
    Group = 2;
    Code = 3;
    return false;
  }
  const std::string FirstCommand = CutString(Value, ';');
  return InitModem(Modem, FirstCommand, Value, IsGSM, PIN, CmdTimeout, PinTimeout, Group, Code);
}
