#pragma once
// Firmware images for tests: the simulated unit's image maker under the names the tests use.

#include "tools/sim_firmware_image.h"

#include <string>

using TFwTestImageSpec = TSimFwImageSpec;

inline std::string MakeFwTestImage(const TFwTestImageSpec& ASpec = {})
{
  return MakeSimFwImage(ASpec);
}

// Writes the image as ADir + "ZTK_<type>.BIN" (ADir ends with '/'); the file name.
std::string WriteFwTestImage(const std::string& ADir, const std::string& AImage, int ADeviceType = 4);
