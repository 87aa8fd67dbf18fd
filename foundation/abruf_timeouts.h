#pragma once
// The time-outs handed to the firmware-update call-up and the small records the call-up
// shares with its callers.

#include <array>
#include <cstdint>
#include <string>

// 14 time-outs in ms, indexes 0..13. Index 6 is the answer time-out of ordinary command
// exchanges, index 11 that of a parameter-setting command; the rest are carried along.
using TAbrufTimeouts = std::array<int32_t, 14>;

// 500, 3000, 30000, 120000, 5000, 60000, 10000, 5000, 180000, 180000, 90000, 10000, 20000, 30000.
void InitAbrufTimeouts(TAbrufTimeouts& T);

// One parameter change as the call-up reports it: the first three strings of the setting
// command, then the value before and after the change as the unit echoes them.
struct TParaEinstellResultData
{
  std::string Cmd1;
  std::string Cmd2;
  std::string Cmd3;
  std::string OldValue;
  std::string NewValue;
};

// Result of a firmware update: version text and creation time as 14 digits
// (yyyymmddhhnnss).
struct TFwUpdateInfoData
{
  std::string Version;
  std::string BuildDate;
};

// The unit's configuration data as the call-up keeps it; ClearDSfGDfueKonfigData sets both
// characters to NUL and every string to empty.
struct TDSfGDfueKonfigData
{
  char Kennzeichen = '\0';
  std::string FabrikNr;
  std::string Baujahr;
  std::string GeraeteTyp;
  char Modus = '\0';
  std::string Version;
  std::array<std::string, 6> Kanal; // indexes 1..5 are used
  std::string BuildDate;            // 14 digits, year to seconds
  std::string Info1;                // first value of the "1B41" answer
  std::string Info2;                // second value of the "1B41" answer
  std::string Reserve1;
  std::string Reserve2;
  std::string Reserve3;
  std::string Reserve4;
};
void ClearDSfGDfueKonfigData(TDSfGDfueKonfigData& D);
