// Firmware images: analysis of generated images, the fabrication-data patch, file names and
// reading image files.

#include "device/firmware_image.h"

#include "foundation/error_catalog.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string EmptyImage(size_t ALen) { return std::string(ALen, '\xFF'); }

// A page of data (not all 0xFF) at AOffset.
void FillPage(std::string& AImage, size_t AOffset, size_t ALen = FwPageSize)
{
  // Bytes past the end of the image are skipped, so a page that runs over a short image (the
  // 16-byte tail in GapsCountOnlyFromTheFirstUsedPage) is cut instead of grown. I & 0x7F stays in
  // 0..127 and never gives 0xFF, so every byte written counts as data.
  for (size_t I = 0; I < ALen && AOffset + I < AImage.size(); ++I)
    AImage[AOffset + I] = static_cast<char>(I & 0x7F);
}

// An image of ALen bytes with type 7, version 258 and the build date 15.03.2017 12:30.
std::string TypedImage(size_t ALen)
{
  // The image is built at full size so that every field offset lies inside the string when replace
  // runs. The resize at the end then cuts it to ALen, and a short image loses whatever fields lie
  // past its end.
  std::string Image = EmptyImage(FwMaxImageSize);
  FillPage(Image, 0);
  const std::string Date = "150320171230";
  Image.replace(FwBuildDateOffset, Date.size(), Date);
  // Type and version are two 16-bit values stored low byte first: 07 00 is 7, and 02 01 is 0x0102,
  // which is 258.
  Image.replace(FwDeviceTypeOffset, 4, std::string{'\x07', '\x00', '\x02', '\x01'});
  Image.resize(ALen);
  return Image;
}

// Reads one byte as 0..255, so comparisons with constants such as 0xE1 do not fail on a signed
// char.
int Byte(const std::string& AImage, int32_t AOffset) { return static_cast<unsigned char>(AImage[AOffset]); }

} // namespace

TEST(FirmwareImage, AllEmptyImageHasNoUsedPage)
{
  TFwBinInfo Info;
  GetFwBinInfo(EmptyImage(FwMaxImageSize), Info);
  // -1 means no page holds data. Type and version read 0xFFFF because erased bytes sit at their
  // offsets.
  EXPECT_EQ(Info.FirstUsedOffset, -1);
  EXPECT_EQ(Info.UsedPages, 0);
  EXPECT_EQ(Info.PagesFromFirstUsed, 0);
  EXPECT_EQ(Info.UsedSize, 0);
  EXPECT_EQ(Info.ImageSize, FwMaxImageSize);
  EXPECT_EQ(Info.LastOffset, FwMaxImageSize - 1);
  EXPECT_EQ(Info.DeviceType, 0xFFFF);
  EXPECT_EQ(Info.Version, 0xFFFF);
}

TEST(FirmwareImage, GapsCountOnlyFromTheFirstUsedPage)
{
  // Pages 0 and 1 empty, 2 used, 3 and 4 empty, 5 used, then a short last page with data.
  std::string Image = EmptyImage(6 * FwPageSize + 16);
  FillPage(Image, 2 * FwPageSize);
  Image[5 * FwPageSize + 255] = '\x00'; // one byte is enough to use a page
  FillPage(Image, 6 * FwPageSize, 16);
  TFwBinInfo Info;
  GetFwBinInfo(Image, Info);
  // Offset 512 is page 2, which puts FwPageSize at 256 here.
  EXPECT_EQ(Info.FirstUsedOffset, 512);
  EXPECT_EQ(Info.UsedPages, 3);
  // Pages 2 through 6 are counted, the empty pages 3 and 4 included: 5. Only pages 2, 5 and the
  // 16-byte tail are used.
  EXPECT_EQ(Info.PagesFromFirstUsed, 5);
  // UsedSize runs from the first used offset to the end of the image, so the gaps count too.
  EXPECT_EQ(Info.UsedSize, static_cast<int32_t>(Image.size()) - 512);
  EXPECT_EQ(Info.LastOffset, static_cast<int32_t>(Image.size()) - 1);
  // Far too short for type, version and date.
  EXPECT_EQ(Info.DeviceType, -1);
  EXPECT_EQ(Info.Version, -1);
  EXPECT_EQ(Info.BuildDate, "");
  EXPECT_EQ(FwVersionText(Info.Version), "");
}

TEST(FirmwareImage, EmptyBlocks)
{
  // An empty string counts as an empty block. With an offset and a length, only that range is
  // looked at.
  EXPECT_TRUE(IsEmptyFwBlock(""));
  EXPECT_TRUE(IsEmptyFwBlock(std::string(256, '\xFF')));
  EXPECT_FALSE(IsEmptyFwBlock(std::string(255, '\xFF') + '\xFE'));
  EXPECT_TRUE(IsEmptyFwBlock("\xFF\x00", 0, 1));
  EXPECT_TRUE(IsEmptyFwBlock("\xFF", 5, 256)); // beyond the end: nothing to send
}

