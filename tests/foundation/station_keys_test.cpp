// Storing a station in a long list: the free number and the station's own entry are found by
// the key's spelling without regard to case, as the settings file compares keys.
#include "foundation/pendrix_ini.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>

namespace {

class StationKeysTest : public ::testing::Test
{
protected:
  void SetUp() override { ASSERT_TRUE(Dir.isValid()); }
  std::string File() const { return Dir.path().toStdString() + "/pendrix.ini"; }
  void Put(const std::string& Bytes) const { std::ofstream(File(), std::ios::binary) << Bytes; }
  std::vector<std::string> Stations() const { return TIniFile(File()).ReadSectionValues("DFUDevices"); }

  QTemporaryDir Dir;
};

TEST_F(StationKeysTest, KeysInAnyCaseAreTaken)
{
  Put("[DFUDevices]\r\nDEV1=I|Alpha|a:1\r\ndev2=M|Beta|2\r\n");
  TPendrixIni Ini(File());
  const TStationList None;
  ASSERT_TRUE(Ini.WriteStation(None, "I", "Neu", "n:1"));
  // The list the caller read names the station under "Dev1"; the file spells it "DEV1".
  TStationList Names;
  Ini.GetStationList(&Names, nullptr, "I");
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "ALPHA", "a:2"));
  EXPECT_EQ(Stations(), (std::vector<std::string>{"DEV1=I|ALPHA|a:2", "dev2=M|Beta|2", "Dev3=I|Neu|n:1"}));
}

TEST_F(StationKeysTest, ALongListGetsTheNextNumberAndKeepsEveryEntry)
{
  std::string Text = "[DFUDevices]\r\n";
  for (int N = 1; N <= 5000; ++N)
    Text += "Dev" + std::to_string(N) + "=I|Station " + std::to_string(N) + "|h:" + std::to_string(N) + "\r\n";
  Put(Text);
  TPendrixIni Ini(File());
  TStationList Names;
  Ini.GetStationList(&Names, nullptr, "I");
  ASSERT_EQ(Names.size(), 5000u);
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "station 4711", "h:1"));
  ASSERT_TRUE(Ini.WriteStation(Names, "I", "Neu", "n:1"));
  const std::vector<std::string> After = Stations();
  ASSERT_EQ(After.size(), 5001u);
  EXPECT_EQ(After[4710], "Dev4711=I|station 4711|h:1");
  EXPECT_EQ(After[4999], "Dev5000=I|Station 5000|h:5000");
  EXPECT_EQ(After[5000], "Dev5001=I|Neu|n:1");
  EXPECT_EQ(Ini.StationCount(), 5001);
}

} // namespace
