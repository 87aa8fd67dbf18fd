#include "link/comm_obj.h"

#include "foundation/control_chars.h"
#include "foundation/date_time.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/latin1_text.h"
#include "foundation/string_helpers.h"
#include "link/answer_checks.h"
#include "link/com_log_file.h"
#include "link/telegram_code.h"
#include "link/telegram_framer.h"
#include "platform/clock.h"
#include "platform/event_processing.h"

#include <algorithm>

namespace {

void SetPair(TRueckgabe& Status, int32_t Group, int32_t Code)
{
  Status.Fehlergruppe = Group;
  Status.Fehlercode = Code;
}

// Truncates the file and writes Text into it; False on any failure.
bool RewriteFile(const std::string& FileName, const std::string& Text)
{
  return AppendStringToFile(FileName, Text, true);
}

// Hands every data telegram in Buffer, front to back, to the transport's handler.
void HandOverDataTelegrams(TCommObj& Obj, std::string& Buffer)
{
  while (!Buffer.empty())
  {
    std::string Telegram;
    ExtractAnswer(Buffer, 'g', Telegram);
    Obj.HandleTelegram(Telegram, 'g');
  }
}

// Stops the timer however the exchange is left, an escaping error included.
class TTimerStopper
{
public:
  explicit TTimerStopper(TExchangeTimer& Timer) : FTimer(Timer) {}
  ~TTimerStopper() { FTimer.Stop(); }
  TTimerStopper(const TTimerStopper&) = delete;
  TTimerStopper& operator=(const TTimerStopper&) = delete;

private:
  TExchangeTimer& FTimer;
};

// Clears the time-code flag however the command is left.
class TFlagReset
{
public:
  explicit TFlagReset(bool& Flag) : FFlag(Flag) {}
  ~TFlagReset() { FFlag = false; }
  TFlagReset(const TFlagReset&) = delete;
  TFlagReset& operator=(const TFlagReset&) = delete;

private:
  bool& FFlag;
};

// Monitor lines before the first byte the quiet wait or a purge before the send drops, and
// before the first byte the input flush after an aborted exchange drops (single-byte text: "ä"
// is 0xE4).
const std::string MsgDroppingStale = "Ger\xE4t sendet noch: Empfangsdaten werden vor dem Senden verworfen";
const std::string MsgDroppingAfterAbort = "Austausch abgebrochen: Empfangsdaten werden verworfen";
// Monitor line after a whole telegram that cannot be the answer to the command that waits.
const std::string MsgForeignAnswer = "Telegramm passt nicht zum gesendeten Befehl und wurde verworfen";

bool IsSingleControl(const std::string& T)
{
  return T.size() == 1 && (T[0] == ACK || T[0] == ENQ || T[0] == CAN || T[0] == NAK);
}

} // namespace

// ---------------------------------------------------------------------------------------
// TCommObj

TCommObj::TCommObj(const std::string& SpoolDir, TComLogFile* ComLog)
  : Timer(500), ComLog(ComLog), SpoolDir(SpoolDir)
{
  Timer.OnTimer = [this] { TimerTick(); };
}

TCommObj::~TCommObj()
{
  Timer.Stop();
}

void TCommObj::TimerTick()
{
  // Saturates instead of wrapping on an endless wait.
  if (Elapsed <= INT32_MAX - Timer.Interval())
    Elapsed += Timer.Interval();
}

void TCommObj::HandleTelegram(const std::string& /*Telegram*/, char /*CmdChar*/)
{
}

int TCommObj::AnswerKind(const std::string& Answer)
{
  if (Answer.size() < 2)
    return 0;
  if (Answer[0] == STX && (Answer[1] == 'p' || Answer[1] == 'q' || Answer[1] == 'r' || Answer[1] == 'v'))
    return 1;
  return 2;
}

