// A unit whose DSfG baud rate or GPRS mode is no number leaves no selection behind from the unit
// read before it: the network tab's write then sends nothing for that list instead of the other
// unit's value.
#include "tests/ui/support/sim_window_fixture.h"

#include <QComboBox>

namespace
{
class StaleSelectionTest : public SimWindowTest
{
protected:
  int Index(const char* AName) const { return Window->Control<QComboBox>(AName)->currentIndex(); }
  bool WritesNumber(const std::string& ANr) const
  {
    for (const std::string& Write : Writes())
      if (Write.rfind("C" + ANr, 0) == 0)
        return true;
    return false;
  }
};
} // namespace

TEST_F(StaleSelectionTest, ListsThatAreNoNumberAreClearedAndNotWritten)
{
  ReadUnit("8"); // unit A: baud rate code 8, GPRS mode 0
  EXPECT_EQ(Index("cbDSfGBaudRate"), 1);
  EXPECT_EQ(Index("cbModusGPRS"), 0);

  // Unit B, read from the Start tab in the same window.
  ASSERT_TRUE(Sim->SetParameterValue(15, "X"));
  ASSERT_TRUE(Sim->SetParameterValue(80, "?"));
  Window->BtnStartDevReadClick();
  ASSERT_TRUE(Window->DeviceRead());
  EXPECT_EQ(Index("cbDSfGBaudRate"), -1);
  EXPECT_EQ(Index("cbModusGPRS"), -1);

  Sim->ClearRecords();
  Click("BtnParaNetz");
  ASSERT_FALSE(Writes().empty());
  EXPECT_FALSE(WritesNumber("015")) << "no baud rate of the unit read before";
  EXPECT_FALSE(WritesNumber("080")) << "no GPRS mode of the unit read before";
  EXPECT_EQ(Sim->ParameterValue(15), "X");
  EXPECT_EQ(Sim->ParameterValue(80), "?");
}
