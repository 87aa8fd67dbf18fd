// The two forms of a parameter value: what the unit stores and what the technician reads.
#include "ui/dialogs/para_value_format.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{
// One row of the display table: Typ picks the conversion the cases exercise ("D" date, "Z" time,
// "U" and "u" eight hex digits of Unix seconds, any other type passed through), Wert is the stored
// form and Shown the text expected for it.
struct TDisplayCase
{
  const char* Name;
  const char* Typ;
  const char* Wert;
  const char* Shown;
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TDisplayCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ParaWertToDisplayTest : public ::testing::TestWithParam<TDisplayCase>
{
};

// Two-digit years map into 1981..2080, so "810315" shows 1981 and "800315" shows 2080; a value
// that is no valid date, time or hex number comes back unchanged, and the "u" type shows zero as
// an empty field.
TEST_P(ParaWertToDisplayTest, ShowsTheDeviceValue)
{
  EXPECT_EQ(ParaWertToDisplay(GetParam().Wert, GetParam().Typ), GetParam().Shown);
}

// The generator makes each case's Name the test's suffix, so every Name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Types, ParaWertToDisplayTest,
    ::testing::Values(TDisplayCase{"DateOfThisCentury", "D", "250101", "01.01.2025"},
                      TDisplayCase{"Year81IsLastCentury", "D", "810315", "15.03.1981"},
                      TDisplayCase{"Year80IsThisCentury", "D", "800315", "15.03.2080"},
                      TDisplayCase{"DateKeepsItsSuffix", "D", "250101S", "01.01.2025S"},
                      TDisplayCase{"NoDateStaysAsItIs", "D", "251301", "251301"},
                      TDisplayCase{"Time", "Z", "235958", "23:59:58"},
                      TDisplayCase{"NoTimeStaysAsItIs", "Z", "246000", "246000"},
                      TDisplayCase{"UnixZero", "U", "00000000", "01.01.1970 00:00:00"},
                      TDisplayCase{"UnixTime", "U", "5E0BE100", "01.01.2020 00:00:00"},
                      TDisplayCase{"ExpiryZeroIsEmpty", "u", "00000000", ""},
                      TDisplayCase{"NoHexStaysAsItIs", "U", "XYZ", "XYZ"},
                      TDisplayCase{"OtherTypeAsItIs", "X", "abc ", "abc "}),
    [](const ::testing::TestParamInfo<TDisplayCase>& AInfo) { return std::string(AInfo.param.Name); });

// One row of the reverse table: the technician's Text for type Typ and the stored Wert it must
// give back.
struct TBackCase
{
  const char* Name;
  const char* Typ;
  const char* Text;
  const char* Wert; // the text itself when it cannot be converted
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TBackCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ParaWertFromDisplayTest : public ::testing::TestWithParam<TBackCase>
{
};

// Types other than "D" and "Z" all go to UnixToParaWert with the type, which is how "u" turns an
// empty text into "00000000" while "U" leaves it empty.
TEST_P(ParaWertFromDisplayTest, ConvertsBack)
{
  const TBackCase& C = GetParam();
  const std::string Typ = C.Typ;
  std::string Wert;
  if (Typ == "D")
    Wert = DatumToParaWert(C.Text);
  else if (Typ == "Z")
    Wert = ZeitToParaWert(C.Text);
  else
    Wert = UnixToParaWert(C.Text, Typ);
  EXPECT_EQ(Wert, C.Wert);
}

// A date is accepted only from 01.01.1981 to 31.12.2080, the years the two-digit form reads back;
// day and month are padded ("7.3.1999M" gives "990307M") and a trailing S or M is kept; a time
// without seconds gets "00"; Unix input needs a year from 1970 to 2069.
INSTANTIATE_TEST_SUITE_P(
    Types, ParaWertFromDisplayTest,
    ::testing::Values(TBackCase{"Date", "D", "01.01.2025", "250101"},
                      TBackCase{"DateWithSuffixS", "D", "01.01.2025S", "250101S"},
                      TBackCase{"DateWithSuffixM", "D", "7.3.1999M", "990307M"},
                      TBackCase{"DateWithTwoDigitYear", "D", "01.02.25", "250201"},
                      TBackCase{"LastYearTheUnitHolds", "D", "31.12.2080", "801231"},
                      TBackCase{"FirstYearTheUnitHolds", "D", "01.01.1981", "810101"},
                      // 2085 would be stored as 85 and read back as 1985.
                      TBackCase{"YearBeyondTheUnit", "D", "01.01.2085", "01.01.2085"},
                      // The day after the last one the unit holds: 81 would read back as 1981.
                      TBackCase{"FirstDayBeyondTheUnit", "D", "01.01.2081", "01.01.2081"},
                      TBackCase{"LastDayBeforeTheUnit", "D", "31.12.1980", "31.12.1980"},
                      TBackCase{"YearBeforeTheUnit", "D", "01.01.1980", "01.01.1980"},
                      TBackCase{"NoSuchDay", "D", "30.02.2025", "30.02.2025"},
                      TBackCase{"HalfTypedDate", "D", "01.01.", "01.01."},
                      TBackCase{"Time", "Z", "23:59:58", "235958"},
                      TBackCase{"TimeWithoutSeconds", "Z", "7:05", "070500"},
                      TBackCase{"NoSuchTime", "Z", "24:00:00", "24:00:00"},
                      TBackCase{"UnixTime", "U", "01.01.2020 00:00:00", "5E0BE100"},
                      TBackCase{"UnixDateOnly", "U", "01.01.2020", "5E0BE100"},
                      TBackCase{"EmptyExpiry", "u", "", "00000000"},
                      TBackCase{"EmptyUnixIsNoTime", "U", "", ""},
                      TBackCase{"UnixBeyond2069", "U", "01.01.2070 00:00:00", "01.01.2070 00:00:00"},
                      TBackCase{"UnixBefore1970", "u", "31.12.1969 23:59:59", "31.12.1969 23:59:59"}),
    [](const ::testing::TestParamInfo<TBackCase>& AInfo) { return std::string(AInfo.param.Name); });
} // namespace