bool TCommObj::SetDeviceTimeOffset(const std::string& Answer)
{
  // An empty or non-hexadecimal clock field must not become an offset: the unit would
  // refuse every time code built from it.
  uint32_t V = 0;
  if (!HexStrToInt(Answer, V))
    return false;
  DeviceTimeOffset = int64_t(V) - int64_t(DateTimeToUnixSec(Clock().Now()));
  return true;
}

std::string TCommObj::GetTelegramCode()
{
  // Now plus the offset plus 5 seconds, reckoned in whole seconds so that no rounding of
  // the day fraction shifts the code by a second.
  const int64_t Seconds = int64_t(DateTimeToUnixSec(Clock().Now())) + DeviceTimeOffset + 5;
  return BuildTelegramCodeFromValue(uint32_t(std::clamp<int64_t>(Seconds, 0, int64_t(UINT32_MAX))));
}

void TCommObj::StartExchangeBounds(int32_t ATimeout)
{
  FExchangeEndMs = Clock().MonotonicMs() + std::max<int64_t>(0, ATimeout) + TransferAllowanceMs();
}

bool TCommObj::ExchangeOverBounds(const std::string& AAnswer, size_t AIncoming, TRueckgabe& Status) const
{
  if (FCancelled)
    SetPair(Status, 200, 1);
  else if (AIncoming > MaxAnswerSize - std::min(AAnswer.size(), MaxAnswerSize))
    SetPair(Status, 4, 8);
  else if (Clock().MonotonicMs() >= FExchangeEndMs)
    SetPair(Status, 4, 1);
  else
    return false;
  return true;
}

int64_t SerialTransferMs(size_t ABytes, uint32_t ABaud, uint32_t ABitsPerChar)
{
  if (ABaud == 0)
    ABaud = 1;
  const int64_t Bits = int64_t(ABytes) * int64_t(ABitsPerChar);
  return (Bits * 1000 + ABaud - 1) / ABaud;
}

void TCommObj::WaitPass(bool AWatchLine, int AMaxStepMs)
{
  const int Fd = AWatchLine ? LineWaitHandle() : -1;
  int Step = 1;
  if (Fd >= 0)
  {
    const int64_t MaxStep = std::clamp(AMaxStepMs, 1, LineStepMs);
    const int64_t ToTick = Timer.MsToNextTick();
    Step = int(ToTick < 0 ? MaxStep : std::clamp<int64_t>(ToTick, 1, MaxStep));
  }
  Clock().WaitStep(Fd, Step);
  Timer.Poll();
}

bool TCommObj::SendDfueCommand(const std::string& Command, const TCharSet& EndChars, int32_t EndCharCount,
                               int32_t Timeout, bool AnswerToMemory, TRueckgabe& Status, bool& ConnLost)
{
  auto SendCoded = [&] {
    bool R = false;
    {
      TFlagReset Reset(DfueCommand);
      DfueCommand = true;
      R = SendReceive(Command, EndChars, EndCharCount, Timeout, AnswerToMemory, Status, ConnLost, 0);
    }
    // A refusal writes its pair into the status; the result stays True, so callers test
    // both. The repeated command is judged the same way, or a second refusal would pass
    // for success.
    if (R)
      ValidDSfGDfueAnswer(true, Status.Antwort, Status.Fehlergruppe, Status.Fehlercode);
    return R;
  };

  bool R = SendCoded();
  if (Status.Fehlergruppe == 15 && Status.Fehlercode == 24)
  {
    // The unit refused the time code: read its clock and try once more.
    if (!SyncDeviceTime(Timeout, Status, ConnLost))
      R = false;
    else
      R = SendCoded();
  }
  return R;
}

