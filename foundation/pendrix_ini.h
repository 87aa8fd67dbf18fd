#pragma once
// The program settings file (pendrix.ini beside the executable): the modem choice of the Start
// tab (section "Modem"), the known stations (section "DFUDevices") and the maker-folder entry
// (section "Tarnik"). The parameter-number map (section "Params") is read by its own class.
// Nothing is cached: every getter reads the file, every setter writes it at once.
//
// A setter returns false when the system refused the write; the message
// "In <file> kann nicht geschrieben werden" then went to the handler installed with
// SetIniWriteErrorHandler (platform/ini_file.h), and the caller stops what it was doing.

#include "platform/ini_file.h"

#include <memory>
#include <string>
#include <vector>

// One station of the list: the number of its key "Dev<N>", its name and its address
// (phone number, or host ":" port).
struct TStationData
{
  int N = 0;
  std::string Name;
  std::string Address;
};

// A copy of one station record, attached to one item of a station list.
class TStationDataObj
{
public:
  explicit TStationDataObj(const TStationData& Data, std::string Key = std::string());

  TStationData Data;
  // The key exactly as it stands in the file ("Dev3", also a hand-edited "DevX"), so saving
  // the station again rewrites its own entry.
  std::string Key;
};

// A station list of the Start tab: the text shown and the object it owns.
struct TStationListItem
{
  std::string Text;
  std::unique_ptr<TStationDataObj> Object;
};
using TStationList = std::vector<TStationListItem>;

class TPendrixIni : public TIniFile
{
public:
  // The program settings file (ProgramIniFileName()).
  TPendrixIni();
  // Another file of the same layout (tests).
  explicit TPendrixIni(const std::string& FileName);

  int GetModemCOM() const;               // [Modem] COM, default 1
  bool SetModemCOM(int Value);
  std::string GetModemModel() const;     // [Modem] Model, default "(Allgemein)"
  bool SetModemModel(const std::string& Value);
  std::string GetDialMode() const;       // [Modem] DialMode, default "t"
  bool SetDialMode(const std::string& Value);
  std::string GetPIN() const;            // [Modem] PIN, default empty
  bool SetPIN(const std::string& Value);

  // Fills the lists (either may be null) with the stations of one kind ("M" modem, "I"
  // TCP/IP; exact comparison): Names gets the names, Addresses the address up to its first
  // ":". Each item owns its own TStationDataObj (N, name, full address). Lines are taken as
  // they come: missing parts are empty, a key number that is no number gives N = -1.
  void GetStationList(TStationList* Names, TStationList* Addresses, const std::string& Kind);

  // Writes one station as Kind "|" Name "|" Address (the address trimmed of blanks and
  // control characters at both ends). A name found in Names (without regard to case) keeps
  // its entry's key; a new station gets the first number whose key "Dev<N>" is free, so no
  // other station's entry is ever overwritten. False when nothing was written: a name or
  // address holding "|" or a line break, an empty kind or name (no message), or a refused
  // write (message through the ini write handler).
  bool WriteStation(const TStationList& Names, const std::string& Kind, const std::string& Name,
                    const std::string& Address);

  // Entries of the section found by the last GetStationList plus new stations written since.
  int StationCount() const { return FStationCount; }

private:
  int FStationCount = 0;
};

// Reads [Tarnik] "TarnikIni" (default "..\") from the program settings file and keeps it as an
// absolute folder with a trailing "/", expanded against the program's folder. Run once at start.
void InitTarnikIniDir();
// The same, reading the given settings file and expanding against ProgramFolder (tests).
void InitTarnikIniDir(const std::string& IniFileName, const std::string& ProgramFolder);
// The folder InitTarnikIniDir kept (empty before it ran).
std::string TarnikIniDir();
