// The modem-type file: type lists by kind, values with their defaults, the empty type name, and
// the example file that comes with the program.
#include "foundation/modem_ini.h"
#include "foundation/program_files.h"
#include "foundation/string_helpers.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Each test gets its own temporary folder; Put writes MODEM.INI there in binary mode so the CRLF
// line ends reach the parser as written.
class ModemIniTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path().toStdString() + "/";
  }
  void Put(const std::string& Bytes) { std::ofstream(Folder + "MODEM.INI", std::ios::binary) << Bytes; }

  QTemporaryDir Dir;
  std::string Folder;
};

TEST_F(ModemIniTest, TypeListsByKindInFileOrder)
{
  Put("[B]\r\nDSfGInit=ATZ;AT&F\r\nQVTInit=AT\r\n"
      "[A]\r\nMaxBaud=9600\r\n"
      "[C]\r\nDSfGInit=ATZ\r\nJOVKInit=AT\r\n"
      "[D]\r\nDSfGInit=\r\n");
  TModemIni Ini(Folder);
  // Kind 'A' and an unknown kind list every section; 'D', 'M' and 'L' list only sections with a
  // non-empty DSfGInit, QVTInit or JOVKInit, so [D] with an empty DSfGInit is left out.
  struct
  {
    char Kind;
    std::vector<std::string> Expected;
  } Cases[] = {
      {'A', {"B", "A", "C", "D"}}, {'D', {"B", "C"}}, {'M', {"B"}},
      {'L', {"C"}},                {'x', {"B", "A", "C", "D"}},
  };
  // Starts non-empty so that a call which appended instead of replacing the list would fail.
  std::vector<std::string> List{"stale"};
  for (const auto& C : Cases) {
    Ini.GetModemList(C.Kind, List);
    EXPECT_EQ(List, C.Expected) << C.Kind;
  }
}

TEST_F(ModemIniTest, ValuesAndDefaults)
{
  Put("[Hex]\r\nMaxBaud=0x1C200\r\nGSM=2\r\n"
      "[Bad]\r\nMaxBaud=abc\r\nGSM=ja\r\n"
      "[Full]\r\nDSfGInit=ATZ;AT&FE0\r\nQVTInit=Q\r\nJOVKInit=J\r\n");
  TModemIni Ini(Folder);
  // MaxBaud is read as hex here (0x1C200 gives 115200), GSM=2 counts as true, and the type is
  // found in any case, as "hex" shows.
  EXPECT_EQ(Ini.GetMaxBaud("Hex"), 115200);
  EXPECT_TRUE(Ini.GetGSM("hex"));
  // A value that is no number, or a missing type, falls back to 57600 baud and no GSM.
  EXPECT_EQ(Ini.GetMaxBaud("Bad"), 57600);
  EXPECT_FALSE(Ini.GetGSM("Bad"));
  EXPECT_EQ(Ini.GetMaxBaud("Missing"), 57600);
  EXPECT_EQ(Ini.GetDSfGInit("Full"), "ATZ;AT&FE0");
  EXPECT_EQ(Ini.GetQVTInit("Full"), "Q");
  EXPECT_EQ(Ini.GetJOVKInit("Full"), "J");
  EXPECT_EQ(Ini.GetDSfGInit("Hex"), "");
  // Without the file: defaults.
  TModemIni None(Folder + "nowhere/");
  // A folder without MODEM.INI gives the same defaults.
  EXPECT_EQ(None.GetMaxBaud("Hex"), 57600);
  EXPECT_FALSE(None.GetGSM("Hex"));
}

TEST_F(ModemIniTest, EmptyTypeNameReadsAndWritesNothing)
{
  // A section without a name must not answer for the empty type.
  Put("[]\r\nDSfGInit=ATZ\r\nMaxBaud=9600\r\nGSM=1\r\n");
  TModemIni Ini(Folder);
  EXPECT_EQ(Ini.GetMaxBaud(""), 57600);
  EXPECT_FALSE(Ini.GetGSM(""));
  EXPECT_EQ(Ini.GetDSfGInit(""), "");
  EXPECT_EQ(Ini.GetQVTInit(""), "");
  EXPECT_EQ(Ini.GetJOVKInit(""), "");
  // The file is removed first, so its absence afterwards shows that the two setters returned true
  // without writing.
  std::filesystem::remove(Folder + "MODEM.INI");
  EXPECT_TRUE(Ini.SetDSfGInit("", "ATZ"));
  EXPECT_TRUE(Ini.SetMaxBaud("", 9600));
  EXPECT_FALSE(std::filesystem::exists(Folder + "MODEM.INI"));
}

TEST_F(ModemIniTest, SettersWriteTheType)
{
  Put("[GSM-Modem]\r\nDSfGInit=ATZ\r\nMaxBaud=19200\r\nGSM=1\r\n");
  TModemIni Ini(Folder);
  ASSERT_TRUE(Ini.SetDSfGInit("GSM-Modem", "AT;ATE0"));
  ASSERT_TRUE(Ini.SetMaxBaud("GSM-Modem", 9600));
  ASSERT_TRUE(Ini.SetMaxBaud("Neu", 115200));
  // A fresh object reads the value back from disk, under a lower-case spelling of the type.
  EXPECT_EQ(TModemIni(Folder).GetDSfGInit("gsm-modem"), "AT;ATE0");
  EXPECT_EQ(Ini.GetMaxBaud("GSM-Modem"), 9600);
  // Setting other keys left the type's GSM=1 in place.
  EXPECT_TRUE(Ini.GetGSM("GSM-Modem"));
  EXPECT_EQ(Ini.GetMaxBaud("Neu"), 115200);
}

// The example file beside the program: the default type is there, and every type can set up a
// DSfG connection with AT commands.
TEST(ModemIniExample, EveryTypeIsUsable)
{
  TModemIni Ini(ProgramDir());
  std::vector<std::string> Types;
  Ini.GetModemList('A', Types);
  ASSERT_GE(Types.size(), 4u);
  EXPECT_EQ(Types.front(), "(Allgemein)");
  bool AnyGSM = false;
  bool AnyLandline = false;
  for (const std::string& T : Types) {
    std::string Init = Ini.GetDSfGInit(T);
    // Init is split at ';': the first command and anything left must each start with AT.
    const std::string First = CutString(Init, ';');
    EXPECT_EQ(First.substr(0, 2), "AT") << T;
    EXPECT_TRUE(Init.empty() || Init.substr(0, 2) == "AT") << T;
    EXPECT_GE(Ini.GetMaxBaud(T), 9600) << T;
    (Ini.GetGSM(T) ? AnyGSM : AnyLandline) = true;
  }
  EXPECT_TRUE(AnyGSM);
  EXPECT_TRUE(AnyLandline);
}

} // namespace
