/*
 * Gives each message box type its title as Latin-1 bytes.
 */
#include "device/window_ops.h"

std::string MsgTypeTitle(TMsgType AType) {
  switch (AType) {
    case TMsgType::Warnung: return "Warnung";
    case TMsgType::Fehler: return "Fehler";
    case TMsgType::Informationen: return "Informationen";
    case TMsgType::Bestaetigung: return "Best\xE4tigung";
  }
  // Reached only for a value outside the enum; the title is then empty.
  return {};
}
