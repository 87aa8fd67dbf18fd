/*
 * Checks how the link layer judges unit answers: transfer answers, the firmware-start, record and
 * end replies, the block check and its two-character encoding, and whether an answer body begins
 * with an expected letter or command echo. Each check returns a success flag and reports the
 * reason through an error group and code, which the tables pin for every case. Success sets both
 * to 0. T wraps a body in STX and ETX.
 */
#include "link/answer_checks.h"

#include <gtest/gtest.h>

namespace
{
std::string T(const std::string& Inner) { return "\x02" + Inner + "\x03"; }

struct ValidCase
{
  bool DfueMode;
  std::string Answer;
  bool Ok;
  int32_t Group, Code;
};
} // namespace

TEST(ValidDSfGDfueAnswer, Table)
{
  // In DfueMode, a body of ?, #, ! or = alone, or ?1, is refused with group 15 and codes 21 to 24.
  // Outside it only ? and ! are refused (codes 11 and 12), and ?1, !1, # and = pass. An answer
  // without a frame gives code 1 in both modes.
  const ValidCase cases[] = {
    {true, T("?"), false, 15, 21},      {true, T("#"), false, 15, 22},     {true, T("!"), false, 15, 23},
    {true, T("="), false, 15, 24},      {true, T("?1"), false, 15, 21},    {true, T("B003xyz"), true, 0, 0},
    {true, "\x02?", false, 15, 1},      {true, "", false, 15, 1},          {false, T("?"), false, 15, 11},
    {false, T("!"), false, 15, 12},     {false, T("?1"), true, 0, 0},      {false, T("!1"), true, 0, 0},
    {false, T("#"), true, 0, 0},        {false, T("="), true, 0, 0},       {false, "x", false, 15, 1},
  };
  for (const ValidCase& c : cases)
  {
    // Group and code start at -1, so every case proves that the call writes both.
    int32_t group = -1, code = -1;
    EXPECT_EQ(ValidDSfGDfueAnswer(c.DfueMode, c.Answer, group, code), c.Ok) << c.Answer;
    EXPECT_EQ(group, c.Group) << c.Answer;
    EXPECT_EQ(code, c.Code) << c.Answer;
  }
}

TEST(CheckFirmwareStartAnswer, Table)
{
  struct Case
  {
    std::string Answer;
    bool Ok;
    int32_t Group, Code;
    std::string Baud;
  };
  // "1Fx7" succeeds with baud "7", and text after the digit is ignored. "1F!n" is a refusal mapped
  // to codes 1, 2 and 3 for n = 0, 1 and 2, and 4 for anything else. A missing digit gives 6. A
  // body not starting with 1F, or an answer without STX, gives 5. On failure baud is cleared from
  // "stale".
  const Case cases[] = {
    {T("1F"), false, 10000, 6, ""},     {T("1F!1"), false, 10000, 2, ""},  {T("1Fx7"), true, 0, 0, "7"},
    {T("2F00"), false, 10000, 5, ""},   {T("1F!0"), false, 10000, 1, ""},  {T("1F!2"), false, 10000, 3, ""},
    {T("1F!9"), false, 10000, 4, ""},   {T("1Fx"), false, 10000, 6, ""},   {"", false, 10000, 5, ""},
    {T("1"), false, 10000, 5, ""},      {"1Fx5", false, 10000, 5, ""},         {T("1Fa5tail"), true, 0, 0, "5"},
  };
  for (const Case& c : cases)
  {
    int32_t group = -1, code = -1;
    std::string baud = "stale";
    EXPECT_EQ(CheckFirmwareStartAnswer(c.Answer, group, code, baud), c.Ok) << c.Answer;
    EXPECT_EQ(group, c.Group) << c.Answer;
    EXPECT_EQ(code, c.Code) << c.Answer;
    EXPECT_EQ(baud, c.Baud) << c.Answer;
  }
}

