#include "tools/sim_profile.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
constexpr char STX = 0x02;
constexpr char ETX = 0x03;
constexpr char US = 0x1F;
constexpr char RS = 0x1E;

std::string Trim(const std::string& S)
{
  size_t B = 0, E = S.size();
  while (B < E && (S[B] == ' ' || S[B] == '\t' || S[B] == '\r' || S[B] == '\n'))
    ++B;
  while (E > B && (S[E - 1] == ' ' || S[E - 1] == '\t' || S[E - 1] == '\r' || S[E - 1] == '\n'))
    --E;
  return S.substr(B, E - B);
}

std::string Lower(std::string S)
{
  for (char& C : S)
    C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  return S;
}

// A whole decimal number without sign; False for anything else or beyond a sane size.
bool ToNumber(const std::string& S, int& Value)
{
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
  if (Telegram.size() < 3 || Telegram.front() != STX || Telegram.back() != ETX)
    return false;
  const std::string Body = Telegram.substr(1, Telegram.size() - 2);
  if (Body.find(ETX) != std::string::npos || Body.find(STX) != std::string::npos)
    return false;
  const char Type = Body[0];
  if (Type != 'B' && Type != 'b')
    return false;
  if (Body.size() == 1)
    return true;
  for (const std::string& Record : Split(Body.substr(1), US))
  {
    if (Record.empty())
      continue;
    TSimParameter P;
    if (Type == 'B')
    {
      if (Record.size() < 3 || !ToNumber(Record.substr(0, 3), P.Nr))
        return false;
      P.Value = Record.substr(3);
      P.MaxLen = static_cast<int>(P.Value.size());
    }
    else
    {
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
  Profile = TSimProfile();
  std::string Text;
  if (!ReadWholeFile(ProfilePath, Text))
  {
    Error = "Profildatei " + ProfilePath + " kann nicht gelesen werden.";
    return false;
  }
  std::string Folder;
  const size_t Slash = ProfilePath.rfind('/');
  if (Slash != std::string::npos)
    Folder = ProfilePath.substr(0, Slash + 1);

  std::string Section, ParameterFile;
  std::map<int, char> Refusals;
  for (const std::string& RawLine : Split(Text, '\n'))
  {
    const std::string Line = Trim(RawLine);
    if (Line.empty() || Line[0] == ';' || Line[0] == '#')
      continue;
    if (Line.front() == '[' && Line.back() == ']')
    {
      Section = Lower(Trim(Line.substr(1, Line.size() - 2)));
      continue;
    }
    const size_t Eq = Line.find('=');
    if (Eq == std::string::npos)
      continue;
    const std::string Key = Trim(Line.substr(0, Eq));
    const std::string Value = Trim(Line.substr(Eq + 1));
    const std::string LKey = Lower(Key);
    int Number = 0;
    if (Section == "geraet")
    {
      if (LKey == "name")
        Profile.Name = Value;
      else if (LKey == "generation")
        Profile.Generation = Lower(Value) == "kvr" ? TSimGeneration::KVR : TSimGeneration::NG;
      else if (LKey == "parameterdatei")
        ParameterFile = Value;
      else if (LKey == "baudrate" && ToNumber(Value, Number))
        Profile.Baud = Number;
      else if (LKey == "datenbits" && ToNumber(Value, Number))
        Profile.DataBits = Number;
      else if (LKey == "paritaet" && !Value.empty())
        Profile.Parity = static_cast<char>(std::toupper(static_cast<unsigned char>(Value[0])));
      else if (LKey == "stoppbits" && ToNumber(Value, Number))
        Profile.StopBits = Number;
      else if (LKey == "teilnehmer")
        Profile.Participants = Value;
    }
    else if (Section == "schreibschutz")
    {
      if (ToNumber(Key, Number) && Value.size() == 1)
        Refusals[Number] = Value[0];
    }
    else if (Section.size() == 4 && Section.compare(0, 3, "nty") == 0 && Section[3] >= '1' &&
             Section[3] <= '4')
    {
      if (Key.size() == 1)
        Profile.NtyMasks[Section[3] - '0'][Key[0]] = Value;
    }
  }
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
  for (const auto& [Nr, Char] : Refusals)
    if (TSimParameter* P = Profile.Find(Nr))
      P->WriteRefusal = Char;
  return true;
}

std::string SimDataDir()
{
  char Buffer[4096];
  const ssize_t N = readlink("/proc/self/exe", Buffer, sizeof(Buffer) - 1);
  if (N <= 0)
    return "./";
  std::string Path(Buffer, static_cast<size_t>(N));
  const size_t Slash = Path.rfind('/');
  return Slash == std::string::npos ? std::string("./") : Path.substr(0, Slash + 1);
}

std::string SimDefaultProfile(TSimGeneration Generation)
{
  return SimDataDir() + (Generation == TSimGeneration::NG ? "SimDfueNG.ini" : "SimDfueKVR.ini");
}