bool TCommObj::SendFirmwareRecord(const std::string& Data, int32_t Timeout, TRueckgabe& Status, bool& ConnLost)
{
  int NakCount = 0;
  for (;;)
  {
    if (!SendReceive(Data, TCharSet{ENQ, ACK, NAK, CAN, 'X'}, 1, Timeout, true, Status, ConnLost, 0))
      return false;
    if (CheckFirmwareRecordAnswer(Status.Antwort, Status.Fehlergruppe, Status.Fehlercode))
      return true;
    // A rejected record (NAK) goes again, up to three times in all.
    if (Status.Antwort.size() == 1 && Status.Antwort[0] == NAK && ++NakCount < 3)
      continue;
    return false;
  }
}

bool TCommObj::SendFirmwareEnd(int32_t Timeout, TRueckgabe& Status, bool& ConnLost)
{
  if (!SendReceive(std::string("END\r"), TCharSet{'E', 'P', 'r'}, 1, Timeout, true, Status, ConnLost, 0))
    return false;
  return CheckFirmwareEndAnswer(Status.Antwort, Status.Fehlergruppe, Status.Fehlercode);
}

// ---------------------------------------------------------------------------------------
// Free helper

void ExtractAnswer(std::string& Buffer, char /*CmdChar*/, std::string& Answer)
{
  // A buffer that ends with ETX is cut at each ETX; otherwise each telegram is taken to
  // carry four more characters after its ETX.
  const size_t Extra = (!Buffer.empty() && Buffer.back() != ETX) ? 4 : 0;
  const size_t EtxPos = Buffer.find(ETX);
  const size_t P = EtxPos == std::string::npos ? Buffer.size() : EtxPos + 1;
  const size_t Take = std::min(Buffer.size(), P + Extra);
  Answer = Buffer.substr(0, Take);
  Buffer.erase(0, Take);
}

// ---------------------------------------------------------------------------------------
// TDSfGCommObj

TDSfGCommObj::TDSfGCommObj(const std::string& SpoolDir, TComLogFile* ComLog) : TCommObj(SpoolDir, ComLog)
{
}

TDSfGCommObj::~TDSfGCommObj() = default;

uint8_t TDSfGCommObj::SetProtocolMode(uint8_t Mode)
{
  ProtocolMode = Mode > 2 ? 2 : Mode;
  return ProtocolMode;
}

void TDSfGCommObj::StartSend()
{
  ETXReceived = false;
  Elapsed = 0;
  BCC = 0;
  ReceivedBCC.clear();
  ProcessPendingEvents();
  // Listening (an empty telegram) sends nothing: a transport may discard stale input
  // before it writes, which would throw away the very answer being listened for.
  if (!LastTelegram.empty())
  {
    // The unit answers from now on: the line is no longer known to be quiet.
    FLineSettled = false;
    // A failed send is neither logged nor reported here; the wait ends with (4, 1).
    if (Send(LastTelegram) && ComLog)
      ComLog->WriteData('S', LastTelegram);
  }
  if (!AnswerToMemory)
    SpoolFile = GetTempFileNameIn(SpoolDir, "~DS");
  Timer.Start();
}

void TDSfGCommObj::NoteLineBusy(const std::string& APiece)
{
  if (APiece.empty())
    return;
  FLastByteMs = Clock().MonotonicMs();
  FLineSettled = false;
}

void TDSfGCommObj::ShowDropped(const std::string& APiece, size_t& ADropped, TDropReason AReason)
{
  if (APiece.empty())
    return;
  // The monitor shows what is dropped as far as it would show an answer; none is kept.
  if (ComLog && ADropped < MaxAnswerSize)
  {
    if (ADropped == 0)
      ComLog->WriteMsg(AReason == TDropReason::AfterAbort ? MsgDroppingAfterAbort : MsgDroppingStale);
    ComLog->WriteData(ADropped == 0 ? 'E' : 'D', APiece.substr(0, MaxAnswerSize - ADropped));
  }
  ADropped += APiece.size();
  NoteLineBusy(APiece);
}

void TDSfGCommObj::LogUnshownDrop(size_t ADropped) const
{
  if (ComLog && ADropped > MaxAnswerSize)
    ComLog->WriteMsg("Weitere " + std::to_string(ADropped - MaxAnswerSize) +
                     " Bytes vom Ger\xE4t verworfen, ohne sie anzuzeigen");
}

