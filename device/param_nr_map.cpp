/*
 * Maps each key of section "Params" to a member of TParamNrMap through one table of member
 * pointers, so loading and lookup by name share a single list rather than naming every member
 * twice. Load fills each member from the settings file, falling back on the initial value of a
 * freshly built map; ByKey returns the current value of the member whose key matches.
 */
#include "device/param_nr_map.h"

#include "platform/ini_file.h"

#include <cstddef>

namespace {

// One table row: the key's name in the file and the string member it sets.
struct TKeyMember
{
  const char* Key;
  std::string TParamNrMap::*Member;
};

// Key names as they stand in section "Params". The defaults are the members' initial values.
const TKeyMember KeyTable[] = {
  {"Kennung", &TParamNrMap::Kennung},
  {"DevTyp", &TParamNrMap::DevTyp},
  {"Zeit", &TParamNrMap::Zeit},
  {"Datum", &TParamNrMap::Datum},
  {"Softwareversion", &TParamNrMap::Softwareversion},
  {"DevPort", &TParamNrMap::DevPort},
  {"IP-Adr", &TParamNrMap::IPAdr},
  {"Subnet", &TParamNrMap::Subnet},
  {"Gateway", &TParamNrMap::Gateway},
  {"ServerAdr", &TParamNrMap::ServerAdr},
  {"DSfGBusAdr", &TParamNrMap::DSfGBusAdr},
  {"DSfGBaudRate", &TParamNrMap::DSfGBaudRate},
  {"Pw1", &TParamNrMap::Pw1},
  {"Pw2", &TParamNrMap::Pw2},
  {"Pw3", &TParamNrMap::Pw3},
  {"Pw4", &TParamNrMap::Pw4},
  {"IPTim", &TParamNrMap::IPTim},
  {"NTP-Port", &TParamNrMap::NTPPort},
  {"RufNr-Zeitserver", &TParamNrMap::RufNrZeitserver},
  {"NrZeitsynch", &TParamNrMap::NrZeitsynch},
  {"GMTDiff", &TParamNrMap::GMTDiff},
  {"ZS-Zyklus", &TParamNrMap::ZSZyklus},
  {"DSfG-GP-Raster", &TParamNrMap::DSfGGPRaster},
  {"FabrikNr", &TParamNrMap::FabrikNr},
  {"GPRS-Modus", &TParamNrMap::GPRSModus},
  {"GPRS-APN", &TParamNrMap::GPRSAPN},
  {"GPRS-Passwort", &TParamNrMap::GPRSPasswort},
  {"GPRS-User", &TParamNrMap::GPRSUser},
  {"GPRS-Server", &TParamNrMap::GPRSServer},
  {"GPRS-Port", &TParamNrMap::GPRSPort},
  {"GPRS-TCP-Listen", &TParamNrMap::GPRSTCPListen},
  {"PIN", &TParamNrMap::PIN},
  {"GPRS-Auto-IP1", &TParamNrMap::GPRSAutoIP1},
  {"GPRS-Auto-IP2", &TParamNrMap::GPRSAutoIP2},
  {"XP-IP-Adr", &TParamNrMap::XPIPAdr},
  {"XP-NW-Maske", &TParamNrMap::XPNWMaske},
  {"XP-Gateway", &TParamNrMap::XPGateway},
  {"XP-Port", &TParamNrMap::XPPort},
  {"XP-Rings", &TParamNrMap::XPRings},
};
// Ties the table to the 39 members; an entry added or dropped fails the build until this count
// changes too.
static_assert(std::size(KeyTable) == 39);

} // namespace

void TParamNrMap::Load(const std::string& AIniFileName) { Load(TIniFile(AIniFileName)); }

void TParamNrMap::Load(const TIniFile& AIni)
{
  const TIniFile::TReadOnce Once(AIni);
  // Defaults come from a fresh map, not from this object, so a key missing from the file resets
  // its member to the initial value even after an earlier Load had set another one.
  const TParamNrMap Defaults;
  for (const TKeyMember& E : KeyTable) this->*E.Member = AIni.ReadString("Params", E.Key, Defaults.*E.Member);
}

std::string TParamNrMap::ByKey(const std::string& AKey) const
{
  // Compared by SameIniName rather than ==; the first match wins, e.g. "XP-Port" gives XPPort,
  // "448" unless the file set another number.
  for (const TKeyMember& E : KeyTable)
    if (SameIniName(AKey, E.Key)) return this->*E.Member;
  return {};
}
