#pragma once
// The fault a test arms for one telegram in a sequence (TSimKnobs::Fault, FaultAt).

#include "tools/sim_unit.h"

// Counts one telegram towards the armed fault. True when this telegram meets it; Reply is
// then what the unit does instead of answering (and the knobs are set for what follows).
// Inner is the telegram's text between STX and ETX (an endless answer begins with its echo).
bool SimFaultHits(TSimKnobs& Knobs, const std::string& Inner, TSimReply& Reply);
