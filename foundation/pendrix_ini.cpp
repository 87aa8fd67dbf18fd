#include "foundation/pendrix_ini.h"

#include "foundation/file_path_text.h"
#include "foundation/program_files.h"
#include "foundation/string_helpers.h"

#include <QDir>

#include <unordered_map>

namespace {

const char* const SecModem = "Modem";
const char* const SecStations = "DFUDevices";
const char* const SecTarnik = "Tarnik";

// The number of a key "Dev<N>" from its fourth character on (the first three are not checked);
// -1 when that is no decimal number or does not fit an Integer.
int KeyNumber(const std::string& Key)
{
  int N = -1;
  if (Key.size() <= 3 || !ParseDecimalInteger(Key.substr(3), N))
    return -1;
  return N;
}

// One line of the station section taken apart.
struct TStationLine
{
  std::string Key;
  std::string Kind;
  TStationData Data;
};

TStationLine ParseStationLine(const std::string& Line)
{
  TStationLine Result;
  TFieldCursor Rest(Line);
  Result.Key = Rest.Cut('=');
  Result.Data.N = KeyNumber(Result.Key);
  Result.Kind = Rest.Cut('|');
  Result.Data.Name = Rest.Cut('|');
  Result.Data.Address = Rest.Cut('|');
  return Result;
}

const TStationDataObj* FindName(const TStationList& Names, const std::string& Name)
{
  for (const TStationListItem& Item : Names)
    if (Item.Object && SameIniName(Item.Text, Name))
      return Item.Object.get();
  return nullptr;
}

void ClearList(TStationList* List)
{
  if (List != nullptr)
    List->clear(); // the items own their objects
}

std::string TarnikDir;

} // namespace

TStationDataObj::TStationDataObj(const TStationData& D, std::string K)
    : Data(D)
    , Key(std::move(K))
{
}

TPendrixIni::TPendrixIni()
    : TIniFile(ProgramIniFileName())
{
}

TPendrixIni::TPendrixIni(const std::string& FileName)
    : TIniFile(FileName)
{
}

int TPendrixIni::GetModemCOM() const { return ReadInteger(SecModem, "COM", 1); }
bool TPendrixIni::SetModemCOM(int Value) { return WriteInteger(SecModem, "COM", Value); }
std::string TPendrixIni::GetModemModel() const { return ReadString(SecModem, "Model", "(Allgemein)"); }
bool TPendrixIni::SetModemModel(const std::string& Value) { return WriteString(SecModem, "Model", Value); }
std::string TPendrixIni::GetDialMode() const { return ReadString(SecModem, "DialMode", "t"); }
bool TPendrixIni::SetDialMode(const std::string& Value) { return WriteString(SecModem, "DialMode", Value); }
std::string TPendrixIni::GetPIN() const { return ReadString(SecModem, "PIN", std::string()); }
bool TPendrixIni::SetPIN(const std::string& Value) { return WriteString(SecModem, "PIN", Value); }

void TPendrixIni::GetStationList(TStationList* Names, TStationList* Addresses,
                                 const std::string& Kind)
{
  ClearList(Names);
  ClearList(Addresses);
  const std::vector<std::string> Lines = ReadSectionValues(SecStations);
  FStationCount = static_cast<int>(Lines.size());
  for (const std::string& Line : Lines) {
    const TStationLine S = ParseStationLine(Line);
    if (S.Kind != Kind)
      continue;
    if (Names != nullptr)
      Names->push_back({S.Data.Name, std::make_unique<TStationDataObj>(S.Data, S.Key)});
    if (Addresses != nullptr) {
      std::string Address = S.Data.Address;
      const std::string Host = CutString(Address, ':');
      Addresses->push_back({Host, std::make_unique<TStationDataObj>(S.Data, S.Key)});
    }
  }
}

bool TPendrixIni::WriteStation(const TStationList& Names, const std::string& Kind,
                               const std::string& Name, const std::string& Address)
{
  // The entry has no escape for "|", and a line break would start a new line: such a station
  // could not be read back as it was meant. Blanks and control characters around the address
  // are dropped first, as the address is stored without them.
  const std::string Stored = TrimBlanksAndControls(Address);
  const std::string Bad("|\r\n\0", 4);
  if (Kind.empty() || Name.empty() || Kind.find_first_of(Bad) != std::string::npos ||
      Name.find_first_of(Bad) != std::string::npos ||
      Stored.find_first_of(Bad) != std::string::npos)
    return false;

  // The section as it stands now: the list the caller holds may be older than the file, and
  // the key chosen must not belong to another station.
  std::vector<TStationLine> Entries;
  for (const std::string& Line : ReadSectionValues(SecStations))
    Entries.push_back(ParseStationLine(Line));
  // The first entry of each key, found by its folded spelling, so looking for a free number
  // in a long list stays one pass.
  std::unordered_map<std::string, size_t> ByKey;
  ByKey.reserve(Entries.size());
  for (size_t I = 0; I < Entries.size(); ++I)
    ByKey.emplace(FoldIniName(Entries[I].Key), I);
  auto EntryOf = [&](const std::string& Key) -> const TStationLine* {
    const auto Found = ByKey.find(FoldIniName(Key));
    return Found == ByKey.end() ? nullptr : &Entries[Found->second];
  };
  auto IsThisStation = [&](const TStationLine& E) {
    return E.Kind == Kind && SameIniName(E.Data.Name, Name);
  };

  std::string Key;
  if (const TStationDataObj* Found = FindName(Names, Name)) {
    const std::string Candidate =
        Found->Key.empty() ? "Dev" + std::to_string(Found->Data.N) : Found->Key;
    const TStationLine* E = EntryOf(Candidate);
    if (E == nullptr || IsThisStation(*E))
      Key = Candidate;
  }
  if (Key.empty()) {
    // Not in the caller's list (or its key now holds another station): the station's own
    // entry in the file, if it has one.
    for (const TStationLine& E : Entries)
      if (IsThisStation(E)) {
        Key = E.Key;
        break;
      }
  }
  const bool NewStation = Key.empty();
  if (NewStation) {
    // The first number whose key is free. With the keys Dev1 .. DevK as this program writes
    // them that is K + 1.
    for (int N = 1; Key.empty(); ++N)
      if (EntryOf("Dev" + std::to_string(N)) == nullptr)
        Key = "Dev" + std::to_string(N);
  }
  if (!WriteString(SecStations, Key, Kind + "|" + Name + "|" + Stored))
    return false;
  if (NewStation)
    ++FStationCount;
  return true;
}

void InitTarnikIniDir(const std::string& IniFileName, const std::string& ProgramFolder)
{
  std::string Value = TIniFile(IniFileName).ReadString(SecTarnik, "TarnikIni", "..\\");
  // The entry is written with Windows separators.
  for (char& C : Value)
    if (C == '\\')
      C = '/';
  // Expanded against the program's folder without touching the process's current folder.
  // The entry is Latin-1 text of the settings file; the folders are the file system's names.
  const QString Path = QDir(PathQString(ProgramFolder)).absoluteFilePath(QString::fromLatin1(Value.c_str()));
  std::string Dir = PathBytes(QDir::cleanPath(Path));
  if (Dir.empty() || Dir.back() != '/')
    Dir += '/';
  TarnikDir = Dir;
}

void InitTarnikIniDir() { InitTarnikIniDir(ProgramIniFileName(), ProgramDir()); }

std::string TarnikIniDir() { return TarnikDir; }
