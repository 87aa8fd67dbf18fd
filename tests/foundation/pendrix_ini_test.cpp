// The program settings file: modem settings with their defaults, and the station list, whose
// entries a save must never mix up.
#include "foundation/pendrix_ini.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace {

// Each test works on pendrix.ini in a fresh temporary folder; Get returns its raw bytes, Stations
// the DFUDevices lines as key=value, and Names and Addresses are lists reused across calls within
// a test.
class PendrixIniTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string File() const { return Dir.path().toStdString() + "/pendrix.ini"; }
  void Put(const std::string& Bytes) { std::ofstream(File(), std::ios::binary) << Bytes; }
  std::string Get() const
  {
    std::ifstream In(File(), std::ios::binary);
    std::stringstream S;
    S << In.rdbuf();
    return S.str();
  }
  std::vector<std::string> Stations() { return TIniFile(File()).ReadSectionValues("DFUDevices"); }
  static std::vector<std::string> Texts(const TStationList& L)
  {
    std::vector<std::string> R;
    for (const auto& I : L)
      R.push_back(I.Text);
    return R;
  }

  QTemporaryDir Dir;
  TStationList Names;
  TStationList Addresses;
};

TEST_F(PendrixIniTest, WithoutAFileEverythingHasItsDefault)
{
  // With no file every getter gives its default, and reading never creates the file.
  TPendrixIni Ini(File());
  EXPECT_EQ(Ini.GetModemCOM(), 1);
  EXPECT_EQ(Ini.GetModemModel(), "(Allgemein)");
  EXPECT_EQ(Ini.GetDialMode(), "t");
  EXPECT_EQ(Ini.GetPIN(), "");
  Ini.GetStationList(&Names, &Addresses, "M");
  EXPECT_TRUE(Names.empty());
  EXPECT_TRUE(Addresses.empty());
  Ini.GetStationList(&Names, &Addresses, "I");
  EXPECT_TRUE(Names.empty());
  EXPECT_EQ(Ini.StationCount(), 0);
  EXPECT_FALSE(std::filesystem::exists(File()));

  // The first station saved into an empty list takes key Dev1, stored as kind|name|address.
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "Erste", "10.0.0.1:10001"));
  EXPECT_EQ(Stations(), std::vector<std::string>{"Dev1=I|Erste|10.0.0.1:10001"});
  EXPECT_EQ(Ini.StationCount(), 1);
}

TEST_F(PendrixIniTest, ModemSettingsAreWrittenAtOnceAndReadAnew)
{
  TPendrixIni Ini(File());
  ASSERT_TRUE(Ini.SetModemCOM(7));
  ASSERT_TRUE(Ini.SetModemModel("GSM-Modem"));
  ASSERT_TRUE(Ini.SetDialMode("p"));
  ASSERT_TRUE(Ini.SetPIN("1234"));
  // Each setter writes at once, in the order called, with CRLF line ends.
  EXPECT_EQ(Get(), "[Modem]\r\nCOM=7\r\nModel=GSM-Modem\r\nDialMode=p\r\nPIN=1234\r\n");
  TPendrixIni Other(File());
  EXPECT_EQ(Other.GetModemCOM(), 7);
  EXPECT_EQ(Other.GetModemModel(), "GSM-Modem");
  EXPECT_EQ(Other.GetDialMode(), "p");
  EXPECT_EQ(Other.GetPIN(), "1234");
  // Rewritten under the same object: section and key match in any case, so the getter reads the
  // file anew and falls back to 1 for a value that is no number.
  Put("[modem]\r\ncom=x\r\n");
  EXPECT_EQ(Ini.GetModemCOM(), 1); // no number: the default
}

