// The error list: decoding the answer to "F" and the texts of its entries from the
// definition files.

#include "device/error_list.h"
#include "foundation/program_files.h"
#include "tools/sim_service_knobs.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <ostream>

namespace
{
const std::string STX = "\x02", ETX = "\x03", US = "\x1F";

struct TDecodeCase
{
  const char* Name;
  std::string Answer;
  std::string Err1, Err2, Err3, Pending;
  int Word;
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TDecodeCase& C, std::ostream* AOut) { *AOut << C.Name; }

class DecodeFehlerlisteTest : public testing::TestWithParam<TDecodeCase>
{};

TEST_P(DecodeFehlerlisteTest, Fields)
{
  const TDecodeCase& C = GetParam();
  std::string E1 = "x", E2 = "x", E3 = "x", Pending = "x";
  int Word = -7;
  DecodeFehlerliste(C.Answer, E1, E2, E3, Pending, Word);
  EXPECT_EQ(E1, C.Err1);
  EXPECT_EQ(E2, C.Err2);
  EXPECT_EQ(E3, C.Err3);
  EXPECT_EQ(Pending, C.Pending);
  EXPECT_EQ(Word, C.Word);
}

const TDecodeCase DecodeCases[] = {
    {"NoFatalFields", STX + "FAbZ" + US + "5" + ETX, "", "", "", "AbZ", 5},
    {"GapOneAndThree", STX + "F#10815#30042Ab" + US + "32773" + ETX, "0815", "", "0042", "Ab", 32773},
    {"AllThreeNoPending", STX + "F#1aaaa#2bbbb#3cccc" + US + "0" + ETX, "aaaa", "bbbb", "cccc", "", 0},
    {"NoDSfGWord", STX + "FAB" + ETX, "", "", "", "AB", 0},
    {"EmptyList", STX + "F" + US + "0" + ETX, "", "", "", "", 0},
    {"OnlyTheCommand", STX + "F" + ETX, "", "", "", "", 0},
    {"EmptyAnswer", "", "", "", "", "", 0},
    // A field cut off after its marker keeps what came: the unit did report a fatal error.
    {"FieldCutOffAfterMarker", STX + "F#108" + ETX, "08", "", "", "", 0},
    {"FieldCutOffAtTheEnd", STX + "F#1", "", "", "", "", 0},
    {"SecondFieldCutOff", STX + "F#1abcd#2x" + US + "4" + ETX, "abcd", "x", "", "", 4},
    // Two full fields claim 12 characters; the answer ends before: no pending text.
    {"StartPastTheEnd", STX + "F#1abcd#3ef" + ETX, "abcd", "", "ef", "", 0},
    // Only bits 0..15 of the word count, however long the number is.
    {"WordBeyondSixteenBits", STX + "FA" + US + "65536" + ETX, "", "", "", "A", 0},
    {"WordKeepsItsLowBits", STX + "FA" + US + "65537" + ETX, "", "", "", "A", 1},
    {"WordBeyondAnyInteger", STX + "FA" + US + "18446744073709617157" + ETX, "", "", "", "A", 5},
    {"WordWithPlusSign", STX + "FA" + US + "+32768" + ETX, "", "", "", "A", 32768},
    // A word that is no number is unreadable, never "no errors".
    {"WordNotANumber", STX + "FA" + US + "x5" + ETX, "", "", "", "A", DSfGWordUnreadable},
    {"WordWithTrailingText", STX + "FA" + US + "5x" + ETX, "", "", "", "A", DSfGWordUnreadable},
    {"NegativeWord", STX + "FA" + US + "-1" + ETX, "", "", "", "A", DSfGWordUnreadable},
    {"EmptyWord", STX + "FA" + US + ETX, "", "", "", "A", DSfGWordUnreadable},
    {"OnlyASign", STX + "F" + US + "+" + ETX, "", "", "", "", DSfGWordUnreadable},
    {"TextAfterEtxIgnored", STX + "FA" + US + "2" + ETX + "#1zzzz", "", "", "", "A", 2},
    // A field cut short by the US: no pending errors, and the word's digits stay the word.
    {"FieldReachesTheUs", STX + "F#108" + US + "12" + ETX, "08", "", "", "", 12},
    {"SecondFieldReachesTheUs", STX + "F#2ab" + US + "70000" + ETX, "", "ab", "", "", 70000 & 0xFFFF},
    {"FieldEndsRightAtTheUs", STX + "F#1abcd" + US + "3" + ETX, "abcd", "", "", "", 3},
    // After the US comes the DSfG word only: a marker there is no fatal field.
    {"MarkerAfterTheUsIsNoField", STX + "FA" + US + "#1abcd" + ETX, "", "", "", "A", DSfGWordUnreadable},
};
INSTANTIATE_TEST_SUITE_P(, DecodeFehlerlisteTest, testing::ValuesIn(DecodeCases),
                         [](const testing::TestParamInfo<TDecodeCase>& I) { return std::string(I.param.Name); });

class ErrorTextsTest : public testing::Test
{
protected:
  void Write(const char* AName, const std::string& AContent)
  {
    std::ofstream(Dir.path().toStdString() + "/" + AName, std::ios::binary) << AContent;
  }
  std::string Folder() const { return Dir.path().toStdString() + "/"; }
  QTemporaryDir Dir;
};

TEST_F(ErrorTextsTest, PendingCharactersByExactKey)
{
  Write("DErrAnst.dat", "A;Modem antwortet nicht\r\na;klein a\r\nohne Semikolon\r\nB;Text; mit Semikolon\nA;zweites A\r\n");
  std::vector<std::string> Texts{"stale"};
  EXPECT_TRUE(LoadErrAnstTexts("aBAZ", &Texts, Folder()));
  EXPECT_EQ(Texts, (std::vector<std::string>{"klein a", "Text; mit Semikolon", "Modem antwortet nicht",
                                             "unbekannter Fehler Z"}));
  EXPECT_FALSE(LoadErrAnstTexts("A", nullptr, Folder()));
}

TEST_F(ErrorTextsTest, DSfGBitsInRisingOrder)
{
  Write("DErrDSfG.dat", "4;Vier\r\n1;Eins\r\nx;kein Wert\r\n0004;Vier nochmals\r\n");
  std::vector<std::string> Texts;
  EXPECT_TRUE(LoadErrDSfGTexts(5, &Texts, Folder()));
  EXPECT_EQ(Texts, (std::vector<std::string>{"Eins", "Vier"}));
  // Bits above 15 are not looked at; an unknown bit keeps its value.
  EXPECT_TRUE(LoadErrDSfGTexts(0x18000, &Texts, Folder()));
  EXPECT_EQ(Texts, (std::vector<std::string>{"unbekannter Fehler 32768"}));
}

// Without its file no entry is lost: each is listed as unknown, and the failure is reported.
TEST_F(ErrorTextsTest, MissingFilesListEveryEntryAsUnknown)
{
  std::vector<std::string> Texts;
  EXPECT_FALSE(LoadErrAnstTexts("Ab", &Texts, Folder()));
  EXPECT_EQ(Texts, (std::vector<std::string>{"unbekannter Fehler A", "unbekannter Fehler b"}));
  EXPECT_FALSE(LoadErrDSfGTexts(5, &Texts, Folder()));
  EXPECT_EQ(Texts, (std::vector<std::string>{"unbekannter Fehler 1", "unbekannter Fehler 4"}));
  // A folder in place of the file cannot be read either.
  ASSERT_TRUE(QDir(Dir.path()).mkdir(QStringLiteral("DErrAnst.dat")));
  EXPECT_FALSE(LoadErrAnstTexts("A", &Texts, Folder()));
  EXPECT_EQ(Texts, (std::vector<std::string>{"unbekannter Fehler A"}));
}

// The example files beside the program describe what the simulated unit reports, except the
// entries it reports on purpose as unknown.
TEST(ErrorTextsExampleFiles, DescribeTheSimulatedUnitsList)
{
  std::string E1, E2, E3, Pending;
  int Word = 0;
  DecodeFehlerliste(STX + "F" + TSimServiceKnobs().ErrorList + ETX, E1, E2, E3, Pending, Word);
  std::vector<std::string> Texts;
  ASSERT_TRUE(LoadErrAnstTexts(Pending, &Texts, ProgramDir()));
  ASSERT_EQ(Texts.size(), Pending.size());
  for (size_t I = 0; I < Texts.size(); ++I)
    EXPECT_EQ(Texts[I].rfind("unbekannter Fehler", 0) == 0, Pending[I] == 'Z') << Texts[I];
  ASSERT_TRUE(LoadErrDSfGTexts(Word, &Texts, ProgramDir()));
  ASSERT_EQ(Texts.size(), 3u);
  EXPECT_EQ(Texts[0], "Leitstation nicht vorhanden");
  EXPECT_EQ(Texts[2], "unbekannter Fehler 32768");
  EXPECT_EQ(LoadErrDSfGTexts(0x7FFF, &Texts, ProgramDir()), true);
  for (const std::string& Text : Texts)
    EXPECT_NE(Text.rfind("unbekannter Fehler", 0), 0u) << "every bit 0..14 is described";
}
} // namespace