TEST(FirmwareImage, FullSizeImageReadsTypeVersionAndDate)
{
  std::string Image = TypedImage(FwMaxImageSize);
  FillPage(Image, FwMaxImageSize - FwPageSize);
  TFwBinInfo Info;
  GetFwBinInfo(Image, Info);
  EXPECT_EQ(Info.FirstUsedOffset, 0);
  EXPECT_EQ(Info.LastOffset, 0xFFFFF);
  // Every page from offset 0 to the end counts, used or not.
  EXPECT_EQ(Info.PagesFromFirstUsed, FwMaxImageSize / FwPageSize);
  EXPECT_EQ(Info.UsedPages, 3); // page 0, the page of the date, type and version, the last page
  EXPECT_EQ(Info.DeviceType, 7);
  EXPECT_EQ(Info.Version, 258);
  EXPECT_EQ(FwVersionText(Info.Version), "02.58");
  EXPECT_EQ(Info.BuildDate, "20170315123000"); // DDMMYYYYhhmm read backwards in groups
  EXPECT_TRUE(FwImageLongEnough(Image));
}

// Each Len ends one byte short of, or exactly at, the end of a field. DeviceType and Version are
// -1 where their field does not fit whole.
struct TShortCase
{
  const char* Name;
  int32_t Len;
  int32_t DeviceType, Version;
  bool HasDate, LongEnough;
};

// Prints the length and not the name; the instantiation's lambda still uses Name for the test
// names.
void PrintTo(const TShortCase& C, std::ostream* Os) { *Os << C.Len << " bytes"; }

class FirmwareImageLength : public ::testing::TestWithParam<TShortCase>
{
};

TEST_P(FirmwareImageLength, FieldsReadOnlyWithinTheImage)
{
  const TShortCase& C = GetParam();
  const std::string Image = TypedImage(static_cast<size_t>(C.Len));
  TFwBinInfo Info;
  GetFwBinInfo(Image, Info);
  EXPECT_EQ(Info.DeviceType, C.DeviceType);
  EXPECT_EQ(Info.Version, C.Version);
  EXPECT_EQ(Info.BuildDate.empty(), !C.HasDate);
  EXPECT_EQ(FwImageLongEnough(Image), C.LongEnough);
  // A short image is never patched and never changes.
  std::string Patched = Image;
  // For these images the patch succeeds exactly when FwImageLongEnough holds, so the whole
  // fabrication area has to fit.
  EXPECT_EQ(SetFwFabrikationsdaten({"12345678", 2017, 2, 1}, Patched), C.LongEnough);
  if (!C.LongEnough) {
    EXPECT_EQ(Patched, Image);
  }
  EXPECT_EQ(Patched.size(), Image.size());
}

