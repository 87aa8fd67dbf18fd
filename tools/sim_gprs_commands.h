#pragma once
// The simulated unit's GPRS modem: the modem reset "1B211" and the GSM information the unit
// reports as parameters "039" (network name) and "038" (signal quality 0..31). The signal
// values of the profile are reported in turn, one per read, so a dialog that polls them
// meets every range of its signal bar.

#include "tools/sim_unit.h"

#include <string>

// Cmd: the command without prefix. True when it is one of these commands; Reply is then set.
// A profile without GSM information answers neither "039" nor "038" here.
bool HandleSimGprsCommand(const std::string& Cmd, TSimProfile& Profile, TSimReply& Reply);
