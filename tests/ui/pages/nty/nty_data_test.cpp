// The NTY texts without the window: which DNTY.dat lines are offered, and the records of the
// unit's mask answer.
#include "ui/pages/nty/nty_data.h"

#include <gtest/gtest.h>
#include <ostream>

namespace
{
// One line of DNTY.dat and what the parse should make of it; Letter and TypeName are only checked
// when Offered is true.
struct TLineCase
{
  const char* Name;
  const char* Line;
  bool Offered;
  char Letter;
  const char* TypeName;
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TLineCase& C, std::ostream* AOut) { *AOut << C.Name; }

class ParseDNTYLineTest : public ::testing::TestWithParam<TLineCase>
{
};

TEST_P(ParseDNTYLineTest, OffersOnlyMarkedSingleLetters)
{
  // Both outputs start with values no case expects, so a parse that offers a line but leaves an
  // output unwritten fails, e.g. "EmptyName" must turn "vorher" into "".
  char Letter = '?';
  std::string Name = "vorher";
  ASSERT_EQ(ParseDNTYLine(GetParam().Line, Letter, Name), GetParam().Offered);
  if (GetParam().Offered)
  {
    EXPECT_EQ(Letter, GetParam().Letter);
    EXPECT_EQ(Name, GetParam().TypeName);
  }
}

// By these cases a line is offered only when its first ';' field is one character and its third is
// exactly "T" or "t"; any fields after the third are ignored.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseDNTYLineTest,
    ::testing::Values(TLineCase{"UpperT", "A;Alarm;T", true, 'A', "Alarm"},
                      TLineCase{"LowerT", "Y;Warnung;t", true, 'Y', "Warnung"},
                      TLineCase{"EmptyName", "Q;;T", true, 'Q', ""},
                      TLineCase{"MoreFields", "R;Revision;T;x", true, 'R', "Revision"},
                      TLineCase{"NotOffered", "Z;Info;F", false, 0, ""},
                      TLineCase{"FlagTooLong", "Z;Info;TT", false, 0, ""},
                      TLineCase{"LetterTooLong", "XY;zu lang;T", false, 0, ""},
                      TLineCase{"NoLetter", ";leer;T", false, 0, ""},
                      TLineCase{"NoFlag", "Q;ohne Kennzeichen", false, 0, ""},
                      TLineCase{"Empty", "", false, 0, ""}),
    [](const ::testing::TestParamInfo<TLineCase>& AInfo) { return std::string(AInfo.param.Name); });

struct TAnswerCase
{
  const char* Name;
  std::string Answer;
  bool Known;
  // Records as "letter=mask:shown" joined with "|".
  std::string Records;
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TAnswerCase& C, std::ostream* AOut) { *AOut << C.Name; }

// Writes the records in the form of TAnswerCase::Records, e.g. letter A with mask "HR" and shown
// "H R " gives "A=HR:H R ".
std::string Joined(const std::vector<TNTYMaskRecord>& ARecords)
{
  std::string Result;
  for (const TNTYMaskRecord& R : ARecords)
  {
    if (!Result.empty())
      Result += '|';
    Result += R.Letter + ("=" + R.Mask) + ":" + R.Shown;
  }
  return Result;
}

class ParseNTYAnswerTest : public ::testing::TestWithParam<TAnswerCase>
{
};

TEST_P(ParseNTYAnswerTest, RecordsOfTheAnswer)
{
  // Two records are there before the call, and every case expects only its own records, so the
  // parse must empty the vector even for an answer it does not take.
  std::vector<TNTYMaskRecord> Records(2);
  EXPECT_EQ(ParseNTYAnswer(GetParam().Answer, Records), GetParam().Known);
  EXPECT_EQ(Joined(Records), GetParam().Records);
}

// 45 characters: the mask keeps the first 40, while the shown text has all 45, each followed by a
// space (90 characters).
const std::string Long45(45, 'M');

// The records follow the first field after STX, split at US; empty ones are skipped, and an empty
// mask shows as "<nicht definiert>".
INSTANTIATE_TEST_SUITE_P(
    Answers, ParseNTYAnswerTest,
    ::testing::Values(
        TAnswerCase{"Masks", "\x02" "A1\x1f" "AHR\x1f" "BX\x03", true, "A=HR:H R |B=X:X "},
        TAnswerCase{"UndefinedMask", "\x02" "A1\x1f" "C\x03", true, "C=:<nicht definiert>"},
        TAnswerCase{"EmptyRecordsSkipped", "\x02" "A1\x1f\x1f" "D\x1f\x03", true, "D=:<nicht definiert>"},
        TAnswerCase{"NoRecords", "\x02" "A\x03", true, ""},
        TAnswerCase{"LongMaskCutButShownInFull", "\x02" "A1\x1f" "A" + Long45 + "\x03", true,
                    "A=" + Long45.substr(0, 40) + ":" + [] {
                      std::string S;
                      for (int I = 0; I < 45; ++I)
                        S += "M ";
                      return S;
                    }()},
        TAnswerCase{"OtherCommand", "\x02" "N1\x1f" "AHR\x03", false, ""},
        TAnswerCase{"EmptyBody", "\x02\x03", false, ""},
        TAnswerCase{"NoFrame", "", false, ""}),
    [](const ::testing::TestParamInfo<TAnswerCase>& AInfo) { return std::string(AInfo.param.Name); });
} // namespace
