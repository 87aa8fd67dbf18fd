#pragma once
// The files of the parameter list page: the names it proposes and the text export.

#include <QString>
#include <string>
#include <vector>

class TDTarnikDfueParaListObj;

// "KVR_" (older generation) or "NG_" + Kennung + "_" + FabrikNr + ".par"; the Kennung
// without trailing blanks, the unit's parts made fit for a file name (FileNamePart), the
// Kennung cut where the whole name would be too long for the file system.
QString ProposedBackupName(bool AOldGeneration, const std::string& AKennung, const std::string& AFabrikNr);
// "DFUPara_" + Kennung + ".txt", the Kennung as above.
QString ProposedExportName(const std::string& AKennung);

// The text export: the participants line, an empty line, "DFÜ-Parameter:", the column
// captions, then number TAB value TAB name per parameter; CR LF line ends, single-byte text.
std::string ParameterListText(const std::string& ATeilnehmer, const std::vector<const TDTarnikDfueParaListObj*>& AItems);

// Replaces AFileName with AText as a whole (through a temporary file), or leaves it as it
// was. False when the file could not be written.
bool ReplaceFileWithText(const std::string& AFileName, const std::string& AText);
