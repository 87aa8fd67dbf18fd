#include "foundation/byte_order.h"

uint16_t BinStrToWord(const std::string&) { return 0; }
std::string WordToBinStr(uint16_t) { return std::string(2, '\0'); }
std::string LongToBinStr(uint32_t) { return std::string(4, '\0'); }
