/*
 * Checks the text helpers against tables of inputs and expected results: field extraction between
 * delimiter characters, token cutting, padding and trimming, number and IP address normalization,
 * control-character naming, digit checks, character-set comparison, XOR checksums, and the
 * telegram lookups FindAnswerValue and SplitAndCompare. ExtractString runs as a parameterized
 * table with one gtest case per row, and again in a seeded random sweep that checks invariants
 * rather than exact fields. Telegram inputs are built by B from STX, body and ETX pieces, and many
 * cases hold NUL or high bytes to show that the helpers treat the text as raw bytes.
 */
#include "foundation/string_helpers.h"

#include <gtest/gtest.h>

#include <ostream>

#include <random>

namespace
{
// STX opens a telegram body, ETX closes it and US separates records inside it. Given as a
// delimiter, NUL means there is no delimiter on that side, as the NullLeft and NullRight cases
// show.
const char STX = '\x02';
const char ETX = '\x03';
const char US = '\x1F';
const char NUL = '\0';

// Joins the pieces in order. Literals stay separate because a hex escape swallows every hex digit
// after it, so "\x02B003" would be one escape. A piece such as std::string(1, '\0') keeps an
// embedded NUL that a plain literal would cut off when it becomes a std::string.
std::string B(std::initializer_list<std::string> Parts)
{
  std::string s;
  for (const auto& p : Parts)
    s += p;
  return s;
}
} // namespace

// ---------------------------------------------------------------- ExtractString

struct ExtractCase
{
  // Name becomes the gtest case name through the lambda at the end of the instantiation, so each
  // Name must be unique and made only of letters, digits and underscores.
  const char* Name;
  std::string S;
  char Left;
  char Right;
  // Index counts delimiters from zero. In "a;b;c", 0 gives "b", 1 gives "c" and 2 gives "". Every
  // negative index, down to INT32_MIN, gives the text before the first delimiter.
  int32_t Index;
  std::string Expected;
};

// When a case fails, gtest prints only the case name instead of the raw bytes of S and Expected,
// which hold control characters.
void PrintTo(const ExtractCase& c, std::ostream* os)
{
  *os << c.Name;
}

class ExtractStringTable : public ::testing::TestWithParam<ExtractCase>
{
};

TEST_P(ExtractStringTable, GivesTheField)
{
  const ExtractCase& c = GetParam();
  EXPECT_EQ(ExtractString(c.S, c.Left, c.Right, c.Index), c.Expected);
}

// With Left NUL the field starts at the beginning of the text, and even index 5 gives "a". With
// Right NUL it runs to the end, so it gives "b;c". In RecordWithHighByteAndNul no third US follows
// the second record, so the field runs on and keeps the closing ETX.
INSTANTIATE_TEST_SUITE_P(
  Cases, ExtractStringTable,
  ::testing::Values(ExtractCase{"SecondField", "a;b;c", ';', ';', 0, "b"},
                    ExtractCase{"ThirdField", "a;b;c", ';', ';', 1, "c"},
                    ExtractCase{"PastTheLastDelimiter", "a;b;c", ';', ';', 2, ""},
                    ExtractCase{"NegativeIndexFromTheStart", "a;b;c", ';', ';', -1, "a"},
                    ExtractCase{"NullLeftFromTheStart", "a;b;c", NUL, ';', 5, "a"},
                    ExtractCase{"NullRightToTheEnd", "a;b;c", ';', NUL, 0, "b;c"},
                    ExtractCase{"EmptyLastField", "a;b;", ';', ';', 1, ""},
                    ExtractCase{"EmptyMiddleField", "a;;c", ';', ';', 0, ""},
                    ExtractCase{"EmptyText", "", ';', ';', 0, ""},
                    ExtractCase{"EmptyTextNoDelimiters", "", NUL, NUL, -1, ""},
                    ExtractCase{"NoDelimitersWholeText", "abc", NUL, NUL, 0, "abc"},
                    // The largest index must neither wrap nor scan past the text.
                    ExtractCase{"LargestIndex", "a;b;c", ';', ';', INT32_MAX, ""},
                    ExtractCase{"SmallestIndex", "a;b;c", ';', ';', INT32_MIN, "a"},
                    // Telegram use: body, n-th record, bytes above 127 and NUL inside.
                    ExtractCase{"TelegramBody", B({"\x02", "B003", "\x1F", "12", "\x03"}), STX, ETX, 0,
                                B({"B003", "\x1F", "12"})},
                    ExtractCase{"RecordWithHighByteAndNul",
                                B({"x", "\x1F", "r1", "\x1F", "r\xDC", std::string(1, '\0'), "2", "\x03"}), US, US, 1,
                                B({"r\xDC", std::string(1, '\0'), "2", "\x03"})},
                    // A NUL byte in the text is never taken for a NUL delimiter.
                    ExtractCase{"NulInTextIsNoDelimiter", std::string("a\0b;c", 5), NUL, ';', 0,
                                std::string("a\0b", 3)}),
  [](const ::testing::TestParamInfo<ExtractCase>& info) { return std::string(info.param.Name); });

