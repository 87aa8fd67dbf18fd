#pragma once
// What a simulated DFÜ unit is: its generation, its line settings on a direct serial line,
// the DSfG participants it sees, its NTY masks and its parameter set. A profile is read from
// two files beside the programs: a settings text (*.ini) and the parameter set as a stored
// parameter telegram (*.par, type 'b' for the newer generation, 'B' for the older one).

#include <map>
#include <string>
#include <vector>

enum class TSimGeneration
{
  NG,  // newer generation: answers "1B00", "sa" and "sb"
  KVR  // older generation: silent to "1B00", "sa" and "sb" and to the newer "1B" commands
};

struct TSimParameter
{
  int Nr = 0;
  std::string Name;
  std::string Attribute;
  int MaxLen = 0;
  std::string Value;
  // 0: a "C" writes the value; otherwise the unit refuses every write with this character.
  char WriteRefusal = 0;
  // The date and time parameters report the unit's clock instead of Value.
  bool FollowsClock = false;
};

// What the unit's GPRS modem reports (profile section "GSM").
struct TSimGsmInfo
{
  std::string Network;             // "Netz": the answer to "039"; empty: none
  std::vector<std::string> Signal; // "Signalqualitaet", comma-separated: "038" reports them in turn
  size_t NextSignal = 0;
};

struct TSimProfile
{
  std::string Name;
  TSimGeneration Generation = TSimGeneration::NG;
  // Line settings of the direct serial line: the unit answers only when the program's
  // settings match these.
  int Baud = 115200;
  int DataBits = 8;
  char Parity = 'N';
  int StopBits = 1;
  std::string Participants;                        // answer to "T"
  std::map<int, std::map<char, std::string>> NtyMasks; // bus-address number 1..4 -> letter -> mask
  std::vector<TSimParameter> Parameters;           // in telegram order
  TSimGsmInfo Gsm;

  TSimParameter* Find(int Nr);
  const TSimParameter* Find(int Nr) const;
};

// Placeholders a profile's section "Werte" may use; the simulator fills them in when it
// starts, so the unit reports the address the program can really reach it at.
inline constexpr const char* SimTcpPortPlaceholder = "%TCP-PORT%"; // the port it listens on
inline constexpr const char* SimPasswordPlaceholder = "%PASSWORT%"; // its login password

// Reads a profile; False with a German reason in Error when a file is missing or unreadable.
// ProfilePath names the *.ini file; the parameter file it names is taken from the same folder.
// Section "Werte" replaces values of that file (key: parameter number); a number the file
// does not hold is an error.
bool LoadSimProfile(const std::string& ProfilePath, TSimProfile& Profile, std::string& Error);

// True when a value of the profile holds the placeholder.
bool SimProfileUses(const TSimProfile& Profile, const std::string& Placeholder);
// Puts the listening port and the login password in place of their placeholders.
void FillSimProfilePlaceholders(TSimProfile& Profile, int TcpPort, const std::string& Password);

// Parses a stored parameter telegram (STX, type letter 'B' or 'b', records, ETX) into
// parameters; False when it is not one.
bool ParseSimParameterTelegram(const std::string& Telegram, std::vector<TSimParameter>& Parameters);

// Folder of the running executable with a trailing '/', where the build puts the data files.
std::string SimDataDir();
// The default profile files beside the executable.
std::string SimDefaultProfile(TSimGeneration Generation);

// The profiles that ship beside the program, by the names "--profile" takes.
struct TSimProfileName
{
  const char* Name;
  const char* File;        // beside the executable
  const char* Description; // German, for "--help"
};
const std::vector<TSimProfileName>& SimProfileNames();
// The file of a shipped profile's name; any other text is taken as the path of a profile file.
std::string SimProfilePath(const std::string& NameOrPath);
