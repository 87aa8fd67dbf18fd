// Parameter telegrams 'B', 'a' and 'b' as the unit sends them, completed by the definitions of
// data/DDfuPara.dat. A telegram that parses must survive being written back (as a parameter
// file is) and read again with the same numbers and values.
// fuzz-seeds: data/*.par

#include "device/parameter_telegram.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(parameter_telegram)
{
  TFuzzInput In(Input);
  const uint8_t Mode = In.Byte();
  const bool Offline = (Mode & 1) != 0;
  // The text itself, or the stored answers when the text is empty (the "sa" one first).
  const bool Stored = (Mode & 2) != 0;
  const std::string Text = In.Rest();
  TDTarnikDfueParaList List;
  std::string Type = "x";
  const bool Ok = Stored ? ParseParameterTelegram(List, std::string(), Offline, FuzzDefinitionDir(), Text, Text, Type)
                         : ParseParameterTelegram(List, Text, Offline, FuzzDefinitionDir(), std::string(), std::string(), Type);
  FuzzCheck(Ok ? Type == "B" || Type == "a" || Type == "b" : Type.empty() && List.Count() == 0,
            "parameter telegram: result, type and list disagree");
  if (!Ok || Type == "a")
    return;

  std::vector<const TDTarnikDfueParaListObj*> Items;
  for (int I = 0; I < List.Count(); ++I)
    Items.push_back(List.Items(I));
  std::string Built;
  BuildParameterTelegram(Type, Items, Built);
  TDTarnikDfueParaList Again;
  std::string TypeAgain;
  // A written list comes back as a parameter file does: offline, every maximum length as sent.
  FuzzCheck(ParseParameterTelegram(Again, Built, true, FuzzDefinitionDir(), std::string(), std::string(), TypeAgain),
            "parameter telegram: a written list cannot be read back");
  FuzzCheck(TypeAgain == Type && Again.Count() == List.Count(), "parameter telegram: read back with other records");
  for (int I = 0; I < List.Count(); ++I)
  {
    const TDTarnikDfueParaListObj* A = List.Items(I);
    const TDTarnikDfueParaListObj* B = Again.Items(I);
    FuzzCheck(A->Nr == B->Nr && A->Wert == B->Wert, "parameter telegram: number or value changed on the way back");
    if (Type == "b")
      FuzzCheck(A->Bezeichnung == B->Bezeichnung && A->Attribut == B->Attribut && A->MaxLen == B->MaxLen,
                "parameter telegram: a 'b' record changed on the way back");
  }
}
