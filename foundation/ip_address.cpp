#include "foundation/ip_address.h"

std::string StripIPAddressZeros(const std::string& S) { return S; }
std::string PadIPAddressZeros(const std::string& S) { return S; }
