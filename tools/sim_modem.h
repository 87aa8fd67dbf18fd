#pragma once
// The AT command side of the simulated modem in front of the unit: echo, result words,
// the SIM PIN of a GSM modem and dialling. The simulator hands it the bytes that arrive in
// command mode and sends back what it returns; after a dial whose result holds CONNECT the
// simulator switches the line to data mode and passes the bytes to the unit.

#include "tools/sim_knobs.h"

#include <string>
#include <vector>

class TSimModem
{
public:
  static constexpr size_t MaxLine = 256;

  struct TResult
  {
    std::string Reply;        // echo and result words to send at once
    bool Dial = false;        // an "atd" came: its result is due after the dial delay
    std::vector<std::string> Lines; // every complete command line, as received
  };

  // Bytes from the line in command mode.
  TResult Feed(const char* Data, size_t Count, const TSimModemKnobs& Knobs);
  // Result words of a finished dial ("\r\n" word "\r\n"); Connected tells whether it connected.
  static std::string DialResult(const TSimModemKnobs& Knobs, bool& Connected);
  // Back to command mode after a hang-up; the SIM keeps its state.
  void HangUp() { FLine.clear(); }

private:
  std::string Execute(const std::string& Line, const TSimModemKnobs& Knobs, TResult& R);
  std::string PinStatus(const TSimModemKnobs& Knobs) const;

  std::string FLine;
  bool FEcho = true;
  bool FOverlong = false;
  bool FPinGiven = false; // the SIM took the right PIN
  int FWrongPins = 0;     // after three wrong PINs the SIM wants the PUK
};
