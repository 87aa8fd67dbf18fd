// The parameter-number map read from section "Params" of the settings file.

#include "device/param_nr_map.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(ParamNrMapTest, DefaultsWithoutSettingsFile)
{
  QTemporaryDir Dir;
  const std::string Ini = Dir.path().toStdString() + "/pendrix.ini";
  TParamNrMap M;
  // The preset shows that Load overwrites the field with its default even when no file exists.
  M.Kennung = 'x';
  M.Load(Ini);
  const std::pair<const char*, const char*> Defaults[] = {
    {"Kennung", "003"}, {"DevTyp", "061"}, {"Zeit", "001"}, {"Datum", "002"}, {"Softwareversion", "004"},
    {"DevPort", "063"}, {"IP-Adr", "064"}, {"Subnet", "065"}, {"Gateway", "066"}, {"ServerAdr", "067"},
    {"DSfGBusAdr", "010"}, {"DSfGBaudRate", "015"}, {"Pw1", "054"}, {"Pw2", "055"}, {"Pw3", "056"},
    {"Pw4", "057"}, {"IPTim", "071"}, {"NTP-Port", "092"}, {"RufNr-Zeitserver", "052"}, {"NrZeitsynch", "058"},
    {"GMTDiff", "072"}, {"ZS-Zyklus", "062"}, {"DSfG-GP-Raster", "024"}, {"FabrikNr", "103"},
    {"GPRS-Modus", "080"}, {"GPRS-APN", "082"}, {"GPRS-Passwort", "083"}, {"GPRS-User", "084"},
    {"GPRS-Server", "085"}, {"GPRS-Port", "086"}, {"GPRS-TCP-Listen", "088"}, {"PIN", "035"},
    {"GPRS-Auto-IP1", "093"}, {"GPRS-Auto-IP2", "094"}, {"XP-IP-Adr", "449"}, {"XP-NW-Maske", "450"},
    {"XP-Gateway", "451"}, {"XP-Port", "448"}, {"XP-Rings", "452"}};
  // This keeps the table at 39 keys, so a key added or dropped is noticed here.
  static_assert(std::size(Defaults) == 39);
  for (const auto& [Key, Nr] : Defaults) {
    SCOPED_TRACE(Key);
    EXPECT_EQ(M.ByKey(Key), Nr);
  }
  EXPECT_EQ(M.Kennung, "003");
  // An unknown key yields an empty number.
  EXPECT_EQ(M.ByKey("Unbekannt"), "");
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Ini))); // reading creates nothing
}

TEST(ParamNrMapTest, SectionOverridesUnchangedAndCaseBlind)
{
  QTemporaryDir Dir;
  const std::string Ini = Dir.path().toStdString() + "/pendrix.ini";
  // The file holds a PIN under [Modem], a lower-case section name, a key with spaces and an empty
  // value.
  std::ofstream(Ini, std::ios::binary) << "[Modem]\r\nPIN=9999\r\n[params]\r\nKennung=7\r\n xp-port = 0500 \r\n"
                                          "PIN=036\r\nSoftwareversion=\r\n";
  TParamNrMap M;
  M.Load(Ini);
  // The value is taken as written and not padded to three digits.
  EXPECT_EQ(M.Kennung, "7");     // one digit stays one digit
  // The lower-case key is matched, and the spaces around key and value are dropped.
  EXPECT_EQ(M.XPPort, "0500");   // key compared without regard to case
  EXPECT_EQ(M.PIN, "036");       // the section's key, not [Modem] PIN
  EXPECT_EQ(M.Softwareversion, ""); // present but empty: empty
  // A key missing from the section keeps its default.
  EXPECT_EQ(M.DevTyp, "061");
}

} // namespace
