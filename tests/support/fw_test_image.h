#pragma once
// Firmware images for tests: the identity area at its fixed places and a few used pages.

#include <cstdint>
#include <string>
#include <vector>

struct TFwTestImageSpec
{
  int DeviceType = 4;
  int Version = 102;                      // shown as 01.02
  std::string BuildDate = "010320251230"; // DDMMYYYYhhmm
  // Offsets of the pages that carry data besides the identity page; the rest stays 0xFF.
  std::vector<int32_t> UsedPages = {0x100, 0x300};
  // Image length; the default ends inside the identity page, so its last block is short.
  int32_t Length = 0xFE08E;
};

std::string MakeFwTestImage(const TFwTestImageSpec& ASpec = {});
// Writes the image as ADir + "ZTK_<type>.BIN" (ADir ends with '/'); the file name.
std::string WriteFwTestImage(const std::string& ADir, const std::string& AImage, int ADeviceType = 4);
