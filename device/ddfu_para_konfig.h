#pragma once
// The parameter definitions of DDfuPara.dat: for each parameter number its name, whether it
// may be changed, its input type and, for list parameters, the display texts and values.
//
// File format, one definition per line, fields separated by ';':
//   number ; name ; changeable ("T"/"t") ; input type ; list texts ; list values ; flag
// In the list fields '|' stands for ';'. Lines whose number is not at least 1 are skipped.
// A line with fewer fields keeps the missing fields of the line before it.
// The file is read anew on every use, never cached.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct TDDfuParaData
{
  int Nr = -1;
  std::string Name;
  bool Aenderbar = false;
  std::string Typ;
  std::string ListTexte;
  std::string ListWerte;
  std::string Feld7; // read and carried, without effect
};

class TDDfuParaDataObj
{
public:
  void SetData(const TDDfuParaData& AData) { Data = AData; }
  TDDfuParaData Data;
};

class TDDfuParaKonfigList
{
public:
  // Reads ADir + "DDfuPara.dat" (ADir ends with a separator). False when the file is missing
  // or cannot be opened, or when a line could not be handled (the other lines are kept).
  bool LoadFromFile(const std::string& ADir);
  // AData := the first definition with that number; otherwise number -1, empty texts,
  // changeable False, and the result False. Looked up in an index built by the load.
  bool FindPara(int ANr, TDDfuParaData& AData) const;
  // The same definition without a copy; the empty definition above when there is none.
  const TDDfuParaData& Definition(int ANr) const;

  int Count() const { return static_cast<int>(FItems.size()); }

private:
  std::vector<std::unique_ptr<TDDfuParaDataObj>> FItems;
  // Number -> position in FItems of its first definition.
  std::unordered_map<int, size_t> FIndexByNr;
};

// Name of the definition file.
inline constexpr const char* DDfuParaFileName = "DDfuPara.dat";
