// Firmware images in memory: the analysis of any image (short, all 0xFF, any bytes in the
// fabrication-data area) stays inside it and agrees with its length; patching the unit's
// fabrication data, taken from any texts, never changes the length and writes only the
// fabrication-data area.

#include "device/firmware_image.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(firmware_image)
{
  TFuzzInput In(Input);
  // The image: empty pages (0xFF) up to the fabrication data or a short cut, with the case's
  // bytes at the start of the build-date area or of the image.
  const int Shape = In.Below(3);
  const std::string FabrikNr = In.Piece('\0');
  const std::string Baujahr = In.Piece('\0');
  const std::string Info1 = In.Piece('\0');
  const std::string Info2 = In.Piece('\0');
  const std::string Bytes = In.Rest();
  std::string Image;
  switch (Shape)
  {
    case 0: Image = Bytes; break;
    case 1: Image = std::string(size_t(FwBuildDateOffset), char(0xFF)) + Bytes; break;
    case 2: Image = std::string(size_t(FwMinImageSize) - std::min<size_t>(Bytes.size(), 0x100), char(0xFF)) + Bytes; break;
    default: Image = Bytes + std::string(size_t(FwMinImageSize), char(0xFF)); break;
  }
  Image.resize(std::min<size_t>(Image.size(), size_t(FwMaxImageSize)));

  TFwBinInfo Info;
  GetFwBinInfo(Image, Info);
  const int32_t Size = int32_t(Image.size());
  FuzzCheck(Info.ImageSize == Size && Info.LastOffset == Size - 1, "image info: length");
  FuzzCheck(Info.FirstUsedOffset >= -1 && Info.FirstUsedOffset < std::max(Size, 1), "image info: first used page");
  FuzzCheck(Info.UsedPages >= 0 && Info.UsedPages <= Info.PagesFromFirstUsed, "image info: page counts");
  FuzzCheck(Info.BuildDate.empty() || Info.BuildDate.size() == 14, "image info: build date");
  FuzzCheck(Info.Version >= -1 && Info.Version <= 0xFFFF && Info.DeviceType >= -1 && Info.DeviceType <= 0xFFFF,
            "image info: words");
  FuzzCheck(Info.Version == -1 || !FwVersionText(Info.Version).empty(), "image info: version text");
  FuzzCheck(IsEmptyFwBlock(Image, Image.size(), 300) && IsEmptyFwBlock(Image, size_t(-1), size_t(-1)),
            "empty block: past the end is not empty");

  TFwFabrikationsdaten_NG Data;
  const int32_t Refusal = MakeFwFabrikationsdaten(FabrikNr, Baujahr, Info1, Info2, Data);
  if (Refusal != 0) return;
  const std::string Before = Image;
  const bool Patched = SetFwFabrikationsdaten(Data, Image);
  FuzzCheck(Image.size() == Before.size(), "patch: the length changed");
  FuzzCheck(Patched || Image == Before, "patch: refused but the image changed");
  FuzzCheck(Patched == (FwImageLongEnough(Before) && CheckFwFabrikationsdaten(Data) == 0), "patch: verdict");
  for (size_t I = 0; I < Image.size(); ++I)
    if (Image[I] != Before[I])
      FuzzCheck(I >= size_t(FwFabrikNrOffset) && I < size_t(FwMinImageSize), "patch: a byte outside its area");

  for (const std::string& Type : {FabrikNr, Baujahr})
  {
    const std::string Name = GetFirmwareFileName("W", Type, "/fw/");
    FuzzCheck(Name.empty() == !(Type == "*" || IsFwDeviceTypeText(Type)), "file name: a device type let through");
    FuzzCheck(Name.find("..") == std::string::npos && Name.find('/', 4) == std::string::npos,
              "file name: leads out of its folder");
  }
}
