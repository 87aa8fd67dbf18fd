// The simulated unit's GPRS modem: the modem reset and the GSM information, in turn.
#include "tools/sim_unit.h"

#include <gtest/gtest.h>

namespace
{
std::string Ask(TSimUnit& AUnit, const std::string& AInner)
{
  TSimSession Session{TSimRoute::Serial, false};
  TSimKnobs Knobs;
  const TSimReply R = AUnit.Handle(AInner, Session, Knobs);
  return R.Kind == TSimReply::Answer ? R.Text : "<none>";
}

TSimUnit Load(TSimGeneration AGeneration)
{
  TSimProfile P;
  std::string Error;
  EXPECT_TRUE(LoadSimProfile(SimDefaultProfile(AGeneration), P, Error)) << Error;
  return TSimUnit(P, "1234567890123456");
}
} // namespace

TEST(SimGprsCommands, ModemResetAndGsmInformation)
{
  TSimUnit Unit = Load(TSimGeneration::NG);
  EXPECT_EQ(Ask(Unit, "YW1B211"), "\x02" "1B211\x03");
  EXPECT_EQ(Ask(Unit, "YWB039"), "\x02" "B039SIM-Netz\x03");
  // The signal values of the profile, one per read, then from the start again.
  for (const char* Value : {"17", "5", "28", "0", "31", "11", "23", "99", "17"})
    EXPECT_EQ(Ask(Unit, "YWB038"), std::string("\x02" "B038") + Value + "\x03");
  EXPECT_EQ(Ask(Unit, "YW1B2"), "\x02?\x03") << "other service commands are not these";
}

TEST(SimGprsCommands, UnitWithoutGsmInformationRefusesItsReads)
{
  TSimUnit Unit = Load(TSimGeneration::KVR);
  EXPECT_EQ(Ask(Unit, "B039"), "\x02?\x03");
  EXPECT_EQ(Ask(Unit, "B038"), "\x02?\x03");
  EXPECT_EQ(Ask(Unit, "1B211"), "\x02" "1B211\x03") << "the older generation resets its modem too";
  EXPECT_EQ(Ask(Unit, "1B2"), "<none>") << "no other command of the newer \"1B\" family";
}
