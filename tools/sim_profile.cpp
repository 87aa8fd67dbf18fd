/*
 * Turns a profile's settings file and the parameter telegram it names into a TSimProfile.
 * LoadSimProfile reads the line settings, NTY masks and GSM information from the settings file,
 * then parses the parameter file with ParseSimParameterTelegram. Only after that does it apply
 * "Schreibschutz" and "Werte", because both look parameters up by number.
 * FillSimProfilePlaceholders works on a loaded profile, and SimProfilePath maps the shipped names
 * to files in the folder SimDataDir finds.
 */
#include "tools/sim_profile.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "platform/ini_file.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
// A whole decimal number without sign; False for anything else or beyond a sane size.
bool ToNumber(const std::string& S, int& Value)
{
  // Nine digits at most keep V * 10 within int: 999999999 fits, while ten digits could overflow.
  if (S.empty() || S.size() > 9)
    return false;
  int V = 0;
  for (char C : S)
  {
    if (C < '0' || C > '9')
      return false;
    V = V * 10 + (C - '0');
  }
  Value = V;
  return true;
}

bool ReadWholeFile(const std::string& Path, std::string& Content)
{
  std::ifstream In(Path, std::ios::binary);
  if (!In)
    return false;
  std::ostringstream S;
  S << In.rdbuf();
  Content = S.str();
  return true;
}

std::vector<std::string> Split(const std::string& S, char Sep)
{
  std::vector<std::string> Parts;
  size_t Start = 0;
  for (;;)
  {
    size_t P = S.find(Sep, Start);
    // Empty pieces are kept, so there is always one more part than there are separators: "a,,b"
    // gives "a", "", "b", and an empty S gives one empty part.
    Parts.push_back(S.substr(Start, P == std::string::npos ? std::string::npos : P - Start));
    if (P == std::string::npos)
      break;
    Start = P + 1;
  }
  return Parts;
}
} // namespace

TSimParameter* TSimProfile::Find(int Nr)
{
  // A linear search that returns the first parameter with that number, or nullptr when none has
  // it.
  for (auto& P : Parameters)
    if (P.Nr == Nr)
      return &P;
  return nullptr;
}

const TSimParameter* TSimProfile::Find(int Nr) const
{
  for (const auto& P : Parameters)
    if (P.Nr == Nr)
      return &P;
  return nullptr;
}

bool ParseSimParameterTelegram(const std::string& Telegram, std::vector<TSimParameter>& Parameters)
{
  // Parsed aside and handed out only whole: a broken file never leaves half a set.
  Parameters.clear();
  std::vector<TSimParameter> Parsed;
  // The telegram needs at least STX, the type letter and ETX.
  if (Telegram.size() < 3 || Telegram.front() != STX || Telegram.back() != ETX)
    return false;
  const std::string Body = Telegram.substr(1, Telegram.size() - 2);
  // An inner STX or ETX means the file is not one single telegram.
  if (Body.find(ETX) != std::string::npos || Body.find(STX) != std::string::npos)
    return false;
  const char Type = Body[0];
  if (Type != 'B' && Type != 'b')
    return false;
  // A type letter alone is a valid telegram with no parameters.
  if (Body.size() == 1)
    return true;
  for (const std::string& Record : Split(Body.substr(1), US))
  {
    // Empty records, such as the one after a trailing US, are skipped.
    if (Record.empty())
      continue;
    TSimParameter P;
    if (Type == 'B')
    {
      // A 'B' record is a three-digit number followed by the value, so "012abc" gives Nr 12 and
      // Value "abc". No field gives a maximum length, so MaxLen is the value's length.
      if (Record.size() < 3 || !ToNumber(Record.substr(0, 3), P.Nr))
        return false;
      P.Value = Record.substr(3);
      P.MaxLen = static_cast<int>(P.Value.size());
    }
    else
    {
      // A 'b' record holds number, name, attribute, maximum length and value, separated by RS.
      // Fields after the fifth are ignored, and the attribute is cut to five characters.
      const auto Fields = Split(Record, RS);
      if (Fields.size() < 5 || !ToNumber(Fields[0], P.Nr) || !ToNumber(Fields[3], P.MaxLen))
        return false;
      P.Name = Fields[1];
      P.Attribute = Fields[2].substr(0, 5);
      P.Value = Fields[4];
    }
    Parsed.push_back(P);
  }
  Parameters = std::move(Parsed);
  return true;
}

