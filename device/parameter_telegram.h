#pragma once
// The parameter telegram: STX, a type letter, records separated by US, ETX.
//   'B' (answer to "B", older units): 3-digit number directly followed by the value
//   'a' (answer to "sa"): number RS name RS attribute RS changeable("J") RS value
//   'b' (answer to "sb"): number RS name RS attribute RS maximum length RS value
// Parsing completes every parameter with its definition from DDfuPara.dat.

#include "device/tarnik_para_list.h"

#include <string>
#include <vector>

// Clears AList and ATelegramType, then parses AText, or when AText is empty the stored "sa"
// answer (type 'a'/'b') and failing that the stored "B" answer (type 'B'). The definitions
// are read from ADefDir + "DDfuPara.dat" (a missing file leaves them empty).
// False, with an empty list and ATelegramType empty, when no source holds a parameter
// telegram or when a record's number (or a 'b' record's maximum length) is not a decimal
// number. Empty records (two US in a row) are skipped.
// AOffline: the maximum length of 'a'/'b' records is kept as sent; otherwise it becomes the
// length of the value.
bool ParseParameterTelegram(TDTarnikDfueParaList& AList, const std::string& AText, bool AOffline,
                            const std::string& ADefDir, const std::string& AAnswerSa,
                            const std::string& AAnswerB, std::string& ATelegramType);

// Writes the items in list order as a telegram of type "B" or "b". Any other type gives an
// empty text. An empty list gives STX + type + ETX.
void BuildParameterTelegram(const std::string& AType,
                            const std::vector<const TDTarnikDfueParaListObj*>& AItems,
                            std::string& AText);
