#include "foundation/string_helpers.h"

std::string ExtractString(const std::string&, char, char, int32_t) { return {}; }
std::string CutString(std::string& S, char) { std::string T; T.swap(S); return T; }
std::string PadRight(const std::string& S, char, uint8_t) { return S; }
std::string PadLeft(const std::string& S, char, uint8_t) { return S; }
std::string TrimRightChar(const std::string& S, char) { return S; }
std::string TrimLeftChar(const std::string& S, char) { return S; }
std::string RemoveChar(const std::string& S, char) { return S; }
std::string NormalizeNumberString(const std::string& S) { return S; }
bool SameCharSet(const std::string&, const std::string&) { return false; }
uint8_t XorChecksum(const std::string&) { return 0; }
