#include "foundation/modem_ini.h"

namespace {

std::string ModemIniName(const std::string& Dir)
{
  // The callers pass the folder with its separator; one is added when it is missing, so a
  // folder given without it still names the file inside it.
  if (!Dir.empty() && Dir.back() != '/')
    return Dir + "/MODEM.INI";
  return Dir + "MODEM.INI";
}

} // namespace

TModemIni::TModemIni(const std::string& Dir)
    : TIniFile(ModemIniName(Dir))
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

std::string TModemIni::GetDSfGInit(const std::string& Type) const
{
  return Type.empty() ? std::string() : ReadString(Type, "DSfGInit", std::string());
}

bool TModemIni::SetDSfGInit(const std::string& Type, const std::string& Value)
{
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

std::string TModemIni::GetQVTInit(const std::string& Type) const
{
  return Type.empty() ? std::string() : ReadString(Type, "QVTInit", std::string());
}

std::string TModemIni::GetJOVKInit(const std::string& Type) const
{
  return Type.empty() ? std::string() : ReadString(Type, "JOVKInit", std::string());
}
