#pragma once
// The DSfG bus behind the simulated unit's Ethernet port. Over TCP/IP, after the login, the
// command "T" without the address prefix switches the session bus-transparent; from then on
// every telegram is a DSfG request to a participant, answered as the knobs say: a whole
// answer telegram, ENQ, CAN, NAK, "!", exactly 10 characters or nothing. A request to a
// letter that is not on the bus gets CAN, a malformed one ENQ.

#include "tools/sim_knobs.h"
#include "tools/sim_unit.h"

#include <string>

// True when the telegram (Inner: between STX and ETX, prefix included) is the bus's to
// answer; Reply then holds the answer. Participants: the letters on the bus.
bool SimDSfGBus(const std::string& Inner, const std::string& Participants, TSimSession& Session,
                const TSimKnobs& Knobs, TSimReply& Reply);
