// The record stream of a firmware transfer, byte for byte.

#include "device/firmware_image.h"
#include "device/fw_records.h"
#include "tests/support/fw_test_image.h"

#include <gtest/gtest.h>

namespace {

std::string Bytes(std::initializer_list<int> AValues)
{
  std::string S;
  for (int V : AValues) S += static_cast<char>(V);
  return S;
}

TEST(FwRecords, AddressRecordCarriesTheLowThreeBytesLowFirstAndItsXor)
{
  // 'a' 0x61 ^ 0x00 ^ 0x01 ^ 0xF0 = 0x90
  EXPECT_EQ(FwAddressRecord(0xF00100), Bytes({'a', 0x00, 0x01, 0xF0, 0x90}));
  // 0x61 ^ 0x00 ^ 0xE0 ^ 0xFF = 0x7E
  EXPECT_EQ(FwAddressRecord(0xFFE000), Bytes({'a', 0x00, 0xE0, 0xFF, 0x7E}));
  // 'd' 0x64 ^ 0x01 ^ 0x02 = 0x67
  EXPECT_EQ(FwDataRecord(Bytes({0x01, 0x02})), Bytes({'d', 0x01, 0x02, 0x67}));
}

TEST(FwRecords, ImageWithGapsAndShortLastBlockGivesAddressBeforeEveryRun)
{
  TFwTestImageSpec Spec;
  Spec.UsedPages = {0x100, 0x200, 0x400};
  const std::string Image = MakeFwTestImage(Spec);
  TFwBinInfo Info;
  GetFwBinInfo(Image, Info);
  ASSERT_EQ(Info.FirstUsedOffset, 0x100);

  const auto R = BuildFwRecords(Image, Info.FirstUsedOffset);
  // a d d (pages 1, 2 in a row), a d (page 4 after the gap), a d (identity page, short).
  ASSERT_EQ(R.size(), 7u);
  EXPECT_EQ(R[0], FwAddressRecord(0xF00100));
  EXPECT_EQ(R[1], FwDataRecord(Image.substr(0x100, 256)));
  EXPECT_EQ(R[2], FwDataRecord(Image.substr(0x200, 256)));
  EXPECT_EQ(R[3], FwAddressRecord(0xF00400));
  EXPECT_EQ(R[4], FwDataRecord(Image.substr(0x400, 256)));
  EXPECT_EQ(R[5], Bytes({'a', 0x00, 0xE0, 0xFF, 0x7E}));
  ASSERT_EQ(R[6].size(), 1u + 0x8E + 1u);
  EXPECT_EQ(R[6].substr(1, 0x8E), Image.substr(0xFE000));
  uint8_t X = 0;
  for (size_t I = 0; I + 1 < R[6].size(); ++I) X ^= static_cast<uint8_t>(R[6][I]);
  EXPECT_EQ(static_cast<uint8_t>(R[6].back()), X);
  for (size_t I : {1, 2, 4}) EXPECT_EQ(R[I].size(), 258u);
}

TEST(FwRecords, SixteenByteLastBlockAndNothingForAnEmptyImage)
{
  std::string Image(256 + 16, '\x11');
  const auto R = BuildFwRecords(Image, 0);
  ASSERT_EQ(R.size(), 3u);
  EXPECT_EQ(R[0], FwAddressRecord(0xF00000));
  EXPECT_EQ(R[2].size(), 1u + 16 + 1);
  EXPECT_TRUE(BuildFwRecords(std::string(1024, '\xFF'), 0).empty());
  EXPECT_TRUE(BuildFwRecords(Image, -1).empty());
}

} // namespace