// Uses a fixed seed so that a failure repeats. Texts are 0 to 11 bytes long and drawn only from
// the delimiter alphabet, so delimiters are dense. The invariants are that the field is never
// longer than the text, always occurs in it, and never holds a real right delimiter.
TEST(ExtractString, ArbitraryBytesNeverLeaveTheText)
{
  std::mt19937 rng(7);
  const char delims[] = {NUL, ';', STX, ETX, US, '\xFF'};
  for (int round = 0; round < 5000; ++round)
  {
    std::string s(rng() % 12, '\0');
    for (char& ch : s)
      ch = delims[rng() % 6];
    const char l = delims[rng() % 6];
    const char r = delims[rng() % 6];
    // rng() % 16 lies in 0..15, so subtracting 3 gives -3..12. This covers negative, in-range and
    // past-the-end indexes for texts of up to 11 bytes.
    const int32_t index = static_cast<int32_t>(rng() % 16) - 3;
    const std::string f = ExtractString(s, l, r, index);
    ASSERT_LE(f.size(), s.size());
    // find returns 0 for an empty field, so an empty result always passes here. A non-empty field
    // must appear contiguously in s.
    ASSERT_NE(s.find(f), std::string::npos);
    // A NUL right delimiter lets the field run to the end, where it may contain NUL bytes from the
    // text, so only a real right delimiter must be absent from the field.
    if (r != NUL)
    {
      ASSERT_EQ(f.find(r), std::string::npos);
    }
  }
}

// ---------------------------------------------------------------- CutString

TEST(CutString, TakesTokensOffTheFront)
{
  struct Case
  {
    std::string S;
    char Sep;
    std::string Token, Rest;
  };
  // CutString returns the text before the first separator and leaves only the text after it in s.
  // With no separator, the whole text is the token and s becomes empty. A leading separator gives
  // an empty token.
  const Case cases[] = {{"Dev1=M", '=', "Dev1", "M"}, {"abc", '|', "abc", ""}, {"=x", '=', "", "x"},
                        {"", '=', "", ""},           {"a=", '=', "a", ""},     {"a=b=c", '=', "a", "b=c"}};
  for (const Case& c : cases)
  {
    std::string s = c.S;
    EXPECT_EQ(CutString(s, c.Sep), c.Token) << c.S;
    EXPECT_EQ(s, c.Rest) << c.S;
  }
}

// The empty field between ";;" comes out as its own token. A trailing separator would yield no
// final empty token, because "a=" already leaves s empty and the loop stops.
TEST(CutString, LoopConsumesEveryToken)
{
  std::string s = "1;2;;3";
  std::vector<std::string> tokens;
  while (!s.empty())
    tokens.push_back(CutString(s, ';'));
  EXPECT_EQ(tokens, (std::vector<std::string>{"1", "2", "", "3"}));
}

// ---------------------------------------------------------------- padding and trimming

