// Parameter telegrams of the three types, the definition file and parameter files.

#include "foundation/file_helpers.h"
#include <unistd.h>
#include <sys/stat.h>
#include "device/ddfu_para_konfig.h"
#include "device/dfue_para_list.h"
#include "device/par_file.h"
#include "device/parameter_telegram.h"
#include "foundation/control_chars.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Single-byte strings of STX, ETX, US and RS, so each telegram below is built by concatenation;
// for example S1 + "B003X" + E1 is one 'B' record with number 3 and value "X".
const std::string S1(1, STX), E1(1, ETX), U1(1, US), R1(1, RS);

// Each test gets a fresh temporary folder for the definition file, an empty list and an empty
// type; Parse refills List and Type on every call, so a test can parse several telegrams in turn.
class ParameterTelegramTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Stops the test before any file is written under an invalid path.
    ASSERT_TRUE(Dir.isValid());
    // The trailing slash is needed because file names are appended directly, as in DefDir +
    // "DDfuPara.dat".
    DefDir = Dir.path().toStdString() + "/";
  }
  void WriteDefs(const std::string& AContent)
  {
    // Binary mode writes the "\r\n" and "\r" line ends exactly as given, which the definition-line
    // test depends on.
    std::ofstream(DefDir + "DDfuPara.dat", std::ios::binary) << AContent;
  }
  // By default the telegram is parsed online and there are no stored answers; ASa and AB are used
  // only when AText is empty, as the stored-answers test shows.
  bool Parse(const std::string& AText, bool AOffline = false, const std::string& ASa = {},
             const std::string& AB = {})
  {
    return ParseParameterTelegram(List, AText, AOffline, DefDir, ASa, AB, Type);
  }
  // Returns pointers into List, which owns the items, so they are valid only until the next Parse
  // refills it.
  std::vector<const TDTarnikDfueParaListObj*> Items() const
  {
    std::vector<const TDTarnikDfueParaListObj*> R;
    for (int I = 0; I < List.Count(); ++I) R.push_back(List.Items(I));
    return R;
  }

  QTemporaryDir Dir;
  std::string DefDir;
  TDTarnikDfueParaList List;
  // Receives the telegram's type letter, or "" when parsing fails.
  std::string Type;
};

TEST_F(ParameterTelegramTest, TypeBGivesNumbersValuesAndDefinitions)
{
  // Definition lines are separated by ';'. The third field T/F sets Aenderbar, and '|' in the two
  // list fields comes back as ';' (see P61 below).
  WriteDefs("3;Kennung;T;S;;;0\r\n61;Ger\xE4tetyp;F;I;aus|an;0|1;0\r\n");
  // The 'B' record "0614" holds the three-digit number 061 and the value "4", and records are
  // separated by US.
  ASSERT_TRUE(Parse(S1 + "B003DFUE-1" + U1 + "0614" + E1));
  EXPECT_EQ(Type, "B");
  ASSERT_EQ(List.Count(), 2);
  const auto* P3 = List.Items(0);
  EXPECT_EQ(P3->Nr, 3);
  EXPECT_EQ(P3->Wert, "DFUE-1");
  // Online, MaxLen is the value's length: "DFUE-1" has 6 bytes.
  EXPECT_EQ(P3->MaxLen, 6);
  EXPECT_EQ(P3->Bezeichnung, "Kennung");
  EXPECT_TRUE(P3->Aenderbar);
  EXPECT_EQ(P3->Typ, "S");
  const auto* P61 = List.FindByParaNr(61);
  ASSERT_NE(P61, nullptr);
  EXPECT_EQ(P61->Wert, "4");
  EXPECT_EQ(P61->Bezeichnung, "Ger\xE4tetyp");
  EXPECT_FALSE(P61->Aenderbar);
  EXPECT_EQ(P61->ListTexte, "aus;an");
  EXPECT_EQ(P61->ListWerte, "0;1");
  // A number that is not in the list gives nullptr rather than an empty item.
  EXPECT_EQ(List.FindByParaNr(99), nullptr);
}

