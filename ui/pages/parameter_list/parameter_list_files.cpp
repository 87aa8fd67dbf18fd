#include "ui/pages/parameter_list/parameter_list_files.h"

#include "device/par_file.h"
#include "device/latin1_text.h"
#include "device/tarnik_para_list.h"
#include "foundation/string_helpers.h"
#include "ui/shared/unit_file_name.h"

QString ProposedBackupName(bool AOldGeneration, const std::string& AKennung, const std::string& AFabrikNr)
{
  // A long identification gives way; prefix, serial number and extension stay whole.
  return FittedFileName({QString::fromLatin1(AOldGeneration ? "KVR_" : "NG_"), FileNamePart(TrimRightChar(AKennung, ' ')),
                         FileNamePart("_" + AFabrikNr), QStringLiteral(".par")},
                        {1, 2});
}

QString ProposedExportName(const std::string& AKennung)
{
  return FittedFileName({QStringLiteral("DFUPara_"), FileNamePart(TrimRightChar(AKennung, ' ')), QStringLiteral(".txt")},
                        {1});
}

std::string ParameterListText(const std::string& ATeilnehmer, const std::vector<const TDTarnikDfueParaListObj*>& AItems)
{
  const std::string CrLf = "\r\n";
  std::string Text = "DSfG-Busteilnehmer: " + ATeilnehmer + CrLf + CrLf + Latin1("DFÜ-Parameter:") + CrLf +
                     "Nr.\tWert\tBezeichnung" + CrLf;
  for (const TDTarnikDfueParaListObj* Item : AItems)
    Text += std::to_string(Item->Nr) + "\t" + Item->Wert + "\t" + Item->Bezeichnung + CrLf;
  return Text;
}

bool ReplaceFileWithText(const std::string& AFileName, const std::string& AText)
{
  // The parameter-file writer replaces its target as a whole and refuses an empty text; both
  // are what every file of this page needs.
  return WriteParFile(AFileName, AText);
}
