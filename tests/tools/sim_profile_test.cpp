// The profiles of the simulated units: they hold every parameter the device read places
// (the 39 numbers of the parameter-number map with their defaults, and the NAT table), and a
// broken profile or parameter file is refused with a reason, never half loaded.

#include "tools/sim_profile.h"

#include <QTemporaryDir>
#include <fstream>
#include <gtest/gtest.h>

namespace
{
const std::string STX = "\x02", ETX = "\x03", US = "\x1f", RS = "\x1e";

TSimProfile Load(TSimGeneration G)
{
  TSimProfile P;
  std::string Error;
  EXPECT_TRUE(LoadSimProfile(SimDefaultProfile(G), P, Error)) << Error;
  return P;
}

void WriteFile(const std::string& Path, const std::string& Bytes)
{
  std::ofstream(Path, std::ios::binary) << Bytes;
}
} // namespace

TEST(SimProfile, NewerGenerationHoldsEveryMappedParameterAndTheNatTable)
{
  const TSimProfile P = Load(TSimGeneration::NG);
  EXPECT_EQ(P.Generation, TSimGeneration::NG);
  EXPECT_EQ(P.Baud, 115200);
  EXPECT_EQ(P.DataBits, 8);
  EXPECT_EQ(P.Parity, 'N');
  // Default numbers of the parameter-number map.
  for (int Nr : {3, 61, 1, 2, 4, 63, 64, 65, 66, 67, 10, 15, 54, 55, 56, 57, 71, 92, 52, 58,
                 72, 62, 24, 103, 80, 82, 83, 84, 85, 86, 88, 35, 93, 94, 449, 450, 451, 448, 452})
    EXPECT_NE(P.Find(Nr), nullptr) << Nr;
  for (int Nr = 453; Nr <= 576; ++Nr)
    EXPECT_NE(P.Find(Nr), nullptr) << Nr;
  EXPECT_EQ(P.Find(3)->Value, "DF\xDC-Sim NG  "); // Latin-1 as the unit speaks it
  EXPECT_EQ(P.Find(3)->MaxLen, 12);
  EXPECT_EQ(P.Find(4)->WriteRefusal, '!');
  EXPECT_EQ(P.Find(452)->WriteRefusal, '=');
  EXPECT_EQ(P.Find(453)->Value, "A"); // an active forwarding entry ...
  EXPECT_EQ(P.Find(457)->Value, "0"); // ... and an inactive one (B)
  EXPECT_EQ(P.Participants, "ACFW");
  EXPECT_EQ(P.NtyMasks.at(1).at('A'), "XYZ");
  EXPECT_EQ(P.NtyMasks.at(1).at('F'), "");
}

TEST(SimProfile, OlderGenerationSpeaks9600With7E1AndHasNoNetworkParameters)
{
  const TSimProfile P = Load(TSimGeneration::KVR);
  EXPECT_EQ(P.Generation, TSimGeneration::KVR);
  EXPECT_EQ(P.Baud, 9600);
  EXPECT_EQ(P.DataBits, 7);
  EXPECT_EQ(P.Parity, 'E');
  EXPECT_NE(P.Find(3), nullptr);
  EXPECT_NE(P.Find(58), nullptr); // time synchronisation of the older generation
  EXPECT_EQ(P.Find(61)->Value, "1");
  EXPECT_EQ(P.Find(64), nullptr);
  EXPECT_EQ(P.Find(448), nullptr);
}

TEST(SimProfile, ParameterTelegramsOfBothTypesAndMalformedOnes)
{
  std::vector<TSimParameter> L;
  ASSERT_TRUE(ParseSimParameterTelegram(STX + "B003ABC" + US + "0617" + ETX, L));
  ASSERT_EQ(L.size(), 2u);
  EXPECT_EQ(L[1].Nr, 61);
  EXPECT_EQ(L[1].Value, "7");
  ASSERT_TRUE(ParseSimParameterTelegram(STX + "b0061" + RS + "Typ" + RS + "I" + RS + "2" + RS + "8" + ETX, L));
  ASSERT_EQ(L.size(), 1u);
  EXPECT_EQ(L[0].MaxLen, 2);
  ASSERT_TRUE(ParseSimParameterTelegram(STX + "B" + ETX, L));
  EXPECT_TRUE(L.empty());

  const std::string Bad[] = {
      "",
      STX + "B003ABC",                              // no ETX
      "B003ABC" + ETX,                              // no STX
      STX + "a0003" + RS + "x" + RS + "S" + RS + "J" + RS + "v" + ETX, // type 'a' is no file type
      STX + "B0x3ABC" + ETX,                        // number not decimal
      STX + "B03" + ETX,                            // record too short
      STX + "b0003" + RS + "x" + RS + "S" + RS + "zwölf" + RS + "v" + ETX, // length not a number
      STX + "b0003" + RS + "x" + RS + "S" + ETX,    // too few fields
      STX + "B003A" + ETX + "B004" + ETX,           // two telegrams
  };
  for (const auto& B : Bad)
    EXPECT_FALSE(ParseSimParameterTelegram(B, L)) << B;
}

TEST(SimProfile, BrokenProfilesAreRefusedWithAReason)
{
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string D = Dir.path().toStdString() + "/";
  WriteFile(D + "good.par", STX + "B003ABC" + ETX);
  WriteFile(D + "bad.par", STX + "Bxyz" + ETX);
  struct
  {
    const char* Name;
    std::string Ini;
    bool Ok;
    const char* Reason;
  } const Cases[] = {
      {"complete", "[Geraet]\r\nGeneration=KVR\r\nParameterdatei=good.par\r\nBaudrate=9600\r\n", true, ""},
      {"no parameter file named", "[Geraet]\nGeneration=NG\n", false, "nennt keine"},
      {"parameter file missing", "[Geraet]\nParameterdatei=none.par\n", false, "none.par"},
      {"parameter file broken", "[Geraet]\nParameterdatei=bad.par\n", false, "kein Parametertelegramm"},
      {"noise lines are skipped", "garbage\n[\n=\n[Geraet]\nParameterdatei=good.par\nBaudrate=fast\n", true, ""},
  };
  for (const auto& C : Cases)
  {
    WriteFile(D + "p.ini", C.Ini);
    TSimProfile P;
    std::string Error;
    EXPECT_EQ(LoadSimProfile(D + "p.ini", P, Error), C.Ok) << C.Name;
    EXPECT_NE(Error.find(C.Reason), std::string::npos) << C.Name << ": " << Error;
    if (C.Ok)
      EXPECT_EQ(P.Find(3)->Value, "ABC") << C.Name;
    else
      EXPECT_TRUE(P.Parameters.empty()) << C.Name;
  }
  TSimProfile P;
  std::string Error;
  EXPECT_FALSE(LoadSimProfile(D + "missing.ini", P, Error));
  EXPECT_NE(Error.find("missing.ini"), std::string::npos);
}
