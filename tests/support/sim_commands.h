#pragma once
// What the simulated unit received, as the tests compare it: its telegrams since the records
// were last cleared, in order.

#include "tools/unit_simulator.h"

#include <string>
#include <vector>

// The inner telegrams (between STX and ETX) as they came, prefix included.
std::vector<std::string> SimInners(const TUnitSimulator& ASim);
// The same without the "YW" prefix of the modem and TCP/IP routes.
std::vector<std::string> SimCommands(const TUnitSimulator& ASim);