TEST_F(PendrixIniTest, ListsOneKindWithItsOwnObjects)
{
  Put("[DFUDevices]\r\n"
      "Dev1=I|Alpha|10.0.0.1:10001\r\n"
      "Dev7=M|Alpha|0123\r\n"
      "Dev3=I|Beta|10.0.0.5:10001\r\n"
      "Dev4=m|Lower|0456\r\n"
      "Dev5=I\r\n"
      "Dev6=I|OnlyName\r\n"
      "Dev8=I|Gamma|host|extra\r\n"
      "DevX=I|Delta|h:1\r\n");
  TPendrixIni Ini(File());
  // Dev5 has no name and no address, Dev6 no address, and Dev8 an extra field that is dropped; the
  // address list shows the part before ':', so Dev3 gives "Beta" and its host part, with N 3 and
  // the full host:port kept in Data.Address.
  Ini.GetStationList(&Names, &Addresses, "I");
  EXPECT_EQ(Ini.StationCount(), 8); // every entry counts, of either kind
  EXPECT_EQ(Texts(Names), (std::vector<std::string>{"Alpha", "Beta", "", "OnlyName", "Gamma", "Delta"}));
  EXPECT_EQ(Texts(Addresses), (std::vector<std::string>{"10.0.0.1", "10.0.0.5", "", "", "host", "h"}));
  ASSERT_EQ(Names.size(), Addresses.size());
  const TStationDataObj& Beta = *Names[1].Object;
  EXPECT_EQ(Beta.Data.N, 3);
  EXPECT_EQ(Beta.Data.Name, "Beta");
  EXPECT_EQ(Beta.Data.Address, "10.0.0.5:10001");
  // The two lists hold separate objects for one entry, each with the same data.
  EXPECT_NE(Names[1].Object.get(), Addresses[1].Object.get());
  EXPECT_EQ(Addresses[1].Object->Data.N, 3);
  EXPECT_EQ(Addresses[1].Object->Data.Address, "10.0.0.5:10001");
  // A key without a number after Dev gives N = -1.
  EXPECT_EQ(Names[5].Object->Data.N, -1); // "DevX"

  // Only "M" in upper case is a modem station; Names alone may be asked for.
  Ini.GetStationList(&Names, nullptr, "M");
  EXPECT_EQ(Texts(Names), std::vector<std::string>{"Alpha"});
  EXPECT_EQ(Names[0].Object->Data.N, 7);
  // The kind compares exactly, so "m" finds only Dev4, whose address has no ':' and is taken
  // whole.
  Ini.GetStationList(nullptr, &Addresses, "m");
  EXPECT_EQ(Texts(Addresses), std::vector<std::string>{"0456"});
}

TEST_F(PendrixIniTest, SavingAgainKeepsTheKeyWhateverTheCase)
{
  Put("[DFUDevices]\r\nDev1=I|Alpha|10.0.0.1:10001\r\nDev2=I|Beta|10.0.0.2:10001\r\n");
  TPendrixIni Ini(File());
  Ini.GetStationList(&Names, &Addresses, "I");
  // Blanks and control characters around the address (a pasted line end) are dropped.
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "BETA", "  10.0.0.9:2000 \t\r\n"));
  EXPECT_EQ(Stations(), (std::vector<std::string>{"Dev1=I|Alpha|10.0.0.1:10001",
                                                   "Dev2=I|BETA|10.0.0.9:2000"}));
  EXPECT_EQ(Ini.StationCount(), 2);
}

TEST_F(PendrixIniTest, BothKindsShareOneNumbering)
{
  TPendrixIni Ini(File());
  Ini.GetStationList(&Names, &Addresses, "I");
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "Alpha", "10.0.0.1:10001"));
  Ini.GetStationList(&Names, &Addresses, "I");
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "Beta", "10.0.0.2:10001"));
  Ini.GetStationList(&Names, &Addresses, "M");
  // The M station gets Dev3: free keys are counted over the whole section, not per kind.
  ASSERT_TRUE(Ini.WriteStation(Names, "M", "Gamma", "0123456"));
  EXPECT_EQ(Stations(), (std::vector<std::string>{"Dev1=I|Alpha|10.0.0.1:10001",
                                                   "Dev2=I|Beta|10.0.0.2:10001",
                                                   "Dev3=M|Gamma|0123456"}));
  EXPECT_EQ(Ini.StationCount(), 3);
}

