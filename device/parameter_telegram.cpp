#include "device/parameter_telegram.h"

#include "device/ddfu_para_konfig.h"
#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"

namespace {

// A parameter number is plain digits. The integer reader would take a sign as well, but such a
// number cannot be written back ("-1" would become "00-1"), so a parameter file saved from the
// list would no longer load.
bool ParseParaNr(const std::string& AText, int& ANr)
{
  return !AText.empty() && AText.find_first_not_of("0123456789") == std::string::npos &&
         ParseDecimalInteger(AText, ANr);
}

// The records follow the type letter. They are walked, never erased from the front, so a
// telegram of many records is read in one pass.
bool ParseTypeAB(TDTarnikDfueParaList& AList, const std::string& Body, bool AOffline,
                 const TDDfuParaKonfigList& Defs)
{
  const char Type = Body[0];
  for (TFieldCursor Records(Body, 1); !Records.AtEnd();) {
    TFieldCursor Record(Records.CutView(US));
    if (Record.AtEnd()) continue;
    int Nr = -1;
    std::string Name, Attribut, Wert;
    int MaxLen = 0;
    bool Aenderbar = Type == 'b';
    for (int F = 1; F <= 5 && !Record.AtEnd(); ++F) {
      const std::string Field = Record.Cut(RS);
      switch (F) {
        case 1:
          if (!ParseParaNr(Field, Nr)) return false;
          break;
        case 2: Name = Field; break;
        case 3: Attribut = Field; break;
        case 4:
          if (Type == 'a')
            Aenderbar = Field == "J";
          else if (!ParseDecimalInteger(Field, MaxLen))
            return false;
          break;
        case 5: Wert = Field; break;
      }
    }
    // Looked up without a copy: a long telegram looks up every record.
    const TDDfuParaData& Def = Defs.Definition(Nr);
    if (!AOffline) MaxLen = static_cast<int>(Wert.size());
    auto Item = std::make_unique<TDTarnikDfueParaListObj>();
    Item->SetData(Nr, Wert, MaxLen, Name, Aenderbar, Def.Typ, Attribut, Def.ListTexte, Def.ListWerte);
    AList.Add(std::move(Item));
  }
  return true;
}

bool ParseTypeB(TDTarnikDfueParaList& AList, const std::string& Body, const TDDfuParaKonfigList& Defs)
{
  for (TFieldCursor Records(Body, 1); !Records.AtEnd();) {
    const std::string_view Record = Records.CutView(US);
    if (Record.empty()) continue;
    // The number is the first three characters, the value the rest: a shorter record is a
    // number with an empty value.
    int Nr = 0;
    if (!ParseParaNr(std::string(Record.substr(0, 3)), Nr)) return false;
    const std::string Wert = Record.size() > 3 ? std::string(Record.substr(3)) : std::string();
    // A number without definition finds empty texts and "not changeable".
    const TDDfuParaData& Def = Defs.Definition(Nr);
    auto Item = std::make_unique<TDTarnikDfueParaListObj>();
    Item->SetData(Nr, Wert, static_cast<int>(Wert.size()), Def.Name, Def.Aenderbar, Def.Typ, std::string(),
                  Def.ListTexte, Def.ListWerte);
    AList.Add(std::move(Item));
  }
  return true;
}

} // namespace

bool ParseParameterTelegram(TDTarnikDfueParaList& AList, const std::string& AText, bool AOffline,
                            const std::string& ADefDir, const std::string& AAnswerSa,
                            const std::string& AAnswerB, std::string& ATelegramType)
{
  AList.Clear();
  ATelegramType.clear();
  TDDfuParaKonfigList Defs;
  Defs.LoadFromFile(ADefDir);

  bool Ok = false;
  std::string Type;
  std::string Body = ExtractString(AText.empty() ? AAnswerSa : AText, STX, ETX, 0);
  if (!Body.empty() && (Body[0] == 'a' || Body[0] == 'b')) {
    Type = Body.substr(0, 1);
    Ok = ParseTypeAB(AList, Body, AOffline, Defs);
  } else {
    Body = ExtractString(AText.empty() ? AAnswerB : AText, STX, ETX, 0);
    if (Body.empty() || Body[0] != 'B') return false;
    Type = 'B';
    Ok = ParseTypeB(AList, Body, Defs);
  }
  if (!Ok) {
    // A telegram with an unreadable number is rejected as a whole rather than shown half.
    AList.Clear();
    return false;
  }
  ATelegramType = Type;
  return true;
}

void BuildParameterTelegram(const std::string& AType,
                            const std::vector<const TDTarnikDfueParaListObj*>& AItems,
                            std::string& AText)
{
  AText.clear();
  if (AType != "B" && AType != "b") return;
  std::string Records;
  bool First = true;
  for (const TDTarnikDfueParaListObj* Item : AItems) {
    if (!Item) continue;
    if (!First) Records += US;
    First = false;
    if (AType == "B") {
      Records += PadLeft(std::to_string(Item->Nr), '0', 3) + Item->Wert;
    } else {
      Records += PadLeft(std::to_string(Item->Nr), '0', 4);
      Records += RS;
      Records += Item->Bezeichnung;
      Records += RS;
      Records += Item->Attribut;
      Records += RS;
      Records += std::to_string(Item->MaxLen);
      Records += RS;
      Records += Item->Wert;
    }
  }
  AText = std::string(1, STX) + AType + Records + std::string(1, ETX);
}
