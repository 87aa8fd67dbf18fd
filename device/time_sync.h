#pragma once
// The time tab's synchronisation as far as it talks to the unit: date and time written from
// one reading of a clock, the start of the unit's own synchronisation (IP time server or
// time-server call) and the polls until the unit reports it done.
//
// Every step looks at the line after each exchange. A lost line is reported once - the
// senders report it themselves; the time write, which does not, is reported here - and the
// step ends there with LineLost set; the caller then sends nothing more.

#include "foundation/date_time.h"

#include <string>

class TDeviceAccess;
class IWindowOps;

struct TTimeSyncOutcome
{
  bool Ok = false;       // the unit took the time, or reported the synchronisation done
  bool LineLost = false; // the line went; it has been reported
};

// Polls after a synchronisation start, each after a pause of TimeSyncPollPauseMs.
constexpr int TimeSyncPolls = 31;
constexpr uint32_t TimeSyncPollPauseMs = 1000;

// ADateTime as "yymmdd" to `Datum` (WriteParameter; its result is Ok), then as "hhnnss" to
// `Zeit` (WriteTimeParameter; a failure clears Ok), 500 ms after each.
TTimeSyncOutcome WriteDeviceDateTime(TDeviceAccess& ADevice, IWindowOps& AWindow, TDateTime ADateTime);

// The older generation: the PC's time to `Zeit`, one read of `NrZeitsynch`, "1B10", then
// (unless ADeferred) up to 31 reads of `NrZeitsynch` until its value begins with anything
// but "0", and a last pause of 1000 ms. ADeferred: the unit calls only after this modem
// connection ends, nothing is polled, and Ok is set. The answer to "1B10" counts only when
// it is a refusal: then Ok stays False and nothing is polled; the same when "1B10" could not
// go out because the unit did not fall quiet.
TTimeSyncOutcome StartTimeSyncOldGeneration(TDeviceAccess& ADevice, IWindowOps& AWindow, bool ADeferred);

// The newer generation: "1B36T"; unless it is refused or ADeferred, a pause of 2000 ms and up
// to 31 "1B39" until one reports the call successful. ADeferred: Ok is the confirmation of
// "1B36T".
TTimeSyncOutcome StartTimeSyncNewGeneration(TDeviceAccess& ADevice, bool ADeferred);

// The answer to "1B39" (between STX and ETX): from its 6th character, records at US; the
// first that begins with "LastTIMEcall" or "LastSNTPcall" decides, by "Successful" in its
// second field. An answer too short to hold a record is no success.
bool TimeSyncAnswerSuccessful(const std::string& AAnswer);
// A value of `NrZeitsynch` that shows the synchronisation done: a first character other than
// "0". An empty value is not done.
bool NrZeitsynchDone(const std::string& AValue);
// The value of `GPRS-TCP-Listen` the IP way writes: the saved one when it is an integer
// above 0 ("+00005"), else "+00001".
std::string TcpListenValueForIpWay(const std::string& ASaved);