TEST(PadAndTrim, FollowTheirRules)
{
  // Padding only lengthens the text: a text already at or past the width comes back unchanged, as
  // "1234" does with width 3.
  EXPECT_EQ(PadLeft("7", '0', 3), "007");
  EXPECT_EQ(PadLeft("1234", '0', 3), "1234");
  EXPECT_EQ(PadRight("ab", ' ', 5), "ab   ");
  EXPECT_EQ(PadRight("abcdef", ' ', 5), "abcdef");
  EXPECT_EQ(PadLeft("", '0', 0), "");
  EXPECT_EQ(PadRight("", 'x', 255), std::string(255, 'x'));

  // Trimming removes only the given character, and only from its own end. Inner occurrences,
  // occurrences at the other end and other characters stay. A text made wholly of that character
  // becomes empty.
  EXPECT_EQ(TrimRightChar("12  ", ' '), "12");
  EXPECT_EQ(TrimRightChar(" 12 x", ' '), " 12 x");
  EXPECT_EQ(TrimLeftChar("0012", '0'), "12");
  EXPECT_EQ(TrimLeftChar("0000", '0'), "");
  EXPECT_EQ(TrimRightChar("", ' '), "");
  EXPECT_EQ(TrimLeftChar(" 0 1", '0'), " 0 1"); // blanks are not the trimmed character
  EXPECT_EQ(RemoveChar("a.b..c.", '.'), "abc");
  // The three-byte length keeps the embedded NUL in the input, showing that RemoveChar treats NUL
  // as an ordinary byte.
  EXPECT_EQ(RemoveChar(std::string("a\0b", 3), '\0'), "ab");
}

// ---------------------------------------------------------------- NormalizeNumberString

TEST(NormalizeNumberString, Table)
{
  // Leading zeros after an optional sign go. A bare sign or only zeros gives "0", and a leading
  // point or comma gets a 0 before it ("-,25" gives "-0,25"). "+000" gives "0", while "+12" keeps
  // its plus. Trailing zeros and non-digit tails stay, and a leading blank leaves the text
  // untouched.
  const std::pair<std::string, std::string> cases[] = {
    {"-007.5", "-7.5"}, {"+000", "0"}, {".5", "0.5"},   {"-,25", "-0,25"}, {"+12", "+12"},  {"0012a", "12a"},
    {"", ""},           {"-", "0"},    {"0", "0"},      {"100", "100"},    {"-0.50", "-0.50"}, {" 7", " 7"}};
  for (const auto& [in, out] : cases)
    EXPECT_EQ(NormalizeNumberString(in), out) << "'" << in << "'";
}

// ---------------------------------------------------------------- IP addresses

TEST(IPAddress, StripAndPadZeros)
{
  // Each dot-separated group loses its leading zeros, but an all-zero group keeps a single 0.
  // Empty groups and a trailing dot pass through unchanged.
  EXPECT_EQ(StripIPAddressZeros("192.168.001.010"), "192.168.1.10");
  EXPECT_EQ(StripIPAddressZeros("010.000.0.1"), "10.0.0.1");
  EXPECT_EQ(StripIPAddressZeros("1..2."), "1..2.");
  EXPECT_EQ(StripIPAddressZeros(""), "");
  EXPECT_EQ(StripIPAddressZeros("."), ".");

  // Each group is padded to three digits, and an empty group becomes 000. A trailing dot is
  // dropped ("1.2." gives "001.002"), and a group longer than three digits stays as it is.
  EXPECT_EQ(PadIPAddressZeros("192.168.1.10"), "192.168.001.010");
  EXPECT_EQ(PadIPAddressZeros("1.2."), "001.002");
  EXPECT_EQ(PadIPAddressZeros(".5"), "000.005");
  EXPECT_EQ(PadIPAddressZeros(""), "");
  EXPECT_EQ(PadIPAddressZeros("1234.5"), "1234.005");
}

// ---------------------------------------------------------------- control characters

