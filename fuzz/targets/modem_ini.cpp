// MODEM.INI: the modem types and their settings from any file content.
// fuzz-seeds: data/MODEM.INI

#include "foundation/modem_ini.h"
#include "fuzz/fuzz_target.h"

#include <filesystem>

PENDRIX_FUZZ_TARGET(modem_ini)
{
  // The folder is made once per process; each case then overwrites MODEM.INI in it before a fresh
  // TModemIni reads it.
  static const std::string Dir = [] {
    std::filesystem::create_directories(FuzzDir() + "modem/");
    return FuzzDir() + "modem/";
  }();
  WriteFuzzFile("modem/MODEM.INI", Input);
  TModemIni Ini(Dir);
  std::vector<std::string> All;
  // The 'A' list is the bound that every kind's list below must not exceed.
  Ini.GetModemList('A', All);
  for (char Kind : {'D', 'L', 'M'})
  {
    std::vector<std::string> Some;
    Ini.GetModemList(Kind, Some);
    FuzzCheck(Some.size() <= All.size(), "modem list: a kind lists more types than there are");
  }
  for (const std::string& Type : All)
  {
    // These getters run for each listed type only to show they return on any content; results are
    // not checked.
    Ini.GetDSfGInit(Type);
    Ini.GetMaxBaud(Type);
    Ini.GetGSM(Type);
    Ini.GetQVTInit(Type);
    Ini.GetJOVKInit(Type);
  }
}
