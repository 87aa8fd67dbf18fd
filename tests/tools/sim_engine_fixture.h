#pragma once
// Tests of the simulated unit straight on its engine, without a line: a unit of the chosen
// generation with a fixed wall clock, and its replies to inner telegrams as text.

#include "tools/sim_unit.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

class TSimEngineTest : public ::testing::Test
{
protected:
  explicit TSimEngineTest(TSimRoute ARoute) { Session.Route = ARoute; }

  // A fresh unit of generation G; its wall clock stands at 2025-06-15 10:20:30 local.
  void Load(TSimGeneration G)
  {
    TSimProfile P;
    std::string Error;
    ASSERT_TRUE(LoadSimProfile(SimDefaultProfile(G), P, Error)) << Error;
    Unit = std::make_unique<TSimUnit>(P, "1234567890123456");
    Unit->SetWallClock([] { return int64_t{1749982830}; });
  }
  void SetUp() override { Load(TSimGeneration::NG); }

  // The framed answer, or "<silent>" / "<drop>" when the unit gives none.
  std::string Ask(const std::string& Inner)
  {
    const TSimReply R = Unit->Handle(Inner, Session, Knobs);
    if (R.Kind == TSimReply::Silence)
      return "<silent>";
    if (R.Kind == TSimReply::Drop)
      return "<drop>";
    return R.Text;
  }

  std::unique_ptr<TSimUnit> Unit;
  TSimSession Session;
  TSimKnobs Knobs;
};
