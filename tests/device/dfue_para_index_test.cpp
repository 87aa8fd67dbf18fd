// The firmware update's plain parameter list looks its items up by number through an index:
// the first item of a number is found, also after items were removed or the list cleared.
#include "device/dfue_para_list.h"
#include "foundation/control_chars.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace {

std::string Telegram(int ACount)
{
  std::string T = std::string(1, STX) + "b";
  for (int I = 1; I <= ACount; ++I) {
    char Nr[8];
    std::snprintf(Nr, sizeof Nr, "%04d", I);
    if (I > 1) T += US;
    T += std::string(Nr) + RS + "P" + std::to_string(I) + RS + "S" + RS + "8" + RS + "W" + std::to_string(I);
  }
  return T + ETX;
}

TEST(DfueParaIndexTest, ALongTelegramIsFoundNumberByNumber)
{
  TDfueParaList L;
  L.LoadFromAntwort(Telegram(5000), "");
  ASSERT_EQ(L.Count(), 5000);
  for (const int Nr : {1, 2500, 5000}) {
    char Text[8];
    std::snprintf(Text, sizeof Text, "%04d", Nr);
    const TDfueParaListObj* Item = L.FindPara("", Text);
    ASSERT_NE(Item, nullptr) << Nr;
    EXPECT_EQ(Item->Wert, 'W' + std::to_string(Nr));
  }
  EXPECT_EQ(L.FindPara("", "5001"), nullptr);
  // A number sent again updates the first item's value and adds none.
  L.LoadFromAntwort(std::string(1, STX) + "b2500" + RS + "X" + RS + "S" + RS + "8" + RS + "neu" + ETX, "");
  EXPECT_EQ(L.Count(), 5000);
  EXPECT_EQ(L.Items(2499)->Wert, "neu");
}

TEST(DfueParaIndexTest, RemovedAndClearedItemsAreNotFound)
{
  TDfueParaList L;
  L.LoadFromAntwort(Telegram(3), "");
  ASSERT_NE(L.FindPara("", "0001"), nullptr);
  L.DeleteAndFree(0);
  EXPECT_EQ(L.FindPara("", "0001"), nullptr);
  ASSERT_NE(L.FindPara("", "0003"), nullptr);
  EXPECT_EQ(L.FindPara("", "0003")->Wert, "W3");
  L.SetPara("", "0001", "wieder", "P1");
  ASSERT_NE(L.FindPara("", "0001"), nullptr);
  EXPECT_EQ(L.FindPara("", "0001")->Wert, "wieder");
  EXPECT_EQ(L.Count(), 3);
  L.Clear();
  EXPECT_EQ(L.FindPara("", "0003"), nullptr);
  L.SetPara("", "0003", "x", "");
  EXPECT_EQ(L.Count(), 1);
}

} // namespace
