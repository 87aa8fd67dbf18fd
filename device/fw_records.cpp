/*
 * Turns a firmware image into the records sent to the unit. BuildFwRecords walks 256-byte blocks
 * from the first used offset, skips blocks that IsEmptyFwBlock finds blank, and puts an address
 * record before the first block and after each gap, then a data record; Closed appends the check
 * byte to both kinds.
 */
#include "device/fw_records.h"

#include "device/firmware_image.h"
#include "foundation/string_helpers.h"

namespace {

std::string Closed(std::string ARecord)
{
  ARecord += static_cast<char>(XorChecksum(ARecord));
  return ARecord;
}

} // namespace

std::string FwAddressRecord(uint32_t AUnitAddress)
{
  std::string R(1, 'a');
  // Example: 0xF01200 gives 'a', 0x00, 0x12, 0xF0, then the check byte.
  R += static_cast<char>(AUnitAddress & 0xFF);
  R += static_cast<char>((AUnitAddress >> 8) & 0xFF);
  R += static_cast<char>((AUnitAddress >> 16) & 0xFF);
  return Closed(R);
}

std::string FwDataRecord(const std::string& ABlock)
{
  return Closed("d" + ABlock);
}

std::vector<std::string> BuildFwRecords(const std::string& AImage, int32_t AFirstUsedOffset)
{
  std::vector<std::string> Records;
  if (AFirstUsedOffset < 0) return Records;
  bool NeedAddress = true;
  for (size_t At = static_cast<size_t>(AFirstUsedOffset); At < AImage.size(); At += FwPageSize) {
    const std::string Block = AImage.substr(At, FwPageSize);
    if (IsEmptyFwBlock(Block)) {
      NeedAddress = true;
      continue;
    }
    if (NeedAddress) Records.push_back(FwAddressRecord(static_cast<uint32_t>(FwFlashBase + At)));
    NeedAddress = false;
    Records.push_back(FwDataRecord(Block));
  }
  return Records;
}
