/*
 * Reads and writes the per-modem-type entries of MODEM.INI through the inherited ini access, with
 * one section per type. GetModemList walks the section names and keeps a type when its init entry
 * for the requested kind is non-empty. The getters go through TypeString, so an empty type name
 * returns the default without calling the reader. The setters treat an empty type as a successful
 * no-op.
 */
#include "foundation/modem_ini.h"

#include "foundation/program_files.h"

namespace {

// A text entry of a modem type; an empty type reads nothing.
std::string TypeString(const TIniFile& Ini, const std::string& Type, const char* Key)
{
  return Type.empty() ? std::string() : Ini.ReadString(Type, Key, std::string());
}

} // namespace

TModemIni::TModemIni(const std::string& Dir)
    : TIniFile(FileInFolder(Dir, "MODEM.INI"))
{
}

void TModemIni::GetModemList(char Kind, std::vector<std::string>& List) const
{
  List.clear();
  for (const std::string& Type : ReadSections()) {
    bool Add = true;
    switch (Kind) {
    case 'D':
      Add = !GetDSfGInit(Type).empty();
      break;
    case 'L':
      Add = !GetJOVKInit(Type).empty();
      break;
    case 'M':
      Add = !GetQVTInit(Type).empty();
      break;
    default:
      break; // 'A' and any other kind: every type
    }
    if (Add)
      List.push_back(Type);
  }
}

std::string TModemIni::GetDSfGInit(const std::string& Type) const { return TypeString(*this, Type, "DSfGInit"); }

bool TModemIni::SetDSfGInit(const std::string& Type, const std::string& Value)
{
  // The short-circuit keeps WriteString from being called with an empty section name, so nothing
  // is written and true comes back.
  return Type.empty() || WriteString(Type, "DSfGInit", Value);
}

int TModemIni::GetMaxBaud(const std::string& Type) const
{
  return Type.empty() ? ModemDefaultMaxBaud : ReadInteger(Type, "MaxBaud", ModemDefaultMaxBaud);
}

bool TModemIni::SetMaxBaud(const std::string& Type, int Value)
{
  return Type.empty() || WriteInteger(Type, "MaxBaud", Value);
}

bool TModemIni::GetGSM(const std::string& Type) const
{
  return !Type.empty() && ReadBool(Type, "GSM", false);
}

std::string TModemIni::GetQVTInit(const std::string& Type) const { return TypeString(*this, Type, "QVTInit"); }

std::string TModemIni::GetJOVKInit(const std::string& Type) const { return TypeString(*this, Type, "JOVKInit"); }
