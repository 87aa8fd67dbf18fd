#include "device/time_sync.h"

#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/delay.h"
#include "foundation/string_helpers.h"
#include "platform/clock.h"
#include "platform/ini_file.h"

namespace {

constexpr uint32_t WritePauseMs = 500;
constexpr uint32_t NewGenerationStartPauseMs = 2000;
constexpr uint32_t OldGenerationEndPauseMs = 1000;

// The time write does not report a lost line (its sender never looks); report it here, once,
// as the other senders do.
bool TimeWriteLostLine(TDeviceAccess& ADevice, IWindowOps& AWindow)
{
  if (!ADevice.FLineGone)
    return false;
  AWindow.SetHourglass(false);
  AWindow.ReportConnectionLost();
  return true;
}

// An answer body that holds the unit's refusal ("?", "#", "!" or "=") in place of the echo.
bool IsRefusal(const std::string& ABody)
{
  return !ABody.empty() && RefusalCode(ABody[0]) != 0;
}

bool WriteTime(TDeviceAccess& ADevice, TDateTime ADateTime)
{
  std::string Value = FormatDateTime("hhnnss", ADateTime);
  return ADevice.WriteTimeParameter(ADevice.FParamNr.Zeit, Value);
}

} // namespace

TTimeSyncOutcome WriteDeviceDateTime(TDeviceAccess& ADevice, IWindowOps& AWindow, TDateTime ADateTime)
{
  TTimeSyncOutcome Out;
  std::string Date = FormatDateTime("yymmdd", ADateTime);
  int ErrCode = 0;
  Out.Ok = ADevice.WriteParameter(ADevice.FParamNr.Datum, Date, ErrCode);
  if ((Out.LineLost = ADevice.FLineGone))
    return Out;
  Delay(WritePauseMs);
  if (!WriteTime(ADevice, ADateTime))
    Out.Ok = false;
  if ((Out.LineLost = TimeWriteLostLine(ADevice, AWindow)))
    return Out;
  Delay(WritePauseMs);
  return Out;
}

TTimeSyncOutcome StartTimeSyncOldGeneration(TDeviceAccess& ADevice, IWindowOps& AWindow, bool ADeferred)
{
  TTimeSyncOutcome Out;
  WriteTime(ADevice, Clock().Now()); // its result decides nothing
  if ((Out.LineLost = TimeWriteLostLine(ADevice, AWindow)))
    return Out;
  std::string Value;
  ADevice.ReadSingleParameter(ADevice.FParamNr.NrZeitsynch, Value);
  if ((Out.LineLost = ADevice.FLineGone))
    return Out;
  // Whether the unit confirms the start decides nothing; only a refusal does: a unit that
  // said no has started nothing, so nothing is polled and no call is announced. Nor has a unit
  // that never got the start because it did not fall quiet before it.
  std::string Answer;
  ADevice.SendCommand("1B10", Answer);
  if ((Out.LineLost = ADevice.FLineGone) || IsRefusal(Answer) || ADevice.FUnitKeptSending)
    return Out;
  if (ADeferred) {
    Out.Ok = true;
    return Out;
  }
  const TDeviceAccess::TCommandLoop Polls(ADevice);
  for (int Poll = 0; Poll < TimeSyncPolls && !Out.Ok; ++Poll) {
    Delay(TimeSyncPollPauseMs);
    Value.clear();
    const bool Read = ADevice.ReadSingleParameter(ADevice.FParamNr.NrZeitsynch, Value);
    if ((Out.LineLost = ADevice.FLineGone))
      return Out;
    Out.Ok = Read && NrZeitsynchDone(Value);
  }
  Delay(OldGenerationEndPauseMs);
  return Out;
}

TTimeSyncOutcome StartTimeSyncNewGeneration(TDeviceAccess& ADevice, bool ADeferred)
{
  // Every sender here reports a lost line itself.
  TTimeSyncOutcome Out;
  std::string Answer;
  Out.Ok = ADevice.SendCommand("1B36T", Answer);
  if ((Out.LineLost = ADevice.FLineGone) || !Out.Ok || ADeferred)
    return Out;
  Delay(NewGenerationStartPauseMs);
  Out.Ok = false;
  const TDeviceAccess::TCommandLoop Polls(ADevice);
  for (int Poll = 0; Poll < TimeSyncPolls && !Out.Ok; ++Poll) {
    Delay(TimeSyncPollPauseMs);
    const bool Answered = ADevice.SendCommand("1B39", Answer);
    if ((Out.LineLost = ADevice.FLineGone))
      return Out;
    Out.Ok = Answered && TimeSyncAnswerSuccessful(Answer);
  }
  return Out;
}

bool TimeSyncAnswerSuccessful(const std::string& AAnswer)
{
  // "1B39" and one separator come before the first record.
  if (AAnswer.size() < 6)
    return false;
  for (TFieldCursor Rest(AAnswer, 5); !Rest.AtEnd();) {
    const std::string Record = Rest.Cut(US);
    if (Record.rfind("LastTIMEcall", 0) == 0 || Record.rfind("LastSNTPcall", 0) == 0)
      return ExtractString(Record, RS, RS, 0).find("Successful") != std::string::npos;
  }
  return false;
}

bool NrZeitsynchDone(const std::string& AValue) { return !AValue.empty() && AValue[0] != '0'; }

std::string TcpListenValueForIpWay(const std::string& ASaved)
{
  int Value = 0;
  return ParseDecimalInteger(TrimBlanksAndControls(ASaved), Value) && Value > 0 ? ASaved : std::string("+00001");
}
