#include "link/answer_checks.h"

bool ValidDSfGDfueAnswer(bool, const std::string&, int32_t& Group, int32_t& Code) { Group = 15; Code = 1; return false; }
bool CheckFirmwareStartAnswer(const std::string&, int32_t& Group, int32_t& Code, std::string& BaudChar) { BaudChar.clear(); Group = 10000; Code = 5; return false; }
bool CheckFirmwareRecordAnswer(const std::string&, int32_t& Group, int32_t& Code) { Group = 10000; Code = 33; return false; }
bool CheckFirmwareEndAnswer(const std::string&, int32_t& Group, int32_t& Code) { Group = 10000; Code = 42; return false; }
uint8_t CalcBlockCheck(uint8_t Start, const std::string&) { return Start; }
std::string ByteToCheckChars(uint8_t) { return "  "; }
