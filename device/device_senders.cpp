// The command senders: every device command of the program goes out through these.

#include "device/device_access.h"

#include "foundation/control_chars.h"
#include "foundation/error_catalog.h"
#include "foundation/string_helpers.h"
#include "link/answer_checks.h"
#include "link/comm_obj.h"

namespace {

constexpr int32_t SenderTimeout = 5000;

std::string Framed(const std::string& AInner) { return std::string(1, STX) + AInner + std::string(1, ETX); }

} // namespace

int RefusalCode(char C)
{
  switch (C) {
    case '?': return 21;
    case '#': return 22;
    case '!': return 23;
    case '=': return 24;
    default: return 0;
  }
}

bool TDeviceAccess::Exchange(const std::string& AInner, int32_t ATimeout, TRueckgabe& AStatus, char AAnswerHead)
{
  AStatus = TRueckgabe{};
  // No transport, no exchange: after Disconnect every sender fails instead of touching none.
  if (!FCommObj) return false;
  FCommObj->AnswerHead = AAnswerHead;
  const bool Ok = FCommObj->SendReceive(Framed(AInner), TCharSet{ETX}, 1, ATimeout, true, AStatus, FLineGone);
  FCommObj->AnswerHead = '\0';
  ReportUnitKeepsSending(AStatus);
  return Ok;
}

bool TDeviceAccess::ExchangeDfue(const std::string& AInner, int32_t ATimeout, TRueckgabe& AStatus)
{
  AStatus = TRueckgabe{};
  if (!FCommObj) return false;
  const bool Ok = FCommObj->SendDfueCommand(Framed(AInner), TCharSet{ETX}, 1, ATimeout, true, AStatus, FLineGone);
  ReportUnitKeepsSending(AStatus);
  return Ok;
}

bool TDeviceAccess::SyncDeviceTime(TRueckgabe& AStatus)
{
  AStatus = TRueckgabe{};
  if (!FCommObj) return false;
  const bool Ok = FCommObj->SyncDeviceTime(SenderTimeout, AStatus, FLineGone);
  ReportUnitKeepsSending(AStatus);
  return Ok;
}

void TDeviceAccess::ReportUnitKeepsSending(const TRueckgabe& AStatus)
{
  // The callers only tell that their function failed; that the command never went out, and
  // why, only this box says. A second press may then be safe, or may not: the technician
  // must know that the unit got nothing.
  // A loop of commands reports its failure once, as for a silent unit, not a box per command.
  FUnitKeptSending = AStatus.Fehlergruppe == 4 && AStatus.Fehlercode == 9;
  if (FUnitKeptSending && FCommandLoops == 0) ErrorBox(ErrorCodeText(4, 9));
}

bool TDeviceAccess::LineGoneReported()
{
  if (!FLineGone) return false;
  FWindow.SetHourglass(false);
  FWindow.ReportConnectionLost();
  FLineLossReported = true;
  return true;
}

bool TDeviceAccess::SendCommand(const std::string& ACmd, std::string& AAnswer)
{
  AAnswer.clear();
  TRueckgabe St;
  // The unit repeats the command's letter ("g" for a refused "G"): an answer that begins with
  // another one, and is no refusal, belongs to an earlier command that the unit answered late
  // and would fail the comparison below anyway; the wait goes on for this command's own answer.
  const bool Whole = Exchange(FPrefix + ACmd, SenderTimeout, St, ACmd.empty() ? '\0' : ACmd[0]);
  if (LineGoneReported()) return false;
  // An exchange that failed hands nothing out: what came before the time-out or the size
  // limit ended it is part of an answer, however well it begins, and must not be shown as
  // the whole one.
  if (!Whole) return false;
  AAnswer = ExtractString(St.Antwort, STX, ETX, 0);
  return AAnswer.size() >= ACmd.size() && AAnswer.compare(0, ACmd.size(), ACmd) == 0;
}

bool TDeviceAccess::SendCommandShortEcho(const std::string& ACmd)
{
  TRueckgabe St;
  const bool Whole = Exchange(FPrefix + ACmd, SenderTimeout, St);
  if (LineGoneReported()) return false;
  if (!Whole) return false;
  // The first two characters of each, as far as there are two: a one-letter command is
  // echoed by a one-letter answer only.
  return ExtractString(St.Antwort, STX, ETX, 0).substr(0, 2) == ACmd.substr(0, 2);
}

bool TDeviceAccess::WriteWithEcho(const std::string& ANr, const std::string& AValue, std::string& AEcho,
                                  int& ARefusal)
{
  AEcho.clear();
  ARefusal = 0;
  TRueckgabe St;
  if (!Exchange(FPrefix + "C" + ANr + AValue, SenderTimeout, St)) return false;
  const std::string& A = St.Antwort;
  // Answers shorter than two characters, and answers without US, confirm nothing.
  if (A.size() < 2) return false;
  ARefusal = RefusalCode(A[1]);
  if (ARefusal != 0) return false;
  // Only the answer to this write confirms it: the answer to another command says nothing
  // about the value this one wrote.
  if (!AnswerBodyBeginsWith(A, "C" + ANr)) return false;
  const size_t LastUS = A.rfind(US);
  if (LastUS == std::string::npos || LastUS + 1 >= A.size()) return false;
  AEcho = A.substr(LastUS + 1, A.size() - LastUS - 2);
  return true;
}

bool TDeviceAccess::WriteParameter(const std::string& ANr, std::string& AValue, int& AErrCode)
{
  std::string Echo;
  const bool HaveEcho = WriteWithEcho(ANr, AValue, Echo, AErrCode);
  if (LineGoneReported()) return false;
  // A refusal is never a confirmation, whatever value was written.
  if (!HaveEcho) return false;
  if (Echo == AValue) return true;
  int A = 0, B = 0;
  return ParseDecimalInteger(Echo, A) && ParseDecimalInteger(AValue, B) && A == B;
}

bool TDeviceAccess::WriteTimeParameter(const std::string& ANr, std::string& AValue)
{
  std::string Echo;
  int Refusal = 0;
  return WriteWithEcho(ANr, AValue, Echo, Refusal) && Echo.size() == 6;
}

bool TDeviceAccess::ReadSingleParameter(const std::string& ANr, std::string& AValue)
{
  TRueckgabe St;
  const bool TransportOk = Exchange(FPrefix + "B" + ANr, SenderTimeout, St);
  // Only the answer to this read gives a value: a refusal, or the answer to another command,
  // hands nothing out and is never a success. The value follows the echo of the command.
  const std::string Echo = "B" + ANr;
  const bool Taken = TransportOk && AnswerBodyBeginsWith(St.Antwort, Echo);
  if (Taken) AValue = ExtractString(St.Antwort, STX, ETX, 0).substr(Echo.size());
  if (LineGoneReported()) return false;
  return Taken;
}
