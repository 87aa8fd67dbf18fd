#include "device/param_nr_map.h"

#include "platform/ini_file.h"

#include <cstddef>

namespace {

struct TKeyMember
{
  const char* Key;
  std::string TParamNrMap::*Member;
  const char* Default;
};

// Key names as they stand in section "Params", with their defaults.
const TKeyMember KeyTable[] = {
  {"Kennung", &TParamNrMap::Kennung, "003"},
  {"DevTyp", &TParamNrMap::DevTyp, "061"},
  {"Zeit", &TParamNrMap::Zeit, "001"},
  {"Datum", &TParamNrMap::Datum, "002"},
  {"Softwareversion", &TParamNrMap::Softwareversion, "004"},
  {"DevPort", &TParamNrMap::DevPort, "063"},
  {"IP-Adr", &TParamNrMap::IPAdr, "064"},
  {"Subnet", &TParamNrMap::Subnet, "065"},
  {"Gateway", &TParamNrMap::Gateway, "066"},
  {"ServerAdr", &TParamNrMap::ServerAdr, "067"},
  {"DSfGBusAdr", &TParamNrMap::DSfGBusAdr, "010"},
  {"DSfGBaudRate", &TParamNrMap::DSfGBaudRate, "015"},
  {"Pw1", &TParamNrMap::Pw1, "054"},
  {"Pw2", &TParamNrMap::Pw2, "055"},
  {"Pw3", &TParamNrMap::Pw3, "056"},
  {"Pw4", &TParamNrMap::Pw4, "057"},
  {"IPTim", &TParamNrMap::IPTim, "071"},
  {"NTP-Port", &TParamNrMap::NTPPort, "092"},
  {"RufNr-Zeitserver", &TParamNrMap::RufNrZeitserver, "052"},
  {"NrZeitsynch", &TParamNrMap::NrZeitsynch, "058"},
  {"GMTDiff", &TParamNrMap::GMTDiff, "072"},
  {"ZS-Zyklus", &TParamNrMap::ZSZyklus, "062"},
  {"DSfG-GP-Raster", &TParamNrMap::DSfGGPRaster, "024"},
  {"FabrikNr", &TParamNrMap::FabrikNr, "103"},
  {"GPRS-Modus", &TParamNrMap::GPRSModus, "080"},
  {"GPRS-APN", &TParamNrMap::GPRSAPN, "082"},
  {"GPRS-Passwort", &TParamNrMap::GPRSPasswort, "083"},
  {"GPRS-User", &TParamNrMap::GPRSUser, "084"},
  {"GPRS-Server", &TParamNrMap::GPRSServer, "085"},
  {"GPRS-Port", &TParamNrMap::GPRSPort, "086"},
  {"GPRS-TCP-Listen", &TParamNrMap::GPRSTCPListen, "088"},
  {"PIN", &TParamNrMap::PIN, "035"},
  {"GPRS-Auto-IP1", &TParamNrMap::GPRSAutoIP1, "093"},
  {"GPRS-Auto-IP2", &TParamNrMap::GPRSAutoIP2, "094"},
  {"XP-IP-Adr", &TParamNrMap::XPIPAdr, "449"},
  {"XP-NW-Maske", &TParamNrMap::XPNWMaske, "450"},
  {"XP-Gateway", &TParamNrMap::XPGateway, "451"},
  {"XP-Port", &TParamNrMap::XPPort, "448"},
  {"XP-Rings", &TParamNrMap::XPRings, "452"},
};
static_assert(std::size(KeyTable) == 39);

} // namespace

void TParamNrMap::Load(const std::string& AIniFileName)
{
  const TIniFile Ini(AIniFileName);
  for (const TKeyMember& E : KeyTable) this->*E.Member = Ini.ReadString("Params", E.Key, E.Default);
}

std::string TParamNrMap::ByKey(const std::string& AKey) const
{
  for (const TKeyMember& E : KeyTable)
    if (SameIniName(AKey, E.Key)) return this->*E.Member;
  return {};
}