TEST_F(ParameterTelegramTest, TypeBWithoutDefinitionFile)
{
  // Without DDfuPara.dat the parse still succeeds; the fields that come from definitions stay
  // empty or false.
  ASSERT_TRUE(Parse(S1 + "B003X" + E1));
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Items(0)->Bezeichnung, "");
  EXPECT_FALSE(List.Items(0)->Aenderbar);
  EXPECT_EQ(List.Items(0)->Typ, "");
}

TEST_F(ParameterTelegramTest, TypeBMaxLenOfflineOrNot)
{
  // 'b': the sent maximum length only offline; online the value's length.
  const std::string T = S1 + "b0003" + R1 + "Kennung" + R1 + "S" + R1 + "12" + R1 + "ABCDE" + E1;
  ASSERT_TRUE(Parse(T, true));
  EXPECT_EQ(List.Items(0)->MaxLen, 12);
  EXPECT_TRUE(List.Items(0)->Aenderbar);
  ASSERT_TRUE(Parse(T, false));
  // The same telegram online: MaxLen becomes 5, the length of "ABCDE", and the sent 12 is ignored.
  EXPECT_EQ(List.Items(0)->MaxLen, 5);
  EXPECT_EQ(Type, "b");
}

TEST_F(ParameterTelegramTest, TypeAChangeableFlagAndAttribute)
{
  // An 'a' record is made of the number, name, attribute, J/N flag and value; the sixth field
  // "ignored" is dropped.
  const std::string T = S1 + "a0001" + R1 + "Uhrzeit" + R1 + "ZATTRX" + R1 + "N" + R1 + "120000" + U1 + "0002" +
                        R1 + "Datum" + R1 + "D" + R1 + "J" + R1 + "250101" + R1 + "ignored" + E1;
  ASSERT_TRUE(Parse(T, true));
  EXPECT_EQ(Type, "a");
  ASSERT_EQ(List.Count(), 2);
  // "N" gives false, while "J" in the second record gives true.
  EXPECT_FALSE(List.Items(0)->Aenderbar);
  EXPECT_EQ(List.Items(0)->Attribut, "ZATTR"); // cut to 5
  EXPECT_EQ(List.Items(0)->MaxLen, 0);          // offline 'a' keeps 0
  EXPECT_TRUE(List.Items(1)->Aenderbar);
  EXPECT_EQ(List.Items(1)->Wert, "250101");
}

TEST_F(ParameterTelegramTest, StoredAnswersSaPreferredToB)
{
  const std::string Sa = S1 + "a0003" + R1 + "Kennung" + R1 + "S" + R1 + "J" + R1 + "SA" + E1;
  const std::string B = S1 + "B003BB" + E1;
  // With both stored answers present, Sa wins even though B is also a valid telegram.
  ASSERT_TRUE(Parse("", false, Sa, B));
  EXPECT_EQ(Type, "a");
  EXPECT_EQ(List.Items(0)->Wert, "SA");
  ASSERT_TRUE(Parse("", false, "", B));
  EXPECT_EQ(Type, "B");
  EXPECT_EQ(List.Items(0)->Wert, "BB");
  // With no text and no stored answers the parse fails, and it still clears the list and the type.
  EXPECT_FALSE(Parse("", false, "", ""));
  EXPECT_EQ(List.Count(), 0);
  EXPECT_EQ(Type, "");
}

// Name is only the label that SCOPED_TRACE shows when a case fails.
struct TMalformed
{
  const char* Name;
  std::string Text;
};

TEST_F(ParameterTelegramTest, MalformedTelegramsAreRejectedWithEmptyList)
{
  const std::vector<TMalformed> Cases = {
    {"no STX", "B003X"},
    {"unknown type", S1 + "X003X" + E1},
    {"empty", S1 + E1},
    {"only STX", S1},
    {"B number not digits", S1 + "B0A3X" + E1},
    {"a number not decimal", S1 + "a00x1" + R1 + "N" + R1 + "S" + R1 + "J" + R1 + "v" + E1},
    {"b max length not decimal", S1 + "b0001" + R1 + "N" + R1 + "S" + R1 + "zw" + R1 + "v" + E1},
    {"a number overflow", S1 + "a99999999999" + R1 + "N" + E1},
    {"refusal", S1 + "?" + E1},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A leftover item is added before each case, so the check below shows that a failed parse
    // empties the list and does not merely leave it untouched.
    List.Add(std::make_unique<TDTarnikDfueParaListObj>());
    EXPECT_FALSE(Parse(C.Text));
    EXPECT_EQ(List.Count(), 0);
    EXPECT_EQ(Type, "");
  }
}

