/*
 * Reads the signature-server settings of SRVCFG32.INI with fixed defaults and takes the file's
 * last-write time once, in the constructor. GetFileDate therefore reports the file as it was when
 * the object was made.
 */
#include "foundation/srvcfg32_ini.h"

#include "foundation/program_files.h"

namespace {

const char* const SecServer = "Signaturserver";

} // namespace

TSrvCfg32Ini::TSrvCfg32Ini(const std::string& Dir)
    : TIniFile(FileInFolder(Dir, "SRVCFG32.INI"))
    , FFileDate(GetCfgFileDateTime(FileName(), false))
{
}

bool TSrvCfg32Ini::GetSignaturVerbindung() const { return ReadBool(SecServer, "Verbindung", false); }

std::string TSrvCfg32Ini::GetSignaturIPAdresse() const
{
  return ReadString(SecServer, "IPAdresse", "127.0.0.1");
}

int TSrvCfg32Ini::GetSignaturPortID() const { return ReadInteger(SecServer, "PortID", 9995); }

std::string GetCtrFileName(const std::string& Name)
{
  // A name ending in a separator is a folder, which has no extension to replace.
  if (Name.empty() || Name.back() == '/' || Name.back() == '\\')
    return std::string();
  return ChangeFileExt(Name, ".ctr");
}

TDateTime GetCfgFileDateTime(const std::string& Name, bool UseCtr)
{
  const std::string FileName = UseCtr ? GetCtrFileName(Name) : Name;
  if (FileName.empty())
    return -1;
  return GetFileDateTime(FileName);
}
