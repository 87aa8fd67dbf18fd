#include "device/dsfg_telegram.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{
const std::string US = "\x1F";
}

TEST(DSfGTelegram, FieldsInTheirOrder)
{
  std::string T = "stale text is replaced";
  BuildDSfGTelegram('A', 'B', "?", T);
  EXPECT_EQ(T, "\x02" "B" + US + "255" + US + "1" + US + "1" + US + "1" + US + "A" + US + "A" + US + "J" + US +
                   "M" + US + "1" + US + "?" "\x1C\x03");
}

TEST(DSfGTelegram, DataIsTakenAsItIs)
{
  // No validation: control characters and Latin-1 bytes of the data go into the text unchanged.
  std::string T;
  BuildDSfGTelegram('Z', 'A', std::string("x\x1Fy\xDC\0z", 6), T);
  EXPECT_EQ(T.substr(T.size() - 8), std::string("x\x1Fy\xDC\0z\x1C\x03", 8));
}

struct BlockCheckCase
{
  const char* Name;
  char Sender, Receiver;
  std::string Data;
  std::string CheckChars; // worked by hand: XOR of every byte after STX up to and including ETX
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const BlockCheckCase& C, std::ostream* AOut) { *AOut << C.Name; }

class DSfGTelegramBlockCheck : public testing::TestWithParam<BlockCheckCase>
{};

TEST_P(DSfGTelegramBlockCheck, WorkedValues)
{
  const BlockCheckCase& C = GetParam();
  std::string T;
  BuildDSfGTelegram(C.Sender, C.Receiver, C.Data, T);
  EXPECT_EQ(DSfGBlockCheckChars(T), C.CheckChars);
  EXPECT_EQ(DSfGTelegramWithBlockCheck(C.Sender, C.Receiver, C.Data), T + C.CheckChars);
}

// Empty data: 'A' ^ "255" ^ "1" x3 ^ 'Z' ^ 'A' ^ 'J' ^ 'M' ^ '1' ^ FS ^ ETX (ten US cancel) = 0x70 -> "' ".
INSTANTIATE_TEST_SUITE_P(, DSfGTelegramBlockCheck,
                         testing::Values(BlockCheckCase{"EmptyData", 'Z', 'A', "", "' "},
                                         BlockCheckCase{"QuestionMark", 'A', 'B', "?", "%'"},
                                         BlockCheckCase{"Digits", 'B', 'C', "123", "%*"}),
                         [](const testing::TestParamInfo<BlockCheckCase>& I) { return std::string(I.param.Name); });

TEST(DSfGTelegram, BlockCheckStopsAtTheFirstEtx)
{
  std::string T;
  BuildDSfGTelegram('Z', 'A', "", T);
  EXPECT_EQ(DSfGBlockCheckChars(T + "trailing bytes"), "' ");
}