bool LoadSimProfile(const std::string& ProfilePath, TSimProfile& Profile, std::string& Error)
{
  // The profile is reset first, so nothing of an earlier profile survives, even when this load
  // fails partway.
  Profile = TSimProfile();
  if (!std::ifstream(ProfilePath, std::ios::binary))
  {
    Error = "Profildatei " + ProfilePath + " kann nicht gelesen werden.";
    return false;
  }
  std::string Folder;
  // Folder keeps its trailing '/' so the parameter file name can be appended; a path without a
  // slash gives an empty Folder, which means the current folder.
  const size_t Slash = ProfilePath.rfind('/');
  if (Slash != std::string::npos)
    Folder = ProfilePath.substr(0, Slash + 1);

  // The profile is a settings file like the program's own and is read the same way.
  const TIniFile Ini(ProfilePath);
  const std::string Unit = "Geraet";
  const auto Number = [&](const char* Key, int Default)
  {
    int Value = 0;
    // A missing or non-numeric key keeps the default, so "Baudrate=9600x" leaves 115200.
    return ToNumber(Ini.ReadString(Unit, Key, ""), Value) ? Value : Default;
  };
  Profile.Name = Ini.ReadString(Unit, "Name", "");
  Profile.Generation =
      SameIniName(Ini.ReadString(Unit, "Generation", ""), "kvr") ? TSimGeneration::KVR : TSimGeneration::NG;
  Profile.Baud = Number("Baudrate", Profile.Baud);
  Profile.DataBits = Number("Datenbits", Profile.DataBits);
  Profile.StopBits = Number("Stoppbits", Profile.StopBits);
  if (const std::string Parity = Ini.ReadString(Unit, "Paritaet", ""); !Parity.empty())
    Profile.Parity = static_cast<char>(std::toupper(static_cast<unsigned char>(Parity[0])));
  Profile.Participants = Ini.ReadString(Unit, "Teilnehmer", "");
  // Each of these sections holds "key=value" lines; a key never holds '='.
  const auto ForEachValue = [&](const std::string& Section, const auto& Take)
  {
    for (const std::string& Line : Ini.ReadSectionValues(Section))
    {
      const size_t Eq = Line.find('=');
      Take(Line.substr(0, Eq), Line.substr(Eq + 1));
    }
  };
  for (int Bus = 1; Bus <= 4; ++Bus)
    ForEachValue("NTY" + std::to_string(Bus),
                 [&](const std::string& Key, const std::string& Mask)
                 {
                   // Only single-letter keys become masks; any other key is ignored.
                   if (Key.size() == 1)
                     Profile.NtyMasks[Bus][Key[0]] = Mask;
                 });

  Profile.Gsm.Network = Ini.ReadString("GSM", "Netz", "");
  // Each pass cuts one comma-separated value off Rest; the loop ends once Rest is empty.
  for (std::string Rest = Ini.ReadString("GSM", "Signalqualitaet", ""); !Rest.empty();)
    Profile.Gsm.Signal.push_back(CutString(Rest, ','));

  const std::string ParameterFile = Ini.ReadString(Unit, "Parameterdatei", "");
  if (ParameterFile.empty())
  {
    Error = "Profildatei " + ProfilePath + " nennt keine Parameterdatei.";
    return false;
  }
  std::string Telegram;
  if (!ReadWholeFile(Folder + ParameterFile, Telegram))
  {
    Error = "Parameterdatei " + Folder + ParameterFile + " kann nicht gelesen werden.";
    return false;
  }
  if (!ParseSimParameterTelegram(Telegram, Profile.Parameters))
  {
    Error = "Parameterdatei " + Folder + ParameterFile + " ist kein Parametertelegramm.";
    return false;
  }
  // Entries naming an unknown parameter, or a refusal that is not exactly one character, are
  // ignored here, unlike in "Werte".
  ForEachValue("Schreibschutz",
               [&](const std::string& Key, const std::string& Refusal)
               {
                 int Nr = 0;
                 TSimParameter* P = ToNumber(Key, Nr) ? Profile.Find(Nr) : nullptr;
                 if (P && Refusal.size() == 1)
                   P->WriteRefusal = Refusal[0];
               });
  // Only the first unknown number is reported in Error, but every known entry is still applied
  // before the False return.
  bool Known = true;
  ForEachValue("Werte",
               [&](const std::string& Key, const std::string& Value)
               {
                 int Nr = 0;
                 TSimParameter* P = ToNumber(Key, Nr) ? Profile.Find(Nr) : nullptr;
                 if (P)
                   P->Value = Value;
                 else if (Known)
                 {
                   Known = false;
                   Error = "Profildatei " + ProfilePath + " setzt den Parameter " + Key +
                           ", den die Parameterdatei nicht hat.";
                 }
               });
  return Known;
}

