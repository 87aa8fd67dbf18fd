#pragma once
// The record stream of a firmware transfer: the image walked in 256-byte blocks from the
// first used page, empty blocks skipped, an address record 'a' before the first block sent
// and before every block after a gap, a data record 'd' per block; each record closed by the
// XOR of all its bytes before the check byte. Records travel without STX/ETX framing.

#include <cstdint>
#include <string>
#include <vector>

// 'a' + the three low bytes of the unit address (low byte first) + check byte.
std::string FwAddressRecord(uint32_t AUnitAddress);
// 'd' + the block + check byte.
std::string FwDataRecord(const std::string& ABlock);
// Every record for AImage from AFirstUsedOffset on, in sending order. A negative offset or one
// beyond the image gives none.
std::vector<std::string> BuildFwRecords(const std::string& AImage, int32_t AFirstUsedOffset);
