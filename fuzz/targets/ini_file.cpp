// The profile-file layer on any file content: every reader returns, and a value written is
// the value read back, with every other section's content as before.
// fuzz-seeds: data/*.ini data/*.INI

#include "fuzz/fuzz_target.h"
#include "platform/ini_file.h"

PENDRIX_FUZZ_TARGET(ini_file)
{
  TIniFile Ini(WriteFuzzFile("case.ini", Input));
  const std::vector<std::string> Sections = Ini.ReadSections();
  for (const std::string& S : Sections)
  {
    FuzzCheck(Ini.SectionExists(S), "ini: a listed section does not exist");
    for (const std::string& K : Ini.ReadSection(S))
    {
      FuzzCheck(Ini.ValueExists(S, K), "ini: a listed key does not exist");
      FuzzCheck(Ini.ReadString(S, K, "").size() <= IniMaxValueLength, "ini: value longer than allowed");
      Ini.ReadInteger(S, K, 0);
    }
    Ini.ReadSectionValues(S);
  }

  // Write into the first section (or a new one) and check nothing else moved.
  const std::string Section = Sections.empty() ? std::string("Fuzz") : Sections.front();
  std::vector<std::vector<std::string>> Before;
  for (const std::string& S : Sections)
    Before.push_back(Ini.ReadSectionValues(S));
  if (!Ini.WriteString(Section, "FuzzKey", "Wert 1"))
    return; // a name that cannot be read back as written is refused
  FuzzCheck(Ini.ReadString(Section, "FuzzKey", "") == "Wert 1", "ini: written value not read back");
  for (size_t I = 1; I < Sections.size(); ++I)
    if (!SameIniName(Sections[I], Section))
      FuzzCheck(Ini.ReadSectionValues(Sections[I]) == Before[I], "ini: a write changed another section");
}