// VersionCutByOne reads the type but not the version, so a field missing even one byte reads as
// -1. FwMinImageSize is the first length that is long enough.
INSTANTIATE_TEST_SUITE_P(
  Cases, FirmwareImageLength,
  ::testing::Values(TShortCase{"DateCutByOne", FwBuildDateOffset + 11, -1, -1, false, false},
                    TShortCase{"DateOnly", FwBuildDateOffset + 12, -1, -1, true, false},
                    TShortCase{"TypeWithoutVersion", FwDeviceTypeOffset + 2, 7, -1, true, false},
                    TShortCase{"VersionCutByOne", FwVersionOffset + 1, 7, -1, true, false},
                    TShortCase{"FabricationAreaShortByOne", FwMinImageSize - 1, 7, 258, true, false},
                    TShortCase{"FabricationAreaExactly", FwMinImageSize, 7, 258, true, true}),
  [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FirmwareImage, PatchWritesFabricationDataAtTheirOffsetsLowByteFirst)
{
  const std::string Image = TypedImage(FwMaxImageSize);
  std::string Patched = Image;
  // Each value has distinct bytes, which shows where each byte lands. For example, the year 0x07E1
  // is stored as E1 then 07.
  ASSERT_TRUE(SetFwFabrikationsdaten({"12345678", 0x07E1, 0xBEEF, 0x1234}, Patched));
  // The serial number is padded with zero bytes to fill its twelve-byte field.
  EXPECT_EQ(Patched.substr(FwFabrikNrOffset, 12), std::string("12345678\0\0\0\0", 12));
  EXPECT_EQ(Byte(Patched, 0xFE081), 0xE1);
  EXPECT_EQ(Byte(Patched, 0xFE082), 0x07);
  EXPECT_EQ(Byte(Patched, 0xFE08A), 0x34); // Info1
  EXPECT_EQ(Byte(Patched, 0xFE08B), 0x12);
  EXPECT_EQ(Byte(Patched, 0xFE08C), 0xEF); // Info2
  EXPECT_EQ(Byte(Patched, 0xFE08D), 0xBE);
  // Every other byte stays, the untouched gaps at 0xFE080 and 0xFE083..0xFE089 included.
  size_t Changed = 0;
  for (size_t I = 0; I < Image.size(); ++I)
    Changed += Image[I] != Patched[I];
  // The area starts erased, and no byte written here is 0xFF. So each of the 12 serial bytes and
  // the three two-byte values counts as changed.
  EXPECT_EQ(Changed, 12u + 2 + 2 + 2);
  EXPECT_EQ(Byte(Patched, 0xFE080), 0xFF);
  EXPECT_EQ(Patched.substr(0xFE083, 7), std::string(7, '\xFF'));
  EXPECT_EQ(Patched.size(), Image.size());
}

TEST(FirmwareImage, PatchCutsALongSerialNumberToTwelve)
{
  std::string Patched = TypedImage(FwMinImageSize);
  // Of the fourteen characters only the first twelve are written. The rest is dropped without a
  // refusal.
  ASSERT_TRUE(SetFwFabrikationsdaten({"ABCDEFGHIJKLMN", 2017, 0, 0}, Patched));
  EXPECT_EQ(Patched.substr(FwFabrikNrOffset, 12), "ABCDEFGHIJKL");
  EXPECT_EQ(Byte(Patched, FwFabrikNrOffset + 12), 0xFF); // 0xFE080 is not touched
}

TEST(FirmwareImage, PatchRefusesDataThatDoNotFit)
{
  const std::string Image = TypedImage(FwMinImageSize);
  // Refused are an empty or blank serial number, a year above 65535, and values below 0 or above
  // 65535. The image then stays unchanged byte for byte.
  for (const TFwFabrikationsdaten_NG& Data :
       {TFwFabrikationsdaten_NG{"", 2017, 0, 0}, TFwFabrikationsdaten_NG{"   ", 2017, 0, 0},
        TFwFabrikationsdaten_NG{"1", 65536, 0, 0}, TFwFabrikationsdaten_NG{"1", 2017, -1, 0},
        TFwFabrikationsdaten_NG{"1", 2017, 0, 70000}}) {
    std::string Patched = Image;
    EXPECT_FALSE(SetFwFabrikationsdaten(Data, Patched)) << Data.FabrikNr << " " << Data.Baujahr;
    EXPECT_EQ(Patched, Image);
  }
  std::string Patched = Image;
  // 65535 is the top of the range and is still accepted.
  EXPECT_TRUE(SetFwFabrikationsdaten({"1", 65535, 65535, 0}, Patched));
}

struct TFabCase
{
  const char* Name;
  const char *FabrikNr, *Baujahr, *Info1, *Info2;
  // 0 for texts that give valid data, otherwise the FwUpdError code expected back.
  int32_t Refusal;
};

void PrintTo(const TFabCase& C, std::ostream* Os) { *Os << C.Name; }

class FirmwareFabData : public ::testing::TestWithParam<TFabCase>
{
};

TEST_P(FirmwareFabData, UnitTextsTurnIntoDataOrARefusal)
{
  const TFabCase& C = GetParam();
  TFwFabrikationsdaten_NG Data;
  EXPECT_EQ(MakeFwFabrikationsdaten(C.FabrikNr, C.Baujahr, C.Info1, C.Info2, Data), C.Refusal);
  if (C.Refusal != 0) {
    // A refusal code, looked up in the firmware-update group, must be classed as ErrorClassError.
    EXPECT_EQ(GetErrorCodeClass(FwUpdErrorGroup, C.Refusal), ErrorClassError);
  }
}

// Blanks around numbers are trimmed. Info2 is read as hexadecimal, so "ffff" gives 65535 and
// passes, "FG" is no number, and "10000" is 65536 and out of range.
INSTANTIATE_TEST_SUITE_P(
  Cases, FirmwareFabData,
  ::testing::Values(TFabCase{"Valid", "0815", "2017", "12", "FF", 0},
                    TFabCase{"BlanksAroundNumbers", "0815", " 2017 ", "12 ", " ffff", 0},
                    TFabCase{"SerialEmpty", "", "2017", "12", "FF", FwUpdError::SerialNumberMissing},
                    TFabCase{"SerialBlank", "  ", "2017", "12", "FF", FwUpdError::SerialNumberMissing},
                    TFabCase{"YearMissing", "0815", "", "12", "FF", FwUpdError::YearInvalid},
                    TFabCase{"YearNotANumber", "0815", "20I7", "12", "FF", FwUpdError::YearInvalid},
                    TFabCase{"InfoMissing", "0815", "2017", "", "", FwUpdError::InfoAnswerMissing},
                    TFabCase{"Info1NotANumber", "0815", "2017", "1x", "FF", FwUpdError::InfoAnswerMissing},
                    TFabCase{"Info2NotHex", "0815", "2017", "12", "FG", FwUpdError::InfoAnswerMissing},
                    TFabCase{"YearTooLarge", "0815", "65536", "12", "FF", FwUpdError::FabDataOutOfRange},
                    TFabCase{"Info1Negative", "0815", "2017", "-1", "FF", FwUpdError::FabDataOutOfRange},
                    TFabCase{"Info2TooLarge", "0815", "2017", "12", "10000", FwUpdError::FabDataOutOfRange}),
  [](const auto& Info) { return std::string(Info.param.Name); });

TEST(FirmwareImage, ValidTextsGiveTheValuesThePatchWrites)
{
  TFwFabrikationsdaten_NG Data;
  // "1A" read as hexadecimal gives 26.
  ASSERT_EQ(MakeFwFabrikationsdaten("0815", "2017", "12", "1A", Data), 0);
  EXPECT_EQ(Data.FabrikNr, "0815");
  EXPECT_EQ(Data.Baujahr, 2017);
  EXPECT_EQ(Data.Info1, 12);
  EXPECT_EQ(Data.Info2, 0x1A); // the second value is hexadecimal
}

TEST(FirmwareImage, VersionTexts)
{
  EXPECT_EQ(FwVersionText(258), "02.58");
  EXPECT_EQ(FwVersionText(102), "01.02");
  EXPECT_EQ(FwVersionText(0), "00.00");
  EXPECT_EQ(FwVersionText(12345), "123.45");
  EXPECT_EQ(FwVersionText(-1), "");
}

TEST(FirmwareImage, FileNamesTakeOnlyDecimalDeviceTypes)
{
  // "W" gives the prefix "ZTK_" and "X" gives none. The folder is put in front as given, and a
  // lone "*" is kept as the type.
  EXPECT_EQ(GetFirmwareFileName("W", "7", "/fw/"), "/fw/ZTK_7.BIN");
  EXPECT_EQ(GetFirmwareFileName("W", "*", ""), "ZTK_*.BIN");
  EXPECT_EQ(GetFirmwareFileName("X", "12", "/fw/"), "/fw/_12.BIN");
  // Anything but plain decimal digits gives an empty name: blanks, signs, path parts, hex prefixes
  // and digits mixed with "*". A ten-digit number is refused as well.
  for (const char* Type : {"", "../7", "7/../../etc/passwd", "7 ", "-7", "0x7", "1234567890", "*7"})
    EXPECT_EQ(GetFirmwareFileName("W", Type, "/fw/"), "") << Type;
}

class FirmwareImageFile : public ::testing::Test
{
protected:
  // Fails the test before any file is written if the temporary folder could not be made.
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string Path(const char* AName) const { return Dir.path().toStdString() + "/" + AName; }
  QTemporaryDir Dir;
};

TEST_F(FirmwareImageFile, ReadsTheWholeImage)
{
  const std::string Image = TypedImage(FwMinImageSize);
  std::ofstream(Path("ZTK_7.BIN"), std::ios::binary) << Image;
  std::string Read;
  // 0 means success, and Read then holds the file's exact bytes.
  EXPECT_EQ(ReadFwImageFile(Path("ZTK_7.BIN"), Read), 0);
  EXPECT_EQ(Read, Image);
}

TEST_F(FirmwareImageFile, RefusesMissingTooLargeAndOddFiles)
{
  std::string Read = "stale";
  EXPECT_EQ(ReadFwImageFile(Path("ZTK_1.BIN"), Read), FwUpdError::FileMissing);
  // On failure Read is cleared, so no stale text survives.
  EXPECT_EQ(Read, "");
  // A sparse file one byte above the limit: refused by its size, never read.
  { std::ofstream(Path("ZTK_2.BIN")); }
  ASSERT_EQ(::truncate(Path("ZTK_2.BIN").c_str(), FwMaxFileSize + 1), 0);
  EXPECT_EQ(ReadFwImageFile(Path("ZTK_2.BIN"), Read), FwUpdError::FileTooLarge);
  // A FIFO without a writer would block an open for reading; it is refused at once.
  ASSERT_EQ(::mkfifo(Path("ZTK_3.BIN").c_str(), 0600), 0);
  EXPECT_EQ(ReadFwImageFile(Path("ZTK_3.BIN"), Read), FwUpdError::FileUnreadable);
  // A folder that has the image's name is refused as unreadable, like the FIFO, and Read still
  // ends empty.
  ASSERT_EQ(::mkdir(Path("ZTK_4.BIN").c_str(), 0700), 0);
  EXPECT_EQ(ReadFwImageFile(Path("ZTK_4.BIN"), Read), FwUpdError::FileUnreadable);
  EXPECT_EQ(Read, "");
}
