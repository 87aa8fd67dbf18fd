#pragma once
// The simulated unit's time-synchronisation commands: "1B10" (start, older generation),
// "1B36T" (start, newer generation), "1B39" (state of the last time-server calls, newer
// generation) and the reads of the synchronisation parameter NrZeitsynch (058), which the
// older generation polls. The writes of date and time ("C001"/"C002") are the ordinary
// parameter writes of the unit.

#include "tools/sim_time_knobs.h"
#include "tools/sim_unit.h"

#include <optional>
#include <string>

// The reply when Cmd (prefix removed) is one of these commands, else nothing (the unit's
// other commands take it). AOld: the unit is of the older generation.
std::optional<TSimReply> SimTimeCommand(const std::string& Cmd, bool AOld, TSimTimeSyncKnobs& Knobs);

// True for the commands of this file the older generation answers although they begin
// with "1B".
bool SimOldGenerationTimeCommand(const std::string& Cmd);