TEST_F(ParameterTelegramTest, OddButReadableTelegrams)
{
  // No ETX: the body runs to the end. Empty records are skipped. Short 'a' records keep defaults.
  ASSERT_TRUE(Parse(S1 + "B003X" + U1 + U1 + "004Y"));
  ASSERT_EQ(List.Count(), 2);
  EXPECT_EQ(List.Items(1)->Wert, "Y");
  // A 'B' record shorter than a number is that number with an empty value.
  ASSERT_TRUE(Parse(S1 + "B003X" + U1 + "06" + E1));
  ASSERT_EQ(List.Count(), 2);
  EXPECT_EQ(List.Items(1)->Nr, 6);
  EXPECT_EQ(List.Items(1)->Wert, "");
  EXPECT_EQ(List.Items(1)->MaxLen, 0);
  ASSERT_TRUE(Parse(S1 + "a0007" + E1));
  ASSERT_EQ(List.Count(), 1);
  EXPECT_EQ(List.Items(0)->Nr, 7);
  EXPECT_EQ(List.Items(0)->Wert, "");
  // Values with bytes above 127 and a value longer than 40 bytes (cut).
  const std::string Long(60, 'x');
  // Bytes above 127 stay unchanged; the 60-byte value is stored cut to 40, while the online MaxLen
  // still counts all 60.
  ASSERT_TRUE(Parse(S1 + "B003\xDC\xE4" + U1 + "005" + Long + E1));
  EXPECT_EQ(List.Items(0)->Wert, "\xDC\xE4");
  EXPECT_EQ(List.Items(1)->Wert, std::string(40, 'x'));
  EXPECT_EQ(List.Items(1)->MaxLen, 60);
}

TEST_F(ParameterTelegramTest, BuildTypesAndRoundTrips)
{
  TDTarnikDfueParaListObj A, B;
  // Item 3 carries the value "DFUE", maximum length 12, name "Kennung" and type "S", as the 'b'
  // output below shows.
  A.SetData(3, "DFUE", 12, "Kennung", true, "S", "S", "", "");
  B.SetData(61, "4", 2, "Typ", false, "I", "I", "", "");
  std::string T;
  BuildParameterTelegram("B", {&A, &B}, T);
  // In 'B' the number is padded to three digits and followed directly by the value, with records
  // joined by US.
  EXPECT_EQ(T, S1 + "B003DFUE" + U1 + "0614" + E1);
  BuildParameterTelegram("b", {&A, &B}, T);
  // In 'b' the number is padded to four digits, and the name, type, maximum length and value
  // follow, separated by RS.
  EXPECT_EQ(T, S1 + "b0003" + R1 + "Kennung" + R1 + "S" + R1 + "12" + R1 + "DFUE" + U1 + "0061" + R1 + "Typ" + R1 +
                 "I" + R1 + "2" + R1 + "4" + E1);
  BuildParameterTelegram("a", {&A}, T);
  // Type "a" produces an empty text.
  EXPECT_EQ(T, "");
  BuildParameterTelegram("B", {}, T);
  // An empty list still gives a frame: STX, the type letter, ETX.
  EXPECT_EQ(T, S1 + "B" + E1);
  TDTarnikDfueParaListObj Big;
  Big.SetData(1234, "v", 1, "", false, "", "", "", "");
  BuildParameterTelegram("B", {&Big}, T);
  EXPECT_EQ(T, S1 + "B1234v" + E1); // a longer number stays whole

  // 'b' and 'B' survive parse -> build -> parse unchanged.
  for (const std::string& Original :
       {S1 + "b0001" + R1 + "Uhrzeit" + R1 + "Z" + R1 + "6" + R1 + "120000" + U1 + "0448" + R1 + "XP-Port" + R1 +
            "I" + R1 + "5" + R1 + "08001" + E1,
        S1 + "B001120000" + U1 + "002250101" + U1 + "003DFM Sim  " + E1}) {
    // After parsing, building with the parsed Type and items must reproduce every byte, including
    // the trailing spaces of "DFM Sim  ".
    ASSERT_TRUE(Parse(Original, true));
    std::string Built;
    BuildParameterTelegram(Type, Items(), Built);
    EXPECT_EQ(Built, Original);
  }
}

