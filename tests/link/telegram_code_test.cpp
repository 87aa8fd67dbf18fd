#include "link/telegram_code.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>

namespace {

std::string Hex8(uint32_t V)
{
  char Buf[9];
  std::snprintf(Buf, sizeof Buf, "%08X", V);
  return Buf;
}

void ExpectRoundTrip(uint32_t V)
{
  const std::string Code = BuildTelegramCode(Hex8(V));
  ASSERT_EQ(Code.size(), 8u) << V;
  for (char C : Code)
  {
    // Letters and digits only: no control character, nothing the framing or a refusal uses.
    const bool AlNum = (C >= '0' && C <= '9') || (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z');
    ASSERT_TRUE(AlNum) << "value " << V << " code " << Code;
  }
  uint32_t Back = 0xDEADBEEF;
  ASSERT_TRUE(DecodeTelegramCode(Code, Back)) << V << " " << Code;
  ASSERT_EQ(Back, V) << Code;
}

} // namespace

TEST(TelegramCode, RoundTripOverTheWholeRange)
{
  // Every value of the low 20 bits, a stride through the rest of the range, the edges.
  for (uint32_t V = 0; V < (1u << 20); ++V)
    ExpectRoundTrip(V);
  for (uint64_t V = 0; V <= 0xFFFFFFFFull; V += 104729)
    ExpectRoundTrip(uint32_t(V));
  for (uint32_t V : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 0x12345678u, 0x69D2F000u})
    ExpectRoundTrip(V);
  std::mt19937 Rng(42);
  for (int I = 0; I < 200000; ++I)
    ExpectRoundTrip(uint32_t(Rng()));
}

TEST(TelegramCode, EachFourBitGroupMovesExactlyOneOwnPlace)
{
  // The eight groups land on eight different places: changing one group changes one
  // character, and no two groups share a place (the position entries are a permutation).
  // The lowest group also picks the row, so it is left alone here.
  for (uint32_t Low = 0; Low < 16; ++Low)
  {
    const std::string Base = BuildTelegramCodeFromValue(Low);
    std::set<size_t> Places;
    for (int Group = 1; Group < 8; ++Group)
    {
      const std::string Other = BuildTelegramCodeFromValue(Low | (0x5u << (4 * Group)));
      size_t Changed = 0, Place = 0;
      for (size_t I = 0; I < 8; ++I)
        if (Base[I] != Other[I])
        {
          ++Changed;
          Place = I;
        }
      EXPECT_EQ(Changed, 1u) << "low " << Low << " group " << Group;
      Places.insert(Place);
    }
    EXPECT_EQ(Places.size(), 7u) << "low " << Low;
  }
}

TEST(TelegramCode, HexTextIsReadWithoutRegardToCaseAndBadTextGivesZero)
{
  EXPECT_EQ(BuildTelegramCode("69d2f0aB"), BuildTelegramCodeFromValue(0x69D2F0AB));
  EXPECT_EQ(BuildTelegramCode("1"), BuildTelegramCodeFromValue(1));
  for (const char* Bad : {"", "12G4", "123456789", " 1234567", "-1"})
    EXPECT_EQ(BuildTelegramCode(Bad), BuildTelegramCodeFromValue(0)) << Bad;
}

TEST(TelegramCode, DecoderRejectsWhatTheTablesCannotProduce)
{
  uint32_t V = 7;
  const std::string Good = BuildTelegramCodeFromValue(0x69D2F0AB);
  struct Case
  {
    std::string Code;
    const char* Why;
  };
  const Case Cases[] = {
    {"", "empty"},
    {Good.substr(0, 7), "too short"},
    {Good + "x", "too long"},
    {std::string("\x02\x03\x1f\x1e\x01\x00\x7f\xff", 8), "control and high bytes"},
    {"        ", "blanks"},
    {"========", "refusal characters"},
  };
  for (const Case& C : Cases)
  {
    EXPECT_FALSE(DecodeTelegramCode(C.Code, V)) << C.Why;
    EXPECT_EQ(V, 0u) << C.Why;
  }
  // A code with one character changed to something no alphabet holds is refused too.
  std::string Broken = Good;
  Broken[0] = '+';
  EXPECT_FALSE(DecodeTelegramCode(Broken, V));
}
