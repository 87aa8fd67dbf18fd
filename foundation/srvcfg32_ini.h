#pragma once
// SRVCFG32.INI: the signature-server connection of the call-up objects (section
// "Signaturserver"). Keeps the file's last-write date-time from the moment it was made.

#include "foundation/date_time.h"
#include "platform/ini_file.h"

#include <string>

class TSrvCfg32Ini : public TIniFile
{
public:
  // Dir is the configuration folder with its trailing separator; the file is Dir + "SRVCFG32.INI".
  explicit TSrvCfg32Ini(const std::string& Dir);

  TDateTime GetFileDate() const { return FFileDate; }
  bool GetSignaturVerbindung() const;       // "Verbindung", default False
  std::string GetSignaturIPAdresse() const; // "IPAdresse", default "127.0.0.1"
  int GetSignaturPortID() const;            // "PortID", default 9995

private:
  TDateTime FFileDate = -1;
};

// Name with its extension replaced by ".ctr"; empty when Name is empty or ends with a folder
// separator ("/" or "\").
std::string GetCtrFileName(const std::string& Name);
// Last-write date-time of Name (with UseCtr: of its ".ctr" file); -1 when that name is empty or
// the file is missing.
TDateTime GetCfgFileDateTime(const std::string& Name, bool UseCtr);
