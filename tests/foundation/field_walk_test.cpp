// Taking answers apart by walking an index: the cursor must give token for token what
// repeated CutString calls give, and the value lookup must find the same field as the
// record-by-record search it replaces, in the corners where a walk is easy to get wrong.

#include "foundation/answer_fields.h"
#include "foundation/string_helpers.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace
{
struct WalkCase
{
  const char* Name;
  std::string Text;
  size_t From;      // where the cursor starts (CutString works on the text from there)
  std::string Seps; // the separator of each cut, in turn
};

void PrintTo(const WalkCase& c, std::ostream* os)
{
  *os << c.Name;
}

class FieldCursorTable : public ::testing::TestWithParam<WalkCase>
{
};

// Every cut gives CutString's token, and the cursor's end and rest match the text CutString
// leaves, also after the text has run out.
TEST_P(FieldCursorTable, CutsLikeCutString)
{
  const WalkCase& c = GetParam();
  std::string copy = c.From < c.Text.size() ? c.Text.substr(c.From) : std::string();
  TFieldCursor cursor(c.Text, c.From);
  EXPECT_EQ(cursor.AtEnd(), copy.empty());
  for (size_t i = 0; i < c.Seps.size(); ++i)
  {
    SCOPED_TRACE("cut " + std::to_string(i));
    const std::string expected = CutString(copy, c.Seps[i]);
    EXPECT_EQ(cursor.Cut(c.Seps[i]), expected);
    EXPECT_EQ(cursor.AtEnd(), copy.empty());
    EXPECT_EQ(cursor.Rest(), copy);
  }
}

const std::string US = "\x1F";
const std::string RS = "\x1E";

INSTANTIATE_TEST_SUITE_P(
    Cases, FieldCursorTable,
    ::testing::Values(WalkCase{"TokensThenEnd", "1;2;;3", 0, ";;;;;;"},
                      WalkCase{"SeparatorFirst", ";a", 0, ";;;"},
                      WalkCase{"SeparatorLastEndsTheText", "a;", 0, ";;"},
                      WalkCase{"OnlySeparators", ";;;", 0, ";;;;"},
                      WalkCase{"NoSeparatorTakesAll", "abc", 0, "||"},
                      WalkCase{"EmptyText", "", 0, ";;"},
                      WalkCase{"StartInsideTheText", "A1" + US + "BX" + US + US + "C", 2, US + US + US + US},
                      WalkCase{"StartAtTheEnd", "ab", 2, ";"},
                      WalkCase{"StartBeyondTheEnd", "ab", 7, ";"},
                      WalkCase{"SeparatorsChangeBetweenCuts", "k=I|Name|host:1|x", 0, "=|||:|"},
                      WalkCase{"RecordsAndFields", "1" + RS + "2" + US + "3" + RS + US, 0, RS + US + RS + US + US},
                      WalkCase{"NulBytesAreText", std::string("a\0b;c", 5), 0, ";;"}),
    [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.Name); });

// The cursor walks a text it does not copy; a view of it stays valid while the text lives.
TEST(FieldCursor, ViewsPointIntoTheText)
{
  const std::string text = "ab;cd";
  TFieldCursor cursor(text);
  const std::string_view first = cursor.CutView(';');
  EXPECT_EQ(first, "ab");
  EXPECT_EQ(first.data(), text.data());
  EXPECT_EQ(cursor.CutView(';'), "cd");
  EXPECT_TRUE(cursor.AtEnd());
  EXPECT_EQ(cursor.CutView(';'), "");
}

std::string Telegram(const std::string& body)
{
  return "\x02" + body + "\x03";
}

struct LookupCase
{
  const char* Name;
  std::string Body;
  std::string Key;
  bool Found;
  std::string Value;
};

void PrintTo(const LookupCase& c, std::ostream* os)
{
  *os << c.Name;
}

class FindAnswerValueWalk : public ::testing::TestWithParam<LookupCase>
{
};

TEST_P(FindAnswerValueWalk, FindsTheFieldTheRecordSearchFinds)
{
  const LookupCase& c = GetParam();
  std::string value = "stale";
  // Expected is the value itself, so the result says whether the field was found.
  EXPECT_EQ(FindAnswerValue(c.Key, c.Value, Telegram(c.Body), value), c.Found);
  EXPECT_EQ(value, c.Value);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindAnswerValueWalk,
    ::testing::Values(
        LookupCase{"FirstCandidate", "A7/K" + US + "8/L", "K", true, "7"},
        LookupCase{"LaterRecord", "A1/A" + US + "2/B" + US + "3/C" + US + "4/D", "D", true, "4"},
        LookupCase{"FirstOfTwoEqualNames", "A1/A" + US + "2/K" + US + "3/K", "K", true, "2"},
        LookupCase{"SplitAtTheFirstSlash", "A1/A" + US + "5/6/K" + US + "6/K", "6/K", true, "5"},
        LookupCase{"RecordWithoutSlashIsPassed", "A1/A" + US + "novalue" + US + "9/K", "K", true, "9"},
        LookupCase{"EmptyValue", "A1/A" + US + "/K", "K", true, ""},
        LookupCase{"SeparatorAsLastByteEnds", "A1/A" + US, "A2", false, ""},
        LookupCase{"EmptyRecordEnds", "A1/A" + US + US + "2/K", "K", false, ""},
        LookupCase{"KeyOnlyInTheTextBeforeA", "x/KA1/A" + US + "2/B", "K", false, ""},
        LookupCase{"RecordsCountFromTheFirstSeparator", "1/K" + US + "A2/B" + US + "3/C", "K", false, ""},
        LookupCase{"NameWithTrailingText", "A1/A" + US + "2/KX", "K", false, ""}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.Name); });

// The records after the first separator are candidates even where they stand before the
// "A": the record search counted separators from the start of the body.
TEST(FindAnswerValueWalkOrder, RecordsBeforeTheAAreCandidatesToo)
{
  std::string value;
  EXPECT_TRUE(FindAnswerValue("K", "3", Telegram("x" + US + "3/K" + US + "A1/A"), value));
  EXPECT_EQ(value, "3");
}

// An answer of many records: the key in the very last one is found.
TEST(FindAnswerValueWalkOrder, KeyInTheLastOfManyRecords)
{
  std::string body = "A0/X";
  for (int i = 1; i < 20000; ++i)
    body += US + std::to_string(i) + "/R" + std::to_string(i);
  body += US + "42/K";
  std::string value;
  EXPECT_TRUE(FindAnswerValue("K", "42", Telegram(body), value));
  EXPECT_EQ(value, "42");
}
} // namespace
