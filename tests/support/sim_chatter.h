#pragma once
// Arms the simulated unit to answer its next telegram in full and then send a byte every
// AGapMs for ever: a unit that never falls quiet when AGapMs is shorter than the line's gap.

#include "tools/unit_simulator.h"

void SimArmChatter(TUnitSimulator& ASim, int AGapMs);
