/*
 * Loads firmware images into memory, analyses them and patches fabrication data into the copy.
 * ReadFwImageFile refuses missing, oversized or non-regular files; GetFwBinInfo scans 256-byte
 * pages and reads type, version and build date at fixed offsets. MakeFwFabrikationsdaten turns the
 * unit's answer texts into checked data, and SetFwFabrikationsdaten checks them again before
 * writing the words into the image.
 */
#include "device/firmware_image.h"

#include "foundation/byte_order.h"
#include "foundation/date_time.h"
#include "foundation/error_catalog.h"
#include "foundation/string_helpers.h"
#include "platform/ini_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Callers make sure two bytes exist at AOffset; GetFwBinInfo compares Len with each offset + 2
// first.
int32_t WordAt(const std::string& AImage, int32_t AOffset)
{
  return BinStrToWord(AImage.substr(static_cast<size_t>(AOffset), 2));
}

// The cast to uint16_t would wrap values above 0xFFFF, so SetFwFabrikationsdaten runs
// CheckFwFabrikationsdaten before any PutWord.
void PutWord(std::string& AImage, int32_t AOffset, int32_t AValue)
{
  AImage.replace(static_cast<size_t>(AOffset), 2, WordToBinStr(static_cast<uint16_t>(AValue)));
}

bool InWordRange(int32_t V) { return V >= 0 && V <= 0xFFFF; }

} // namespace

bool IsFwDeviceTypeText(const std::string& AType)
{
  // At most nine digits and nothing else, so the type can hold no separator or dot and cannot lead
  // the file name out of ADir.
  return AType.size() <= 9 && IsDecimalDigits(AType);
}

std::string GetFirmwareFileName(const std::string& AKind, const std::string& AType, const std::string& ADir)
{
  if (AType != "*" && !IsFwDeviceTypeText(AType))
    return std::string();
  // Example: kind "W", type "123", dir "/fw/" gives "/fw/ZTK_123.BIN"; any other kind gives
  // "/fw/_123.BIN".
  const std::string Prefix = AKind == "W" ? "ZTK" : "";
  return ADir + Prefix + "_" + AType + ".BIN";
}

bool IsEmptyFwBlock(const std::string& AImage, size_t AOffset, size_t ALen)
{
  if (AOffset >= AImage.size())
    return true;
  // The range is clipped to the image: 1000 bytes, offset 768, length 256 checks only the 232
  // bytes up to 1000.
  const size_t End = AOffset + std::min(ALen, AImage.size() - AOffset);
  return std::all_of(AImage.begin() + static_cast<std::ptrdiff_t>(AOffset),
                     AImage.begin() + static_cast<std::ptrdiff_t>(End),
                     [](char C) { return static_cast<unsigned char>(C) == 0xFF; });
}

bool IsEmptyFwBlock(const std::string& ABlock) { return IsEmptyFwBlock(ABlock, 0, ABlock.size()); }

void GetFwBinInfo(const std::string& AImage, TFwBinInfo& AInfo)
{
  AInfo = TFwBinInfo();
  // A file that large is refused before it is read; clamp so the counters never overflow.
  const int32_t Len = static_cast<int32_t>(std::min<size_t>(AImage.size(), 0x7FFFFFFF));
  AInfo.LastOffset = Len - 1;
  AInfo.ImageSize = Len;
  // Example: 272 bytes, page 0 all 0xFF, page 256 holding 16 used bytes: FirstUsedOffset 256,
  // UsedPages 1, PagesFromFirstUsed 1, UsedSize 16.
  for (int32_t Offset = 0; Offset < Len; Offset += FwPageSize) {
    if (!IsEmptyFwBlock(AImage, static_cast<size_t>(Offset), FwPageSize)) {
      if (AInfo.FirstUsedOffset < 0)
        AInfo.FirstUsedOffset = Offset;
      ++AInfo.UsedPages;
    }
    // Counts every page from the first used one on, empty pages in between included.
    if (AInfo.FirstUsedOffset >= 0)
      ++AInfo.PagesFromFirstUsed;
    if (Offset > Len - FwPageSize)
      break; // the last (possibly short) page; the next step would overflow near 2^31
  }
  // An image without a used page has nothing to send (not its length + 1).
  AInfo.UsedSize = AInfo.FirstUsedOffset < 0 ? 0 : AInfo.ImageSize - AInfo.FirstUsedOffset;
  // Type, version and build date keep their defaults (-1, -1, empty) when the image ends before
  // them.
  if (Len >= FwDeviceTypeOffset + 2)
    AInfo.DeviceType = WordAt(AImage, FwDeviceTypeOffset);
  if (Len >= FwVersionOffset + 2)
    AInfo.Version = WordAt(AImage, FwVersionOffset);
  if (Len >= FwBuildDateOffset + 12) {
    // DDMMYYYYhhmm read backwards in groups: YYYY MM DD hh mm, then the seconds.
    const std::string D = AImage.substr(FwBuildDateOffset, 12);
    // Example: "250320241530" becomes "20240325153000".
    AInfo.BuildDate = D.substr(4, 4) + D.substr(2, 2) + D.substr(0, 2) + D.substr(8, 2) + D.substr(10, 2) + "00";
  }
}

bool FwImageLongEnough(const std::string& AImage) { return AImage.size() >= static_cast<size_t>(FwMinImageSize); }