TEST(BootLoaderAnswers, RecordAndEnd)
{
  // Only the single byte \x06 succeeds. \x15, \x18, \x05 and X each have their own code. Anything
  // else, including two \x06 bytes or nothing at all, gives 33.
  const std::pair<std::string, int32_t> records[] = {{"\x06", 0},  {"\x15", 30}, {"\x18", 31}, {"\x05", 32},
                                                     {"X", 34},    {"", 33},     {"\x06\x06", 33}, {"?", 33}};
  for (const auto& [answer, code] : records)
  {
    int32_t group = -1, c = -1;
    EXPECT_EQ(CheckFirmwareRecordAnswer(answer, group, c), code == 0) << code;
    EXPECT_EQ(group, code == 0 ? 0 : 10000);
    EXPECT_EQ(c, code);
  }
  // In the shown cases, an answer whose last byte is r succeeds and "rx" fails. E and P give 40
  // and 41, and anything else gives 42. Every failure reports group 10000.
  const std::pair<std::string, int32_t> ends[] = {{"r", 0}, {"xxr", 0}, {"E", 40}, {"P", 41}, {"rx", 42}, {"", 42}};
  for (const auto& [answer, code] : ends)
  {
    int32_t group = -1, c = -1;
    EXPECT_EQ(CheckFirmwareEndAnswer(answer, group, c), code == 0) << answer;
    EXPECT_EQ(group, code == 0 ? 0 : 10000);
    EXPECT_EQ(c, code);
  }
}

TEST(BlockCheck, WorkedValues)
{
  // The check XORs the bytes onto the start value, skips STX and stops after the first ETX or ETB,
  // which it includes: a^b^c^ETX = 0x63. ByteToCheckChars adds 32 to each nibble, so 6 and 3
  // become '&' and '#', and 0xFF becomes "//".
  const uint8_t abc = CalcBlockCheck(0, "\x02" "abc\x03xyz");
  EXPECT_EQ(abc, 0x63);
  EXPECT_EQ(ByteToCheckChars(abc), "&#");
  EXPECT_EQ(CalcBlockCheck(0, "\x02" "abc\x17xyz"), 0x61 ^ 0x62 ^ 0x63 ^ 0x17); // stops after ETB
  EXPECT_EQ(CalcBlockCheck(0, "ab\x02" "c"), 0x61 ^ 0x62 ^ 0x63);             // STX skipped anywhere
  EXPECT_EQ(CalcBlockCheck(0x55, ""), 0x55);
  // 0x10 ^ 0x03 = 0x13. The bytes after ETX are not counted.
  EXPECT_EQ(CalcBlockCheck(0x10, "\x03zzz"), 0x13);
  EXPECT_EQ(ByteToCheckChars(0xFF), "//");
  EXPECT_EQ(ByteToCheckChars(0x00), "  ");
  // The loop decodes the two characters back for all 256 values, proving the encoding is exact and
  // always two characters long.
  for (int b = 0; b < 256; ++b)
  {
    const std::string s = ByteToCheckChars(static_cast<uint8_t>(b));
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(((s[0] - 32) << 4) | (s[1] - 32), b);
  }
}

TEST(AnswerBodyBeginsWith, OnlyTheFirstByteOfTheBodyCounts)
{
  EXPECT_TRUE(AnswerBodyBeginsWith(T("B003xyz"), 'B'));
  EXPECT_TRUE(AnswerBodyBeginsWith(T("b"), 'b'));
  EXPECT_FALSE(AnswerBodyBeginsWith(T("?"), 'B')) << "a refusal in place of the letter";
  EXPECT_FALSE(AnswerBodyBeginsWith(T("b"), 'B')) << "letters are case-sensitive";
  EXPECT_FALSE(AnswerBodyBeginsWith(T(""), 'B'));
  EXPECT_FALSE(AnswerBodyBeginsWith("", 'B'));
  EXPECT_FALSE(AnswerBodyBeginsWith("B003", 'B')) << "no STX, no body";
}

TEST(AnswerBodyBeginsWith, TheEchoOfCommandAndNumberBelongsToItsCommand)
{
  // The body must start with the whole echo. An empty echo matches nothing, unlike a plain prefix
  // test, where the empty prefix would always match.
  EXPECT_TRUE(AnswerBodyBeginsWith(T("B003DFU"), std::string("B003")));
  EXPECT_TRUE(AnswerBodyBeginsWith(T("C061"), std::string("C061")));
  EXPECT_FALSE(AnswerBodyBeginsWith(T("B0619"), std::string("B003"))) << "another number's answer";
  EXPECT_FALSE(AnswerBodyBeginsWith(T("B00"), std::string("B003"))) << "shorter than the echo";
  EXPECT_FALSE(AnswerBodyBeginsWith(T("?"), std::string("B003")));
  EXPECT_FALSE(AnswerBodyBeginsWith(T("B003"), std::string())) << "nothing to echo, nothing belongs";
}
