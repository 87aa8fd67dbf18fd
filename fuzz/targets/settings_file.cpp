// The program settings file pendrix.ini as someone may have edited it: the modem choice, the
// station lists and the parameter-number map come out of any content, and a station saved
// into it is found again under its name, whatever else the file holds.
// fuzz-seeds: data/*.ini

#include "device/param_nr_map.h"
#include "foundation/pendrix_ini.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(settings_file)
{
  const std::string File = WriteFuzzFile("pendrix.ini", Input);
  TPendrixIni Ini(File);
  Ini.GetModemCOM();
  Ini.GetModemModel();
  Ini.GetDialMode();
  Ini.GetPIN();
  TParamNrMap Map;
  Map.Load(File);

  for (const char* Kind : {"M", "I"})
  {
    TStationList Names, Addresses;
    Ini.GetStationList(&Names, &Addresses, Kind);
    FuzzCheck(Names.size() == Addresses.size(), "stations: names and addresses differ in number");
  }
  TStationList Names;
  Ini.GetStationList(&Names, nullptr, "I");
  if (!Ini.WriteStation(Names, "I", "Fuzz-Station", "127.0.0.1:8000"))
    return;
  TStationList After, AfterAddresses;
  Ini.GetStationList(&After, &AfterAddresses, "I");
  bool Found = false;
  for (size_t I = 0; I < After.size(); ++I)
    if (After[I].Text == "Fuzz-Station" && After[I].Object && After[I].Object->Data.Address == "127.0.0.1:8000")
      Found = true;
  FuzzCheck(Found, "stations: a saved station is not listed with its address");
}
