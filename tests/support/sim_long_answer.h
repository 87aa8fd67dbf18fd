#pragma once
// Arms the simulated unit to answer its next telegram far beyond the program's size limit:
// the echo and then '0', ABurstBytes in all at once, then 500 bytes every 10 ms for
// ATrickleMs (0: for ever), then the answer's ETX.

#include "tools/unit_simulator.h"

#include <cstddef>

void SimArmLongAnswer(TUnitSimulator& ASim, size_t ABurstBytes, int ATrickleMs);
