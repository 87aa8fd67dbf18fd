#pragma once
// The files of the parameter list page: the names it proposes and the text export.

#include <string>
#include <vector>

class TDTarnikDfueParaListObj;

// AText without the nine characters a file name cannot hold: \ / : * ? " < > |
std::string WithoutFileNameChars(const std::string& AText);
// "KVR_" (older generation) or "NG_" + Kennung + "_" + FabrikNr + ".par"; the Kennung
// without trailing blanks, the middle part without the characters a file name cannot hold.
std::string ProposedBackupName(bool AOldGeneration, const std::string& AKennung, const std::string& AFabrikNr);
// "DFUPara_" + Kennung + ".txt", the Kennung as above.
std::string ProposedExportName(const std::string& AKennung);

// The text export: the participants line, an empty line, "DFÜ-Parameter:", the column
// captions, then number TAB value TAB name per parameter; CR LF line ends, single-byte text.
std::string ParameterListText(const std::string& ATeilnehmer, const std::vector<const TDTarnikDfueParaListObj*>& AItems);

// Replaces AFileName with AText as a whole (through a temporary file), or leaves it as it
// was. False when the file could not be written.
bool ReplaceFileWithText(const std::string& AFileName, const std::string& AText);
