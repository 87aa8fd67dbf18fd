#pragma once
// The modem-type file MODEM.INI in the program folder: one section per modem type with its
// initialisation string ("DSfGInit": first command ";" init string), highest baud rate and GSM
// flag. Made for one use at a time; every call reads the file anew. An empty type name reads
// nothing (the defaults come back) and writes nothing.

#include "platform/ini_file.h"

#include <string>
#include <vector>

constexpr int ModemDefaultMaxBaud = 57600;

class TModemIni : public TIniFile
{
public:
  // Dir is the program folder with its trailing separator; the file is Dir + "MODEM.INI".
  explicit TModemIni(const std::string& Dir);

  // The types of a kind, in file order: 'A' every section, 'D' those with a non-empty
  // "DSfGInit", 'L' non-empty "JOVKInit", 'M' non-empty "QVTInit"; any other kind every one.
  void GetModemList(char Kind, std::vector<std::string>& List) const;

  std::string GetDSfGInit(const std::string& Type) const;
  // False when the write was refused (message through the ini write handler); an empty type
  // writes nothing and gives true.
  bool SetDSfGInit(const std::string& Type, const std::string& Value);
  int GetMaxBaud(const std::string& Type) const; // default 57600
  bool SetMaxBaud(const std::string& Type, int Value);
  bool GetGSM(const std::string& Type) const;    // default False
  std::string GetQVTInit(const std::string& Type) const;
  std::string GetJOVKInit(const std::string& Type) const;
};