bool TDSfGCommObj::WaitForQuietLine(int32_t ATimeout, TRueckgabe& Status, bool& ConnLost)
{
  const int64_t Gap = std::max<int64_t>(1, QuietGapMs());
  // A silent unit ends the command once its idle time-out has run; a unit that never falls
  // quiet may cost it one gap more (the wait must see a whole gap to know the line is quiet),
  // never the line's time for the largest answer when that is longer.
  const int64_t Bound = std::min<int64_t>(std::max<int32_t>(0, ATimeout) + Gap, TransferAllowanceMs());
  const int64_t Deadline = Clock().MonotonicMs() + Bound;
  size_t Dropped = 0;
  bool FirstLook = true;
  // A wait step that began a whole gap after the last byte has let the clock move on: every
  // byte the unit sent before that step began has been looked at.
  bool StepWasQuiet = false;
  AbortCode = 0;
  for (;;)
  {
    if (Cancelled())
    {
      SetPair(Status, 200, 1);
      return false;
    }
    if (!CheckConnection(Status))
    {
      ConnLost = true;
      return false;
    }
    // Bounded pieces: a unit streaming megabytes costs no more memory than one of them.
    std::string Piece;
    Receive(true, uint32_t(QuietPieceSize), Piece);
    if (AbortCode != 0)
    {
      GetAbortStatus(false, Status);
      ClearInput();
      return false;
    }
    const int64_t Now = Clock().MonotonicMs();
    if (Piece.empty())
    {
      if (FirstLook ? (FLineSettled || Now - FLastByteMs >= Gap) : StepWasQuiet)
      {
        LogUnshownDrop(Dropped);
        return true;
      }
    }
    else
      ShowDropped(Piece, Dropped);
    // At the deadline a line that has been quiet for a whole gap gets the one look that shows
    // it quiet: a unit that stopped just as the wait began is no unit that never falls quiet.
    if ((Now >= Deadline && Now - FLastByteMs < Gap) || Dropped > QuietDropLimit)
    {
      LogUnshownDrop(Dropped);
      SetPair(Status, 4, 9);
      if (ComLog)
        ComLog->WriteMsg(ErrorCodeText(4, 9));
      return false;
    }
    const int64_t StepStart = Now;
    // The step ends no later than the deadline either, so the wait gives up on time.
    const int64_t StepEnd = Now < Deadline ? std::min(FLastByteMs + Gap, Deadline) : FLastByteMs + Gap;
    WaitPass(true, int(std::clamp<int64_t>(StepEnd - Now, 1, LineStepMs)));
    StepWasQuiet = StepStart - FLastByteMs >= Gap && Clock().MonotonicMs() > StepStart;
    FirstLook = false;
  }
}

bool TDSfGCommObj::CheckBCC(TRueckgabe& Status, bool& ConnLost)
{
  if (ReceivedBCC == ByteToCheckChars(BCC))
    return true;
  if (ComLog)
    ComLog->WriteMsg("BCC falsch !");
  Status.Antwort.clear();
  if (!AnswerToMemory)
    DeleteFile(SpoolFile);
  if (!LastTelegram.empty())
    ++Transmissions;
  if (Transmissions <= MaxRetries)
  {
    // The repeat goes out on a quiet line like every telegram; a unit that does not fall
    // quiet ends the exchange with the wait's status.
    if (!WaitForQuietLine(Timeout, Status, ConnLost))
      return true;
    StartSend();
    return false;
  }
  SetPair(Status, 4, 2);
  return true;
}

