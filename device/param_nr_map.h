#pragma once
// The numbers of the unit's named parameters. They are not hard-wired: section "Params" of
// the program settings file may override each of the 39 defaults. Every command that reads
// or writes a named parameter takes its number from here, unchanged (not padded, not
// checked): a one-digit value in the file is sent as one digit.

#include <string>

class TIniFile;

class TParamNrMap
{
public:
  // Reads section "Params" of the settings file AIniFileName; a missing file or key gives
  // the default. Reads only, never writes.
  void Load(const std::string& AIniFileName);
  // The same from a settings-file object; one reading of the file serves all 39 keys.
  void Load(const TIniFile& AIni);

  // Members, one per key (the key name in the comment where it differs); the initial value
  // is the key's default.
  std::string Kennung = "003";
  std::string DevTyp = "061";
  std::string Zeit = "001";
  std::string Datum = "002";
  std::string Softwareversion = "004";
  std::string DevPort = "063";
  std::string IPAdr = "064"; // IP-Adr
  std::string Subnet = "065";
  std::string Gateway = "066";
  std::string ServerAdr = "067";
  std::string DSfGBusAdr = "010";
  std::string DSfGBaudRate = "015";
  std::string Pw1 = "054";
  std::string Pw2 = "055";
  std::string Pw3 = "056";
  std::string Pw4 = "057";
  std::string IPTim = "071";
  std::string NTPPort = "092";         // NTP-Port
  std::string RufNrZeitserver = "052"; // RufNr-Zeitserver
  std::string NrZeitsynch = "058";
  std::string GMTDiff = "072";
  std::string ZSZyklus = "062";        // ZS-Zyklus
  std::string DSfGGPRaster = "024";    // DSfG-GP-Raster
  std::string FabrikNr = "103";
  std::string GPRSModus = "080";       // GPRS-Modus
  std::string GPRSAPN = "082";         // GPRS-APN
  std::string GPRSPasswort = "083";    // GPRS-Passwort
  std::string GPRSUser = "084";        // GPRS-User
  std::string GPRSServer = "085";      // GPRS-Server
  std::string GPRSPort = "086";        // GPRS-Port
  std::string GPRSTCPListen = "088";   // GPRS-TCP-Listen
  std::string PIN = "035";
  std::string GPRSAutoIP1 = "093";     // GPRS-Auto-IP1
  std::string GPRSAutoIP2 = "094";     // GPRS-Auto-IP2
  std::string XPIPAdr = "449";         // XP-IP-Adr
  std::string XPNWMaske = "450";       // XP-NW-Maske
  std::string XPGateway = "451";       // XP-Gateway
  std::string XPPort = "448";          // XP-Port
  std::string XPRings = "452";         // XP-Rings

  // The number of a key by its settings-file name (e.g. "GPRS-TCP-Listen"); empty for an
  // unknown key.
  std::string ByKey(const std::string& AKey) const;
};
