#pragma once
// Arms the simulated unit for answers that do not end as they should, with its endless answer
// (TSimFault::Endless: STX and the echo of the command, then one byte over and over).

#include "tools/unit_simulator.h"

#include <cstddef>
#include <string>

// Its next telegram gets an answer far beyond the program's size limit: the echo and then '0',
// ABurstBytes in all at once, then 500 bytes every 10 ms for ATrickleMs (0: for ever), then
// the answer's ETX.
void SimArmLongAnswer(TUnitSimulator& ASim, size_t ABurstBytes, int ATrickleMs);
// The AAt-th telegram from now gets an answer cut short: STX, the echo AEcho (the command
// without its prefix) and AValue, then nothing for an hour (every later answer waits behind
// that hour).
void SimArmCutAnswer(TUnitSimulator& ASim, int AAt, const std::string& AEcho, char AValue);
// The AAt-th telegram from now gets the echo as its whole answer, STX to ETX, and then the unit
// sends ETX after ETX, AFloodBytes of them in all at once, before it falls quiet.
void SimArmAnswerThenFlood(TUnitSimulator& ASim, int AAt, size_t AFloodBytes);
