#pragma once
// Firmware images "ZTK_<type>.BIN" of the newer device generation: the whole file in memory,
// byte 0 at the unit's address 0xF00000. The analysis reads the used pages, the device type,
// the version and the build date; the patch writes the unit's fabrication data into the copy
// in memory (the file on disk never changes). 16-bit values are stored low byte first.

#include <cstdint>
#include <string>

// Layout of the image.
constexpr int32_t FwPageSize = 256;
constexpr int32_t FwBuildDateOffset = 0xFE000;  // 12 ASCII digits DDMMYYYYhhmm
constexpr int32_t FwDeviceTypeOffset = 0xFE070; // word
constexpr int32_t FwVersionOffset = 0xFE072;    // word
constexpr int32_t FwFabrikNrOffset = 0xFE074;   // 12 bytes, padded with 0x00
constexpr int32_t FwFabrikNrLen = 12;
constexpr int32_t FwBaujahrOffset = 0xFE081;    // word
constexpr int32_t FwInfo1Offset = 0xFE08A;      // word
constexpr int32_t FwInfo2Offset = 0xFE08C;      // word
// An image must reach the end of the fabrication-data area; a shorter one is refused.
constexpr int32_t FwMinImageSize = 0xFE08E;
// The largest image the flash takes (its last offset must stay within 0..0xFFFFF).
constexpr int32_t FwMaxImageSize = 0x100000;
// A file above this size is never read.
constexpr int64_t FwMaxFileSize = 10000000;
// The unit's address of image byte 0.
constexpr int32_t FwFlashBase = 0xF00000;

struct TFwBinInfo
{
  int32_t FirstUsedOffset = -1;   // first page that is not all 0xFF; -1 when none
  int32_t LastOffset = -1;        // image length - 1
  int32_t DeviceType = -1;        // word at 0xFE070; -1 when the image is too short for it
  int32_t Version = -1;           // word at 0xFE072; -1 when the image is too short for it
  std::string BuildDate;          // "YYYYMMDDhhmm00"; empty when the image is too short for it
  int32_t ImageSize = 0;
  int32_t UsedSize = 0;           // ImageSize - FirstUsedOffset
  int32_t PagesFromFirstUsed = 0; // pages from the first used one to the end, used or not
  int32_t UsedPages = 0;          // pages that are not all 0xFF
};

// The unit's fabrication data, as they go into the image.
struct TFwFabrikationsdaten_NG
{
  std::string FabrikNr; // serial number; the first 12 characters are written
  int32_t Baujahr = 0;  // year of manufacture
  int32_t Info2 = 0;    // second value of "1B41"
  int32_t Info1 = 0;    // first value of "1B41"
};

// ADir + ("ZTK" when AKind is "W", else nothing) + "_" + AType + ".BIN". AType must be the
// search mask "*" or a device type of decimal digits only (so no answer of the unit can lead
// out of ADir); anything else gives the empty text. ADir ends with a path separator.
std::string GetFirmwareFileName(const std::string& AKind, const std::string& AType, const std::string& ADir);
// True for 1 to 9 decimal digits and nothing else.
bool IsFwDeviceTypeText(const std::string& AType);

// True when every byte is 0xFF (also for an empty block).
bool IsEmptyFwBlock(const std::string& ABlock);
// Same, for the bytes AImage[AOffset, AOffset + ALen) clipped to the image.
bool IsEmptyFwBlock(const std::string& AImage, size_t AOffset, size_t ALen);

void GetFwBinInfo(const std::string& AImage, TFwBinInfo& AInfo);
// True when the image reaches the end of the fabrication-data area.
bool FwImageLongEnough(const std::string& AImage);

// The refusal of this program (a code of group 10000) for fabrication data that cannot go
// into the image, or 0: an empty serial number, a value outside 0..65535.
int32_t CheckFwFabrikationsdaten(const TFwFabrikationsdaten_NG& AData);
// The unit's texts turned into fabrication data: the serial number as it stands, the year as
// a decimal number, Info1 decimal, Info2 hexadecimal. 0 on success, otherwise the code of
// group 10000 that refuses them (serial number empty or blank, year missing or not a number,
// "1B41" values missing or not numbers, a value outside 0..65535); AData is then undefined.
// Blanks around the numbers are ignored. (Taking 0 for an unreadable value would overwrite
// the unit's own data in the flash.)
int32_t MakeFwFabrikationsdaten(const std::string& AFabrikNr, const std::string& ABaujahr,
                                const std::string& AInfo1, const std::string& AInfo2,
                                TFwFabrikationsdaten_NG& AData);
// Writes the fabrication data into the image in memory. False (image unchanged) when the
// image is too short or the data are refused by CheckFwFabrikationsdaten. The length never
// changes.
bool SetFwFabrikationsdaten(const TFwFabrikationsdaten_NG& AData, std::string& AImage);

// The version as at least four digits with a point before the last two: 258 -> "02.58",
// 12345 -> "123.45". Empty for -1 (an image too short to hold one).
std::string FwVersionText(int32_t AVersion);

// Reads a whole image file. 0 and the content, or the code of group 10000: FileMissing,
// FileTooLarge (above 10,000,000 bytes, not read), FileUnreadable (not an ordinary file -
// a FIFO is never opened - or a read error).
int32_t ReadFwImageFile(const std::string& AFileName, std::string& AImage);
