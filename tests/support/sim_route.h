#pragma once
// The simulated newer unit on one route and the program's line to it: a loopback socket, or
// the unit's pseudo-terminal behind com3 at a given rate, 8N1. The unit follows the test
// clock, asks for no login and holds one error in its list, so "Fehlerliste" has a short
// known answer.

#include "link/comm_obj.h"
#include "tools/unit_simulator.h"

#include <memory>
#include <string>

class TComLogFile;

struct TSimLineRoute
{
  bool Tcp = true;          // else the direct line
  int Baud = 115200;        // the direct line's rate (the unit's profile must hold the same)
  std::string PortDir;      // the port folder the unit links com3 in
  std::string ProfilePath;  // empty: the newer unit's own profile
};

// Starts the unit in ASim and opens the line in AObj; false with the reason in AError.
bool StartSimRoute(const TSimLineRoute& ARoute, TSimFollowedClock& AClock, TComLogFile& ALog,
                   std::unique_ptr<TUnitSimulator>& ASim, std::unique_ptr<TDSfGCommObj>& AObj, std::string& AError);