TEST(MakeControlCharsReadable, NamesEveryControlCharacter)
{
  // Each byte below 32 becomes its bracketed name from CtrlCharNames, indexed by the byte value.
  // 127 and bytes above it are copied unchanged.
  EXPECT_EQ(MakeControlCharsReadable(B({"\x02", "12", "\x03"})), "<STX>12<ETX>");
  EXPECT_EQ(MakeControlCharsReadable(std::string("\0\x1F\x7F\x80\xDC", 5)), "<NUL><US>\x7F\x80\xDC");
  EXPECT_STREQ(CtrlCharNames[0x0D], "<CR>");
  EXPECT_STREQ(CtrlCharNames[0x17], "<ETB>");
  std::string all;
  for (int c = 0; c < 32; ++c)
    all += static_cast<char>(c);
  const std::string shown = MakeControlCharsReadable(all);
  // "<NUL><SOH><STX>" is exactly 15 characters and "<RS><US>" is 8, so these substrings pin the
  // first three and last two names of the run 0..31.
  EXPECT_EQ(shown.substr(0, 15), "<NUL><SOH><STX>");
  EXPECT_EQ(shown.substr(shown.size() - 8), "<RS><US>");
  // No raw byte below 32 is left anywhere in the output.
  EXPECT_EQ(shown.find_first_of(all), std::string::npos);
}

// ---------------------------------------------------------------- IsDecimalDigits, IsHexDigits

TEST(DigitChecks, OnlyNonEmptyRunsOfTheirDigits)
{
  // Both checks need at least one character and reject signs, blanks, prefixes, an embedded NUL
  // and bytes above 127. IsHexDigits accepts both letter cases.
  EXPECT_TRUE(IsDecimalDigits("0123456789"));
  EXPECT_FALSE(IsDecimalDigits(""));
  EXPECT_FALSE(IsDecimalDigits("-1"));
  EXPECT_FALSE(IsDecimalDigits("12 "));
  EXPECT_FALSE(IsDecimalDigits("1A"));
  EXPECT_FALSE(IsDecimalDigits(std::string("1\0", 2)));

  EXPECT_TRUE(IsHexDigits("0123456789ABCDEFabcdef"));
  EXPECT_FALSE(IsHexDigits(""));
  EXPECT_FALSE(IsHexDigits("0x1F"));
  EXPECT_FALSE(IsHexDigits("1G"));
  EXPECT_FALSE(IsHexDigits("\xC1"));
}

// ---------------------------------------------------------------- SameCharSet, XorChecksum

TEST(SameCharSet, ComparesLengthAndMembership)
{
  // The texts must have equal length and the same set of distinct characters, so "AAB" matches
  // "ABB" although the counts differ. Case matters, and two empty texts match.
  EXPECT_TRUE(SameCharSet("AAB", "ABB"));
  EXPECT_TRUE(SameCharSet("", ""));
  EXPECT_TRUE(SameCharSet("123", "321"));
  EXPECT_FALSE(SameCharSet("ab", "AB"));
  EXPECT_FALSE(SameCharSet("ab", "abc"));
  EXPECT_FALSE(SameCharSet("abc", "abd"));
}

TEST(XorChecksum, XorsAllBytes)
{
  // The empty text gives 0, the identity of XOR. "\xFF\x0F" giving 0xF0 shows the bytes are
  // combined as unsigned values.
  EXPECT_EQ(XorChecksum(""), 0);
  EXPECT_EQ(XorChecksum("a"), 0x61);
  EXPECT_EQ(XorChecksum("abc"), 0x61 ^ 0x62 ^ 0x63);
  EXPECT_EQ(XorChecksum("\xFF\x0F"), 0xF0);
}

// ---------------------------------------------------------------- FindAnswerValue