// A new station takes the first free key; an old one its own key; no entry of another station
// is ever written over, however the section or the caller's list looks.
TEST_F(PendrixIniTest, NoSaveOverwritesAnotherStation)
{
  struct TCase
  {
    const char* Name;
    const char* Section;  // entries before
    bool ReadFirst;       // the caller read the list of kind "I" before saving
    const char* Station;  // saved as kind "I"
    std::vector<std::string> After;
  } Cases[] = {
      {"save before any list was read", "Dev1=I|Alpha|a:1\r\n", false, "New",
       {"Dev1=I|Alpha|a:1", "Dev2=I|New|n:1"}},
      {"gap in the numbering", "Dev1=I|Alpha|a:1\r\nDev3=M|Gamma|3\r\n", true, "New",
       {"Dev1=I|Alpha|a:1", "Dev3=M|Gamma|3", "Dev2=I|New|n:1"}},
      {"number above the count", "Dev2=M|Beta|2\r\n", true, "New",
       {"Dev2=M|Beta|2", "Dev1=I|New|n:1"}},
      {"hand-written key DevX keeps its key", "DevX=I|New|old\r\nDev1=I|Alpha|a:1\r\n", true, "new",
       {"DevX=I|new|n:1", "Dev1=I|Alpha|a:1"}},
      {"station in the file but not in the list", "Dev1=M|Beta|2\r\nDev2=I|New|old\r\n", false,
       "NEW", {"Dev1=M|Beta|2", "Dev2=I|NEW|n:1"}},
      {"same name of the other kind is another station", "Dev1=M|New|0123\r\n", true, "New",
       {"Dev1=M|New|0123", "Dev2=I|New|n:1"}},
  };
  // Each case starts from its own file and an empty list. With Dev1 and Dev3 present the new
  // station takes the gap Dev2, and with only Dev2 it takes Dev1. A name already in the file keeps
  // its key, even under DevX or when absent from the list. The same name of kind M is not matched.
  for (const TCase& C : Cases) {
    Put(std::string("[DFUDevices]\r\n") + C.Section);
    TPendrixIni Ini(File());
    Names.clear();
    if (C.ReadFirst)
      Ini.GetStationList(&Names, nullptr, "I");
    ASSERT_TRUE(Ini.WriteStation(Names, "I", C.Station, "n:1")) << C.Name;
    EXPECT_EQ(Stations(), C.After) << C.Name;
  }
}

TEST_F(PendrixIniTest, AListOlderThanTheFileCannotRedirectASave)
{
  Put("[DFUDevices]\r\nDev1=I|Alpha|a:1\r\n");
  TPendrixIni Ini(File());
  Ini.GetStationList(&Names, nullptr, "I");
  // Someone else rewrites the section: Dev1 now holds another station.
  Put("[DFUDevices]\r\nDev1=I|Other|o:1\r\n");
  // The list still places Alpha at Dev1, but the file's Dev1 now names Other, so the save takes
  // the free key Dev2 rather than write over it.
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "Alpha", "a:2"));
  EXPECT_EQ(Stations(), (std::vector<std::string>{"Dev1=I|Other|o:1", "Dev2=I|Alpha|a:2"}));
}

TEST_F(PendrixIniTest, StationsThatCouldNotBeReadBackAreRefused)
{
  TPendrixIni Ini(File());
  // Refused: '|' in a name or address, a line break that would add a line of its own, an empty
  // kind or an empty name; nothing is written and the count stays 0.
  EXPECT_FALSE(Ini.WriteStation(Names, "I", "A|B", "h:1"));
  EXPECT_FALSE(Ini.WriteStation(Names, "I", "A", "h|x:1"));
  EXPECT_FALSE(Ini.WriteStation(Names, "M", "A\r\nDev9=M", "1"));
  EXPECT_FALSE(Ini.WriteStation(Names, "M", "A", "1\r\nDev9=M|B|2"));
  EXPECT_FALSE(Ini.WriteStation(Names, "", "A", "1"));
  EXPECT_FALSE(Ini.WriteStation(Names, "M", "", "1"));
  EXPECT_FALSE(std::filesystem::exists(File()));
  EXPECT_EQ(Ini.StationCount(), 0);
}

TEST_F(PendrixIniTest, RefusedWritesAreReportedAndStopTheSave)
{
  Put("[Modem]\r\nCOM=2\r\n[DFUDevices]\r\nDev1=I|Alpha|a:1\r\n");
  // A read-only file makes the writes below fail.
  ASSERT_EQ(::chmod(File().c_str(), 0444), 0);
  std::vector<std::string> Messages;
  TIniWriteErrorScope Scope([&Messages](const std::string& M) { Messages.push_back(M); });
  TPendrixIni Ini(File());
  Ini.GetStationList(&Names, nullptr, "I");
  // Both writes fail, the file keeps COM=2 and one station, and the handler in scope receives
  // exactly one message for each refused call.
  EXPECT_FALSE(Ini.SetModemCOM(5));
  EXPECT_FALSE(Ini.WriteStation(Names, "I", "Beta", "b:1"));
  EXPECT_EQ(Ini.StationCount(), 1);
  EXPECT_EQ(Ini.GetModemCOM(), 2);
  const std::string Message = "In " + File() + " kann nicht geschrieben werden";
  EXPECT_EQ(Messages, (std::vector<std::string>{Message, Message}));
}

} // namespace
