#pragma once
// The state of the simulated unit's service functions. It lives among the knobs, so a test
// sets what the unit will report (TUnitSimulator::SetKnobs) and reads back what the commands
// changed (TUnitSimulator::Knobs): reading the error list clears it, "I1" sets the
// commissioning time, "1B34C" clears the PIN error counter, "1B36G"/"1B36g" connect and
// disconnect GPRS.

#include <cstdint>
#include <string>

struct TSimServiceKnobs
{
  TSimServiceKnobs();

  // What follows "F" in the answer to the error list: "#k" + 4 characters per fatal error,
  // the pending-error characters, US and the DSfG error word. A read leaves it empty (then
  // the unit answers "F" US "0").
  std::string ErrorList;
  // "G" is answered "G" by the bus master, "g" otherwise.
  bool Leitstation = true;
  uint32_t Inbetriebnahme = 0x5A3B2C1D; // Unix time of the commissioning
  std::string PinCounter = "3";
  std::string PinCopy = "0";
  bool GPRSConnected = false;
  // The status words after "1B36"; empty: built from the GPRS state.
  std::string StatusWords;
  // Records of the connection logbook ("_T"), US-separated, fields RS-separated.
  std::string Logbook;
  // Number of times the participant statistics were cleared (last part of "TA").
  std::string StatisticsCleared = "7";
};
