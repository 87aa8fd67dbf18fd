#include "tests/support/fw_test_image.h"

#include "device/firmware_image.h"

#include <fstream>

namespace {

void PutWord(std::string& AImage, size_t AAt, int AValue)
{
  if (AAt + 2 > AImage.size()) return;
  AImage[AAt] = static_cast<char>(AValue & 0xFF);
  AImage[AAt + 1] = static_cast<char>((AValue >> 8) & 0xFF);
}

} // namespace

std::string MakeFwTestImage(const TFwTestImageSpec& ASpec)
{
  std::string Image(static_cast<size_t>(ASpec.Length), '\xFF');
  for (int32_t Page : ASpec.UsedPages)
    for (int32_t I = 0; I < FwPageSize && Page + I < ASpec.Length; ++I)
      Image[static_cast<size_t>(Page + I)] = static_cast<char>((Page / FwPageSize * 31 + I * 7) & 0xFF);
  if (static_cast<size_t>(FwBuildDateOffset) + ASpec.BuildDate.size() <= Image.size())
    Image.replace(FwBuildDateOffset, ASpec.BuildDate.size(), ASpec.BuildDate);
  PutWord(Image, FwDeviceTypeOffset, ASpec.DeviceType);
  PutWord(Image, FwVersionOffset, ASpec.Version);
  return Image;
}

std::string WriteFwTestImage(const std::string& ADir, const std::string& AImage, int ADeviceType)
{
  const std::string Name = ADir + "ZTK_" + std::to_string(ADeviceType) + ".BIN";
  std::ofstream(Name, std::ios::binary) << AImage;
  return Name;
}