TEST_F(ParameterTelegramTest, ParFileRoundTripAndSafeWrite)
{
  const std::string File = DefDir + "backup.par";
  // The text contains a byte above 127 and a NUL, so the file round trip must keep raw bytes and
  // must not stop at NUL.
  const std::string T = S1 + "B003\xDC" + std::string(1, '\0') + "x" + U1 + "0614" + E1;
  ASSERT_TRUE(WriteParFile(File, T));
  std::string Back;
  ASSERT_TRUE(ReadParFile(File, Back));
  EXPECT_EQ(Back, T); // raw bytes, no line end
  // An empty text never replaces a stored file; a missing folder fails.
  EXPECT_FALSE(WriteParFile(File, ""));
  ASSERT_TRUE(ReadParFile(File, Back));
  EXPECT_EQ(Back, T);
  EXPECT_FALSE(WriteParFile(DefDir + "missing/x.par", T));
  // A failed read leaves the caller's text exactly as it was.
  EXPECT_FALSE(ReadParFile(DefDir + "none.par", Back));
  EXPECT_EQ(Back, T);
}

// What is not a parameter file is refused without an error escaping, a blocked window or an
// empty text taken for a telegram; the caller's text stays as it was.
TEST_F(ParameterTelegramTest, ParFileThatIsNoFileOrEmptyIsRefused)
{
  const std::string Folder = DefDir + "folder.par";
  const std::string Fifo = DefDir + "fifo.par";
  const std::string Empty = DefDir + "empty.par";
  ASSERT_EQ(::mkdir(Folder.c_str(), 0700), 0);
  ASSERT_EQ(::mkfifo(Fifo.c_str(), 0600), 0);
  // These are three paths that exist but are not readable parameter files: a folder, a FIFO (an
  // open on it can block without a writer) and an empty file.
  ASSERT_TRUE(WriteStringToFile("", Empty, true, false, false));
  ::alarm(10); // a regression ends the test process instead of hanging the run
  for (const std::string& Name : {Folder, Fifo, Empty})
  {
    // A sentinel value to check that the refused read does not touch Back.
    std::string Back = "unverändert";
    EXPECT_FALSE(ReadParFile(Name, Back)) << Name;
    EXPECT_EQ(Back, "unverändert");
  }
  ::alarm(0);
}

TEST_F(ParameterTelegramTest, ParFileKeepsTheModeOfTheFileItReplaces)
{
  const std::string File = DefDir + "mode.par";
  ASSERT_TRUE(WriteParFile(File, S1 + "B" + E1));
  // The mode is changed between two writes; the second write must keep 0600 rather than create the
  // file anew with a default mode.
  ASSERT_EQ(::chmod(File.c_str(), 0600), 0);
  ASSERT_TRUE(WriteParFile(File, S1 + "b" + E1));
  struct stat Info;
  ASSERT_EQ(::stat(File.c_str(), &Info), 0);
  // Only the permission bits are compared, because st_mode also holds the file type.
  EXPECT_EQ(Info.st_mode & 0777, 0600u);
}