bool TDSfGCommObj::SendReceive(const std::string& Command, const TCharSet& EndChars, int32_t EndCharCount,
                               int32_t Timeout, bool AnswerToMemory, TRueckgabe& Status, bool& ConnLost,
                               int32_t ByteCount)
{
  // A negative byte count means nothing; it is taken as none.
  if (ByteCount < 0)
    ByteCount = 0;
  // What the unit still sends of an earlier answer must not become this telegram's answer.
  // The wait comes before the framing, so a time code is taken when the telegram goes out.
  Status = TRueckgabe{};
  const int64_t CommandStartMs = Clock().MonotonicMs();
  if (!Command.empty() && !WaitForQuietLine(Timeout, Status, ConnLost))
    return false;
  this->Timeout = Timeout;
  this->AnswerToMemory = AnswerToMemory;
  Transmissions = 1;
  int64_t EndCount = 0;
  std::string T = Command;

  // Framing.
  if (ProtocolMode != 0 && !T.empty() && !IsSingleControl(T))
  {
    T = std::string(1, STX) + T + ETX;
    T += ByteToCheckChars(CalcBlockCheck(0, T));
  }
  else if (ProtocolMode == 0 && !T.empty() && DfueCommand)
  {
    // The time code goes after the prefix and the command letter; every letter but 's'
    // has the rest of the command set off by SOH.
    const std::string Inner = ExtractString(T, STX, ETX, 0);
    const std::string Code = GetTelegramCode();
    const size_t N = Prefix.size();
    const std::string Head = Inner.substr(0, std::min(Inner.size(), N + 1));
    const std::string Rest = Inner.size() > N + 1 ? Inner.substr(N + 1) : std::string();
    if (!Head.empty() && Head.back() == 's')
      T = std::string(1, STX) + Head + Code + Rest + ETX;
    else
      T = std::string(1, STX) + Head + Code + SOH + Rest + ETX;
  }

  if (Cancelled())
  {
    // Nothing goes out any more: the window that asked for the answer has closed.
    Status = TRueckgabe{};
    SetPair(Status, 200, 1);
    return false;
  }

  LastTelegram = T;
  TTimerStopper StopTimer(Timer);
  StartSend();
  const int64_t SentMs = Clock().MonotonicMs();
  Status = TRueckgabe{};
  StartExchangeBounds(Timeout);

  if (Timeout < 1)
  {
    // Sent, nothing to collect (the timer stops on the way out). An empty spool file that
    // no caller would ever learn the name of is not left behind.
    if (!this->AnswerToMemory)
    {
      DeleteFile(SpoolFile);
      SpoolFile.clear();
    }
    return true;
  }

  std::string Cut;
  int Kind = 0;
  bool FirstByteAck = false;
  int64_t Remaining = ByteCount;
  bool Done = false;
  bool FirstPiece = true;
  // Whether this exchange found the connection gone; the caller's flag may have been set
  // long before and must not decide how an abort of this exchange is reported.
  bool LostHere = false;
  AbortCode = 0;
  // An exchange that waits for ETX-ended telegrams hands out one telegram, from its STX to
  // its expected ETX, in memory as in the spool file: nothing of another answer may become
  // a value. The boot loader's records, byte counts and the block-check protocol keep
  // their own end rules.
  const bool Framed = ByteCount == 0 && ProtocolMode == 0 && EndCharCount >= 1 && EndChars.HoldsOnly(ETX);
  TTelegramFramer Framer(EndCharCount);
  size_t DroppedBeforeStx = 0;
  std::string Carried;
  // A caller that knows how its command's answer begins (AnswerHead) is handed no telegram
  // that begins otherwise; refusals belong to any command.
  const char Head = this->AnswerToMemory ? AnswerHead : '\0';
  auto AnswerMayBelong = [Head](const std::string& ATelegram) {
    if (Head == '\0' || ATelegram.size() < 2)
      return true;
    const auto Lower = [](char X) { return X >= 'A' && X <= 'Z' ? char(X - 'A' + 'a') : X; };
    if (Lower(ATelegram[1]) == Lower(Head))
      return true;
    // A refusal answers any command (the unit puts its mark where the letter would be).
    int32_t Group = 0, Code = 0;
    return ATelegram.size() >= 3 && !ValidDSfGDfueAnswer(true, ATelegram, Group, Code);
  };
  // Until the answer's STX has come, a framed exchange waits its time-out counted from the
  // send. The quiet wait before the send may have taken up to two gaps when a stray byte now
  // and then came (the first it read may have waited on the line for a while, the next one
  // came within the gap after it); noise alone then ends the command no later than its
  // time-out plus one gap from its start. The STX always has at least its time-out less one
  // gap after the send: after a longer wait (the rest of an earlier answer trickled in) the
  // unit's own answer still gets that. On a line that was quiet only the time-out counts.
  const int64_t Gap = std::max<int64_t>(1, QuietGapMs());
  const int64_t StxDueMs =
      std::max(CommandStartMs + std::max(0, Timeout) + Gap, SentMs + std::max<int64_t>(0, Timeout - Gap));
  auto NoAnswerInTime = [&] {
    return Elapsed >= this->Timeout || (Framed && !Framer.Begun() && Clock().MonotonicMs() >= StxDueMs);
  };

  // Once the answer is complete, Cut (the text after its end) leaves the spool file and,
  // where the end rule says so, the answer in memory.
  auto DropCut = [&](bool AFromMemory) {
    if (Cut.empty() || (this->AnswerToMemory && !AFromMemory))
      return;
    const std::string Kept = Status.Antwort.substr(0, Status.Antwort.size() - Cut.size());
    if (!this->AnswerToMemory && !RewriteFile(SpoolFile, Kept))
      SetPair(Status, 113, 2);
    if (AFromMemory)
      Status.Antwort = Kept;
  };

  while (!Done && AbortCode == 0)
  {
    // What followed a telegram that was no answer to this command is looked at once more,
    // as if it had just come (it has been logged already).
    std::string Piece;
    const bool Replay = !Carried.empty();
    if (Replay)
      Piece.swap(Carried);
    else
    {
      WaitPass();
      if (!CheckConnection(Status))
      {
        ConnLost = true;
        LostHere = true;
        break;
      }
      Receive(ByteCount != 0, uint32_t(std::min<int64_t>(Remaining, UINT32_MAX)), Piece);
      NoteLineBusy(Piece);
    }
    // The bytes of the piece that belong to the answer: all of them, or in a framed exchange
    // those from the telegram's STX up to its expected ETX (a data answer takes everything
    // after its STX: its telegrams are handed on one by one).
    size_t Begin = 0;
    size_t End = Piece.size();
    if (Framed && !Piece.empty())
    {
      Begin = Framer.StartIn(Piece);
      DroppedBeforeStx += Begin;
      const int KindAhead = Kind != 0 ? Kind : AnswerKind(Status.Antwort + Piece.substr(Begin, 2));
      End = KindAhead == 1 ? Piece.size() : Framer.EndIn(Piece, Begin);
    }
    // The size limit counts the answer's own bytes only: what comes after its end in the
    // same burst makes no whole answer too long.
    if (ExchangeOverBounds(Status.Antwort, End - Begin, Status))
      break;
    if (Piece.empty())
    {
      Timer.Poll();
      if (NoAnswerInTime())
      {
        SetPair(Status, 4, 1);
        break;
      }
      continue;
    }

    Remaining = std::max<int64_t>(0, Remaining - int64_t(Piece.size()));

    // The log (and so the monitor) shows every byte the line brought, the dropped ones too.
    const bool ExaminePiece = FirstPiece;
    if (FirstPiece)
    {
      FirstPiece = false;
      if (ComLog && !Replay)
        ComLog->WriteData('E', Piece);
    }
    else if (ComLog && !Replay)
      ComLog->WriteData('D', Piece);

    if (ProtocolMode != 0 && ExaminePiece && !LastTelegram.empty())
    {
      const char First = Piece[0];
      if (First == ENQ || First == NAK || First == CAN)
      {
        SetErrorStatus(Status, 105, First == ENQ ? 102 : First == NAK ? 104 : 103);
        break;
      }
      if (First == ACK)
      {
        FirstByteAck = true;
        Piece.erase(0, 1);
      }
    }

    if (Framed)
    {
      if (Framer.Complete())
        Cut = Piece.substr(End);
      Piece.erase(End);
      Piece.erase(0, Begin);
    }
    Status.Antwort += Piece;

    if (!this->AnswerToMemory && !AppendStringToFile(SpoolFile, Piece, false))
    {
      SetPair(Status, 113, 2);
      break;
    }

    if (Kind == 0)
    {
      Kind = AnswerKind(Status.Antwort);
      if (ProtocolMode != 0 && Kind == 2 && !FirstByteAck)
      {
        SetErrorStatus(Status, 105, 106);
        break;
      }
    }

    // The idle time restarts with every piece of the answer, except while a data answer is
    // collected. Bytes that a framed exchange drops before the answer's STX are no answer and
    // restart nothing: a unit that sends only noise must begin its answer within the time-out
    // counted from the send, or the command fails as against a silent unit.
    const bool AnswerBegun = !Framed || Framer.Begun();
    if (Kind != 1 && AnswerBegun)
      Elapsed = 0;
    if (!AnswerBegun && NoAnswerInTime())
    {
      SetPair(Status, 4, 1);
      break;
    }

    if (ByteCount != 0)
    {
      // The byte count wins over every other end condition.
      Done = Remaining == 0;
      continue;
    }

    if (Kind == 1)
    {
      // A data answer: hand over its telegrams once an ETX came, then start afresh. It
      // never completes by itself; the wait ends by the time-out or an abort.
      if (Piece.find(ETX) != std::string::npos)
        ETXReceived = true;
      if (ETXReceived)
      {
        HandOverDataTelegrams(*this, Status.Antwort);
        // ResetReceive (the hand-over has emptied the answer)
        if (!this->AnswerToMemory && !CreateEmptyFile(SpoolFile))
        {
          SetPair(Status, 113, 2);
          break;
        }
        ETXReceived = false;
        Kind = 0;
        EndCount = 0;
        Framer.Restart();
        FirstPiece = true;
      }
      continue;
    }

    if (ProtocolMode != 0 && EndCharCount == 1)
    {
      if (!ETXReceived)
      {
        BCC = CalcBlockCheck(BCC, Piece);
        const size_t EtxPos = Piece.find(ETX);
        if (EtxPos != std::string::npos)
        {
          ETXReceived = true;
          ReceivedBCC = Piece.substr(EtxPos + 1, 2);
        }
      }
      else if (ReceivedBCC.size() < 2)
        ReceivedBCC += Piece.substr(0, 2 - ReceivedBCC.size());
      if (ETXReceived && ReceivedBCC.size() == 2)
      {
        FirstPiece = true;
        Done = CheckBCC(Status, ConnLost);
        if (Done)
        {
          // The answer ends with its block check; what follows is no part of it.
          const size_t EtxPos = Status.Antwort.find(ETX);
          Cut = EtxPos == std::string::npos ? std::string() : Status.Antwort.substr(EtxPos + 1);
          Cut.erase(0, std::min<size_t>(2, Cut.size()));
          DropCut(true);
        }
      }
      continue;
    }

    if (Framed)
    {
      // The telegram ends at its expected ETX; Cut holds what came after it.
      Done = Framer.Complete();
      if (Done && !AnswerMayBelong(Status.Antwort))
      {
        // Another command's answer, come after that command's time-out: it belongs to no
        // answer here, like bytes before the STX, and restarts no time. The wait goes on
        // for this command's own answer with what came after it.
        if (ComLog)
          ComLog->WriteMsg(MsgForeignAnswer);
        Status.Antwort.clear();
        Kind = 0;
        Framer.Restart();
        Elapsed = int32_t(std::min<int64_t>(INT32_MAX, (Clock().MonotonicMs() - SentMs) / Timer.Interval() *
                                                           Timer.Interval()));
        Carried.swap(Cut);
        Cut.clear();
        Done = false;
      }
      continue;
    }

    for (char C : Piece)
      if (EndChars.Contains(C))
        ++EndCount;
    Done = EndCount >= EndCharCount;
    if (Done && EndCharCount >= 1)
    {
      // Whatever came after the last expected ETX is not part of this answer's spool file;
      // in memory these end rules keep it.
      Cut = ExtractString(Status.Antwort, ETX, NUL, EndCharCount - 1);
      DropCut(false);
    }
  }

  if (DroppedBeforeStx > 0 && ComLog)
    ComLog->WriteMsg(std::to_string(DroppedBeforeStx) +
                     Latin1(" Zeichen vor STX gehören zu keiner Antwort und wurden verworfen"));

  Timer.Stop();
  ProcessPendingEvents();
  if (!this->AnswerToMemory)
    Status.Antwort = SpoolFile;

  if (AbortCode != 0)
  {
    GetAbortStatus(LostHere, Status);
    ClearInput();
  }
  else if (AnswerKind(Cut) == 1)
    HandOverDataTelegrams(*this, Cut);

  if (Status.Fehlergruppe != 0 && !this->AnswerToMemory)
    DeleteFile(SpoolFile);

  // A whole telegram up to its ETX with nothing after it: the unit has finished, and the next
  // telegram may go out at once. So has a boot loader that acknowledged a record with its one
  // character and nothing else (a transfer of thousands of records must not wait a gap after
  // each). Anything else may still be on its way: bytes after the ETX, an answer ended by a
  // byte count or by an end character among other bytes, a data answer, a failure.
  // The protocol carries no sequence number, so two hostile forms stay possible here: a unit
  // that sends an unasked telegram right after a whole answer, which the next command takes
  // as its own, and an answer that comes after its own time-out while the next command waits.
  // Where the caller names the letter its answer begins with (AnswerHead), a late answer that
  // begins with another one is dropped; one that begins with the same letter (a late "1B34"
  // answer confirms "1B34C"), or that meets a command whose caller names none (the device
  // read's), is still taken. A late answer that comes after the next command's own time-out
  // as well is dropped by the quiet wait before the command after it, the waiting command
  // fails as against a silent unit, and its own answer, when it follows, goes the same way.
  const bool OneCharacterAnswer = ByteCount == 0 && ProtocolMode == 0 && this->AnswerToMemory &&
                                  Status.Antwort.size() == 1 && EndChars.Contains(Status.Antwort[0]);
  FLineSettled = (OneCharacterAnswer || (Framed && Framer.Complete())) && Status.Fehlergruppe == 0 && Cut.empty();
  return Status.Fehlergruppe == 0;
}

bool TDSfGCommObj::SyncDeviceTime(int32_t Timeout, TRueckgabe& Status, bool& ConnLost)
{
  Status = TRueckgabe{};
  const std::string Telegram = std::string(1, STX) + Prefix + "1B00" + ETX;
  if (!SendReceive(Telegram, TCharSet{ETX}, 1, Timeout, true, Status, ConnLost, 0))
    return false;
  if (!ValidDSfGDfueAnswer(true, Status.Antwort, Status.Fehlergruppe, Status.Fehlercode))
    return false;
  std::string S = ExtractString(Status.Antwort, STX, ETX, 0);
  S = S.size() > 4 ? S.substr(4) : std::string();
  S = ExtractString(S, NUL, US, 0);
  if (!SetDeviceTimeOffset(S))
  {
    // The clock field is empty or not hexadecimal: the answer is unusable.
    SetPair(Status, 15, 1);
    return false;
  }
  return true;
}