int32_t CheckFwFabrikationsdaten(const TFwFabrikationsdaten_NG& AData)
{
  if (TrimBlanksAndControls(AData.FabrikNr).empty())
    return FwUpdError::SerialNumberMissing;
  if (!InWordRange(AData.Baujahr) || !InWordRange(AData.Info1) || !InWordRange(AData.Info2))
    return FwUpdError::FabDataOutOfRange;
  return 0;
}

int32_t MakeFwFabrikationsdaten(const std::string& AFabrikNr, const std::string& ABaujahr,
                                const std::string& AInfo1, const std::string& AInfo2,
                                TFwFabrikationsdaten_NG& AData)
{
  // Fields are filled as parsing succeeds, so on an early return the later ones keep their default
  // 0.
  AData = TFwFabrikationsdaten_NG();
  AData.FabrikNr = AFabrikNr;
  // A serial number of blanks is as good as none: the unit would lose its own.
  if (TrimBlanksAndControls(AFabrikNr).empty())
    return FwUpdError::SerialNumberMissing;
  int Year = 0;
  if (!ParseDecimalInteger(TrimBlanksAndControls(ABaujahr), Year))
    return FwUpdError::YearInvalid;
  AData.Baujahr = Year;
  const std::string Info1Text = TrimBlanksAndControls(AInfo1), Info2Text = TrimBlanksAndControls(AInfo2);
  if (Info1Text.empty() || Info2Text.empty())
    return FwUpdError::InfoAnswerMissing;
  int Info1 = 0;
  // Info2 is parsed as hexadecimal into an unsigned value and range-checked below; year and Info1
  // are range-checked by CheckFwFabrikationsdaten.
  uint32_t Info2 = 0;
  // Example: Info1 "12" and Info2 "1A2B" give 12 and 6699.
  if (!ParseDecimalInteger(Info1Text, Info1) || !HexStrToInt(Info2Text, Info2))
    return FwUpdError::InfoAnswerMissing; // a 0 in their place would overwrite the unit's values
  if (Info2 > 0xFFFF)
    return FwUpdError::FabDataOutOfRange;
  AData.Info1 = Info1;
  AData.Info2 = static_cast<int32_t>(Info2);
  return CheckFwFabrikationsdaten(AData);
}

bool SetFwFabrikationsdaten(const TFwFabrikationsdaten_NG& AData, std::string& AImage)
{
  // The data are checked again here because they need not come from MakeFwFabrikationsdaten.
  if (!FwImageLongEnough(AImage) || CheckFwFabrikationsdaten(AData) != 0)
    return false;
  // Cut to 12 characters and padded with NUL: "AB123" is written as "AB123" plus seven zero bytes.
  std::string Nr = AData.FabrikNr.substr(0, FwFabrikNrLen);
  Nr.resize(FwFabrikNrLen, '\0');
  AImage.replace(FwFabrikNrOffset, FwFabrikNrLen, Nr);
  PutWord(AImage, FwBaujahrOffset, AData.Baujahr);
  PutWord(AImage, FwInfo1Offset, AData.Info1);
  PutWord(AImage, FwInfo2Offset, AData.Info2);
  return true;
}

std::string FwVersionText(int32_t AVersion)
{
  if (AVersion < 0)
    return std::string();
  // Example: 5 gives "0005", then "00.05".
  std::string Digits = PadLeft(std::to_string(AVersion), '0', 4);
  Digits.insert(Digits.size() - 2, 1, '.');
  return Digits;
}

int32_t ReadFwImageFile(const std::string& AFileName, std::string& AImage)
{
  AImage.clear();
  struct stat St {};
  if (::stat(AFileName.c_str(), &St) != 0)
    return errno == ENOENT || errno == ENOTDIR ? FwUpdError::FileMissing : FwUpdError::FileUnreadable;
  if (!S_ISREG(St.st_mode))
    return FwUpdError::FileUnreadable;
  if (St.st_size > FwMaxFileSize)
    return FwUpdError::FileTooLarge;
  // O_NONBLOCK: should the name have been swapped for a FIFO since the check, the open
  // does not wait for a writer; fstat then refuses it.
  const int Fd = ::open(AFileName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0)
    return FwUpdError::FileUnreadable;
  struct stat Opened {};
  int32_t Result = 0;
  // The opened descriptor is checked again, as the name may point at another object than the one
  // stat saw.
  if (::fstat(Fd, &Opened) != 0 || !S_ISREG(Opened.st_mode))
    Result = FwUpdError::FileUnreadable;
  else if (Opened.st_size > FwMaxFileSize)
    Result = FwUpdError::FileTooLarge;
  else {
    std::string Data;
    Data.reserve(static_cast<size_t>(Opened.st_size));
    char Buf[65536];
    for (;;) {
      const ssize_t N = ::read(Fd, Buf, sizeof Buf);
      // A read interrupted by a signal is retried rather than taken as an error.
      if (N < 0 && errno == EINTR)
        continue;
      if (N < 0) {
        Result = FwUpdError::FileUnreadable;
        break;
      }
      if (N == 0)
        break;
      Data.append(Buf, static_cast<size_t>(N));
      // The size is checked while reading as well, because the file can grow after fstat.
      if (Data.size() > static_cast<size_t>(FwMaxFileSize)) {
        Result = FwUpdError::FileTooLarge; // grew while it was read
        break;
      }
    }
    // AImage is set only on success; on any refusal it stays empty from the clear above.
    if (Result == 0)
      AImage = std::move(Data);
  }
  ::close(Fd);
  return Result;
}