TEST_F(ParameterTelegramTest, DefinitionFileLines)
{
  WriteDefs("; comment line\r\n"
            "0;zero;T;S;;;0\r\n"
            "A5;letter;T;S;;;0\r\n"
            "\r\n"
            "5;Five;t;I;a|b;1|2;X\n"
            "6;Six\r"   // fewer fields: keeps the rest of the line before
            "5;Again\r\n" // a number defined twice: the first line counts
            "7;Seven;F;S;;;1;extra;fields\r\n"
            "-3;neg;T;S\r\n"
            "8");
  TDDfuParaKonfigList Defs;
  ASSERT_TRUE(Defs.LoadFromFile(DefDir));
  ASSERT_EQ(Defs.Count(), 5);
  TDDfuParaData D;
  ASSERT_TRUE(Defs.FindPara(5, D));
  EXPECT_EQ(D.Name, "Five");
  EXPECT_TRUE(D.Aenderbar);
  // The lowercase 't' also sets Aenderbar, and "\n" alone ends a line just as "\r\n" does.
  EXPECT_EQ(D.ListTexte, "a;b");
  EXPECT_EQ(D.ListWerte, "1;2");
  EXPECT_EQ(D.Feld7, "X");
  ASSERT_TRUE(Defs.FindPara(6, D));
  EXPECT_EQ(D.Name, "Six");
  EXPECT_TRUE(D.Aenderbar);
  EXPECT_EQ(D.Typ, "I");
  EXPECT_EQ(D.ListTexte, "a;b");
  ASSERT_TRUE(Defs.FindPara(7, D));
  EXPECT_FALSE(D.Aenderbar);
  ASSERT_TRUE(Defs.FindPara(8, D));
  EXPECT_EQ(D.Name, "Seven"); // carried from the line before
  // A failed lookup resets D (Nr -1, Name empty) instead of leaving the previous match in it.
  EXPECT_FALSE(Defs.FindPara(0, D));
  EXPECT_EQ(D.Nr, -1);
  EXPECT_EQ(D.Name, "");

  TDDfuParaKonfigList None;
  // A missing folder makes the load fail and leaves the list empty.
  EXPECT_FALSE(None.LoadFromFile(DefDir + "missing/"));
  EXPECT_EQ(None.Count(), 0);
}

TEST(DeliveredDefinitionFile, CoversTheSimulatedUnitsParameters)
{
  // The data file beside the test binary (copied by the build), wherever the test runs from.
  TDDfuParaKonfigList Defs;
  // The path is built from the binary's folder, so the result does not depend on the working
  // directory.
  ASSERT_TRUE(Defs.LoadFromFile(QCoreApplication::applicationDirPath().toStdString() + "/"));
  TDDfuParaData D;
  // Each of these numbers must be defined with a non-empty name.
  for (int Nr : {1, 2, 3, 4, 10, 15, 24, 35, 52, 54, 55, 56, 57, 58, 61, 62, 63, 64, 65, 66, 67, 71, 72, 80, 82,
                 83, 84, 85, 86, 88, 92, 93, 94, 103, 448, 449, 450, 451, 452, 453, 576}) {
    SCOPED_TRACE(Nr);
    EXPECT_TRUE(Defs.FindPara(Nr, D));
    EXPECT_FALSE(D.Name.empty());
  }
}

TEST(DfueParaListTest, LoadFromAntwort)
{
  TDfueParaList L;
  // Records: 0003 (value OLD); one with an empty number, which is skipped; 0010 (value W); 0003
  // again (value NEW). Everything after ETX is not read.
  L.LoadFromAntwort(S1 + "b0003" + R1 + "Kennung" + R1 + "S" + R1 + "12" + R1 + "OLD" + U1 + R1 + "noname" + U1 +
                        "0010" + R1 + "Bus" + R1 + "S" + R1 + "1" + R1 + "W" + U1 + "0003" + R1 + "Kennung2" + R1 +
                        "S" + R1 + "12" + R1 + "NEW" + E1 + "0099" + R1 + "after" + R1 + "S" + R1 + "1" + R1 + "x",
                    "");
  ASSERT_EQ(L.Count(), 2);
  // Numbers stay as their four-digit text, and a repeated number updates the value but keeps the
  // first name "Kennung".
  EXPECT_EQ(L.Items(0)->Nr, "0003");
  EXPECT_EQ(L.Items(0)->Wert, "NEW");
  EXPECT_EQ(L.Items(0)->Bezeichnung, "Kennung");
  EXPECT_EQ(L.Items(1)->Wert, "W");
  EXPECT_EQ(L.FindPara("", "0099"), nullptr);
  ASSERT_NE(L.FindPara("", "0010"), nullptr);
  // SetPara cuts a 50-byte value to 40.
  L.SetPara("", "0010", std::string(50, 'v'), "");
  EXPECT_EQ(L.FindPara("", "0010")->Wert.size(), 40u);
  // An empty answer and a bare STX leave the existing entries as they are.
  L.LoadFromAntwort("", "");
  L.LoadFromAntwort(S1, "");
  EXPECT_EQ(L.Count(), 2);
}

} // namespace