// A date may carry at most one suffix, S passes and X fails; a time must be six digits with an
// hour below 24; a Unix value must be exactly eight hex digits in a year the unit holds.
TEST(ParaValueValidity, OnlyWhatTheUnitCanStoreIsValid)
{
  EXPECT_TRUE(IsValidParaDate("250101"));
  EXPECT_TRUE(IsValidParaDate("250101S"));
  EXPECT_FALSE(IsValidParaDate("250101X"));
  EXPECT_FALSE(IsValidParaDate("250101SS"));
  EXPECT_FALSE(IsValidParaDate("250230"));
  EXPECT_FALSE(IsValidParaDate("01.01.2085"));
  EXPECT_TRUE(IsValidParaTime("000000"));
  EXPECT_FALSE(IsValidParaTime("240000"));
  EXPECT_FALSE(IsValidParaTime("1200001"));
  EXPECT_TRUE(IsValidParaUnixTime("5E0BE100"));
  EXPECT_FALSE(IsValidParaUnixTime("5E0BE10"));
  EXPECT_FALSE(IsValidParaUnixTime("FFFFFFFF")) << "2106 is no year of the unit";
  int64_t V = 0;
  // The integer check allows a sign and leading zeros and hands the number back through the
  // pointer: "-0042" gives -42; a lone sign, an empty text and a number too big for int64_t fail.
  EXPECT_TRUE(IsValidParaInteger("-0042", &V));
  EXPECT_EQ(V, -42);
  EXPECT_FALSE(IsValidParaInteger("+"));
  EXPECT_FALSE(IsValidParaInteger(""));
  EXPECT_FALSE(IsValidParaInteger("99999999999999999999"));
}

// The old value sets the width and whether a plus sign is written: with "+0012" (five characters),
// "7" becomes "+0007" and "-5" "-0005"; an old value without sign gives none, a longer new value
// is not cut, and an empty old value leaves the digits bare.
TEST(ParaValueInteger, KeepsTheWidthAndSignOfTheOldValue)
{
  EXPECT_EQ(IntegerToParaWert("7", "+0012"), "+0007");
  EXPECT_EQ(IntegerToParaWert("-5", "+0012"), "-0005");
  EXPECT_EQ(IntegerToParaWert("43", "0042"), "0043");
  EXPECT_EQ(IntegerToParaWert("123456", "0042"), "123456") << "a longer value is not cut";
  EXPECT_EQ(IntegerToParaWert("5", ""), "5");
}

// Items are split at ';' and the list stops at the first empty item, so a trailing ';' adds
// nothing and "a;;b" keeps only "a".
TEST(ParaValueChoices, ListEndsAtTheFirstEmptyItem)
{
  EXPECT_EQ(SplitChoiceList("aus;ein"), (std::vector<std::string>{"aus", "ein"}));
  EXPECT_EQ(SplitChoiceList("aus;ein;"), (std::vector<std::string>{"aus", "ein"}));
  EXPECT_EQ(SplitChoiceList("a;;b"), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(SplitChoiceList("").empty());
}
