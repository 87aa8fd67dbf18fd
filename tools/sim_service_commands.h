#pragma once
// The service commands of the simulated unit: standard parameters "P", modem reset "1B211",
// general polling "G", warm start "W", commissioning time "I0"/"I1", PIN error counter
// "1B34"/"1B34C", connection logbook "_T", participant statistics "TA", error list "F", GPRS
// "1B36G"/"1B36g" and the connection status "1B36". TSimUnit::Handle asks here first.

#include "tools/sim_unit.h"

#include <optional>
#include <string>

// The reply to Cmd (prefix removed) when it is a service command, else nothing. Every command
// beginning with "I" that reaches here is one (the login never does).
std::optional<TSimReply> SimServiceCommand(TSimUnit& Unit, const std::string& Cmd, TSimKnobs& Knobs);