bool SimProfileUses(const TSimProfile& Profile, const std::string& Placeholder)
{
  for (const auto& P : Profile.Parameters)
    if (P.Value.find(Placeholder) != std::string::npos)
      return true;
  return false;
}

void FillSimProfilePlaceholders(TSimProfile& Profile, int TcpPort, const std::string& Password)
{
  const std::pair<std::string, std::string> Fills[] = {{SimTcpPortPlaceholder, std::to_string(TcpPort)},
                                                       {SimPasswordPlaceholder, Password}};
  for (auto& P : Profile.Parameters)
    for (const auto& [Placeholder, Value] : Fills)
      for (size_t At = P.Value.find(Placeholder); At != std::string::npos;
           At = P.Value.find(Placeholder, At + Value.size()))
        P.Value.replace(At, Placeholder.size(), Value);
}

std::string SimDataDir()
{
  char Buffer[4096];
  // readlink writes no terminating zero, so one byte is held back and the length N builds the
  // string; on failure the current folder "./" is used.
  const ssize_t N = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
  if (N <= 0)
    return "./";
  std::string Path(Buffer, static_cast<size_t>(N));
  const size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? std::string("./") : Path.substr(0, Slash + 1);
}

std::string SimDefaultProfile(TSimGeneration Generation)
{
  // Only NG and KVR have a default profile file.
  return SimDataDir() + (Generation == TSimGeneration::NG ? "SimDfueNG.ini" : "SimDfueKVR.ini");
}

const std::vector<TSimProfileName>& SimProfileNames()
{
  static const std::vector<TSimProfileName> Names = {
      {"ethernet", "SimDfueEthernet.ini",
       "neuere Generation mit Ethernet und NAT; der Ethernet-Test erreicht ihn (Vorgabe)"},
      {"gprs", "SimDfueGPRS.ini", "neuere Generation mit GPRS-Modem (Gerätetyp 8) und GSM-Information"},
      {"kvr", "SimDfueKVR.ini", "ältere Generation mit Wählmodem (Gerätetyp 1), ohne Firmware-Update"},
      {"ng", "SimDfueNG.ini", "neuere Generation mit Ethernet, Netzwerkwerte der Tests (192.168.001.050)"},
  };
  return Names;
}

std::string SimProfilePath(const std::string& NameOrPath)
{
  // A shipped name is matched exactly and case-sensitively, so "NG" is taken as a path.
  for (const auto& N : SimProfileNames())
    if (NameOrPath == N.Name)
      return SimDataDir() + N.File;
  return NameOrPath;
}