TEST(FindAnswerValue, FindsTheNamedField)
{
  // Body: "A" + "1/K1" US "2/K2" US "12/K3"
  const std::string tel = B({"\x02", "A1/K1\x1F", "2/K2\x1F", "12/K3", "\x03"});
  // After the leading "A", the body holds value/name records separated by US. A lookup matches the
  // name after the slash and hands back the text before it. Every call overwrites value, starting
  // from "stale".
  std::string value = "stale";
  EXPECT_TRUE(FindAnswerValue("K1", "1", tel, value));
  EXPECT_EQ(value, "1");
  EXPECT_TRUE(FindAnswerValue("K2", "2", tel, value));
  EXPECT_EQ(value, "2");
  EXPECT_TRUE(FindAnswerValue("K3", "21", tel, value)); // same set of characters
  EXPECT_EQ(value, "12");
  // A found name whose value fails the comparison still returns false, but value keeps what was
  // found. An unknown name leaves value empty.
  EXPECT_FALSE(FindAnswerValue("K3", "13", tel, value)); // found, but not the expected value
  EXPECT_EQ(value, "12");
  EXPECT_FALSE(FindAnswerValue("k1", "1", tel, value)); // names are case-sensitive
  EXPECT_EQ(value, "");
}

TEST(FindAnswerValue, MissingFieldsGiveFalseAndEmpty)
{
  std::string value = "stale";
  // Only the first iteration starts from "stale"; the later ones start from the empty result of
  // the one before. In the last case, K1 sits after an empty record and is never reached.
  const std::string cases[] = {
    B({"\x02", "B1/K1", "\x03"}),         // no "A" in the body
    B({"\x02", "A\x1F", "1/K1", "\x03"}), // first candidate empty: the search stops
    B({"\x02", "A", "\x03"}),             // body shorter than 2
    "",                                   // nothing at all
    B({"\x02", "A1/K9\x1F\x1F", "3/K1", "\x03"}), // an empty record ends the search
  };
  for (const std::string& tel : cases)
  {
    EXPECT_FALSE(FindAnswerValue("K1", "1", tel, value));
    EXPECT_EQ(value, "");
  }
}

// ---------------------------------------------------------------- SplitAndCompare

TEST(SplitAndCompare, SplitsTheEcho)
{
  // Start is one-based: STX and C are positions 1 and 2. The rest is split at US into the old and
  // new values, and the result is true when they differ. Without a US the whole rest is the old
  // value and the new one is empty, which counts as different.
  std::string oldV, newV;
  // Answer: STX "C" then R, then ETX; Start 3 points at R.
  EXPECT_FALSE(SplitAndCompare(3, B({"\x02", "C", "5\x1F", "5", "\x03"}), oldV, newV));
  EXPECT_EQ(oldV, "5");
  EXPECT_EQ(newV, "5");
  EXPECT_TRUE(SplitAndCompare(3, B({"\x02", "C", "5\x1F", "6", "\x03"}), oldV, newV));
  EXPECT_EQ(oldV, "5");
  EXPECT_EQ(newV, "6");
  EXPECT_TRUE(SplitAndCompare(3, B({"\x02", "C", "old", "\x03"}), oldV, newV));
  EXPECT_EQ(oldV, "old");
  EXPECT_EQ(newV, "");
}

TEST(SplitAndCompare, ShortRestIsFalseWithBothEmpty)
{
  // A one-character rest: the rule (fewer than 2 characters) holds, so "5" alone is False.
  std::string oldV = "x", newV = "y";
  EXPECT_FALSE(SplitAndCompare(3, B({"\x02", "C", "5", "\x03"}), oldV, newV));
  EXPECT_EQ(oldV, "");
  EXPECT_EQ(newV, "");
  // Starts past the end (including INT32_MAX), empty or one-byte answers, and zero or negative
  // starts all give false and clear both outputs.
  const std::pair<int32_t, std::string> outOfRange[] = {
    {100, "\x02" "C55\x03"}, {INT32_MAX, "\x02" "C55\x03"}, {1, ""}, {1, "x"}, {0, "ab"}, {-5, "a"}};
  for (const auto& [start, answer] : outOfRange)
  {
    // Assigning a char makes a one-character string, so both outputs are non-empty before each
    // call and the clearing can be seen.
    oldV = 'x';
    newV = 'y';
    EXPECT_FALSE(SplitAndCompare(start, answer, oldV, newV)) << start;
    EXPECT_EQ(oldV, "");
    EXPECT_EQ(newV, "");
  }
}
