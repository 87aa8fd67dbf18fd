/*
 * Derives the file names proposed on the parameter list page, builds the tab-separated export text
 * and writes a text to a file.
 */
#include "ui/parameter_list_files.h"

#include "device/par_file.h"
#include "device/latin1_text.h"
#include "device/tarnik_para_list.h"
#include "foundation/string_helpers.h"

std::string WithoutFileNameChars(const std::string& AText)
{
  std::string Result;
  // Each character is looked up in the nine forbidden ones, and only characters not found are
  // kept.
  for (char C : AText)
    if (std::string("\\/:*?\"<>|").find(C) == std::string::npos)
      Result += C;
  return Result;
}

std::string ProposedBackupName(bool AOldGeneration, const std::string& AKennung, const std::string& AFabrikNr)
{
  // The filter covers only the middle part. For example, true, "Station A  " and "123/4" give
  // "KVR_Station A_1234.par".
  return std::string(AOldGeneration ? "KVR" : "NG") + "_" +
         WithoutFileNameChars(TrimRightChar(AKennung, ' ') + "_" + AFabrikNr) + ".par";
}

std::string ProposedExportName(const std::string& AKennung)
{
  return "DFUPara_" + WithoutFileNameChars(TrimRightChar(AKennung, ' ')) + ".txt";
}

std::string ParameterListText(const std::string& ATeilnehmer, const std::vector<const TDTarnikDfueParaListObj*>& AItems)
{
  const std::string CrLf = "\r\n";
  std::string Text = "DSfG-Busteilnehmer: " + ATeilnehmer + CrLf + CrLf + Latin1("DFÜ-Parameter:") + CrLf +
                     "Nr.\tWert\tBezeichnung" + CrLf;
  // Each pointer in AItems must be non-null, because it is dereferenced without a check.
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
