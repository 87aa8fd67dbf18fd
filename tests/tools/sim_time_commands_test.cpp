// The simulated unit's time synchronisation straight on the engine: the start commands of
// both generations, the polls until the success a test asked for, never, or a refusal.

#include "tools/sim_unit.h"

#include <gtest/gtest.h>

namespace
{
const std::string STX = "\x02", ETX = "\x03", US = "\x1f", RS = "\x1e";

std::string F(const std::string& S) { return STX + S + ETX; }

class SimTimeCommandsTest : public ::testing::Test
{
protected:
  void Load(TSimGeneration G, const TSimTimeSyncKnobs& ATimeSync)
  {
    TSimProfile P;
    std::string Error;
    ASSERT_TRUE(LoadSimProfile(SimDefaultProfile(G), P, Error)) << Error;
    Unit = std::make_unique<TSimUnit>(P, "1234567890123456");
    Knobs.TimeSync = ATimeSync;
  }
  std::string Ask(const std::string& Inner)
  {
    TSimReply R = Unit->Handle(Inner, Session, Knobs);
    return R.Kind == TSimReply::Silence ? "<silent>" : R.Text;
  }
  std::string State(const char* AStatus) const
  {
    return F("1B39" + US + "LastTIMEcall" + RS + AStatus + RS + "12.12.2026 12:00:00");
  }

  std::unique_ptr<TSimUnit> Unit;
  TSimSession Session{TSimRoute::Serial, false};
  TSimKnobs Knobs;
};
} // namespace

TEST_F(SimTimeCommandsTest, NewerGenerationSucceedsAtTheAskedPoll)
{
  Load(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::SucceedAfter, 2));
  EXPECT_EQ(Ask("1B39"), State("Failed")); // before a start: no poll counts
  EXPECT_EQ(Ask("1B36T"), F("1B36T"));
  EXPECT_EQ(Ask("1B39"), State("Failed"));
  EXPECT_EQ(Ask("1B39"), State("Successful"));
  EXPECT_EQ(Ask("1B10"), F("?")); // the older generation's start is unknown here
}

TEST_F(SimTimeCommandsTest, NeverRefuseAndOwnAnswers)
{
  Load(TSimGeneration::NG, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  EXPECT_EQ(Ask("YW1B36T"), F("1B36T"));
  for (int I = 0; I < 40; ++I)
    ASSERT_EQ(Ask("1B39"), State("Failed"));
  Knobs.TimeSync.Mode = TSimTimeSyncKnobs::Refuse;
  EXPECT_EQ(Ask("1B36T"), F("?"));
  Knobs.TimeSync.Answer1B39 = "1B3";
  EXPECT_EQ(Ask("1B39"), F("1B3"));
}

TEST_F(SimTimeCommandsTest, OlderGenerationStartsAndReportsThroughItsParameter)
{
  Load(TSimGeneration::KVR, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::SucceedAfter, 2));
  EXPECT_EQ(Ask("B058"), F("B0580")); // the stored value before a start
  EXPECT_EQ(Ask("1B36T"), "<silent>");
  EXPECT_EQ(Ask("1B39"), "<silent>");
  EXPECT_EQ(Ask("1B10"), F("1B10"));
  EXPECT_EQ(Ask("B058"), F("B0580"));
  EXPECT_EQ(Ask("B058"), F("B0581"));
  Knobs.TimeSync.EmptyNrZeitsynch = true;
  EXPECT_EQ(Ask("B058"), F("B058"));
  Knobs.TimeSync.Mode = TSimTimeSyncKnobs::Refuse;
  EXPECT_EQ(Ask("1B10"), F("?"));
}
