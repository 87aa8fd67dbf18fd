#pragma once
// The simulated unit the benchmarks read from: the newer generation over TCP/IP, or over its
// serial line, linked as COM7 in the given port folder.

#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <cstdio>
#include <string>

inline TSimOptions BenchSimOptions(bool ATcp, const std::string& APortDir)
{
  TSimOptions O;
  O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
  O.Tcp = ATcp;
  O.Serial = !ATcp;
  O.SerialCom = ATcp ? 0 : 7;
  O.PortDir = APortDir;
  return O;
}

// Starts the unit; False (and a line saying why) when it does not start.
inline bool StartBenchSim(TUnitSimulator& ASim)
{
  std::string Error;
  if (ASim.Start(Error))
    return true;
  std::printf("simulated unit did not start: %s\n", Error.c_str());
  return false;
}
