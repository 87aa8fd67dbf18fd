// The general tab's write button against the simulated unit: the identification padded to
// 12 characters, its colour by the unit's answer, the page control and cursor restored.
#include "tests/ui/support/sim_window_fixture.h"

#include <QApplication>
#include <ostream>

namespace
{
struct TIdentCase
{
  const char* Name;
  const char* Typed;
  const char* Sent;
  char Refusal; // 0: the unit takes it
  TControlColor Color;
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TIdentCase& C, std::ostream* AOut) { *AOut << C.Name; }

class WriteGeneralTest : public SimWindowTest, public ::testing::WithParamInterface<TIdentCase>
{
};
} // namespace

TEST_P(WriteGeneralTest, IdentificationIsWrittenAndColoured)
{
  const TIdentCase& Case = GetParam();
  ReadUnit("4");
  ASSERT_TRUE(Window->IsShown("BtnParaAllg"));
  if (Case.Refusal != 0)
    Refuse("C003", Case.Refusal);
  SetText("EKennung", Case.Typed);
  Click("BtnParaAllg");

  EXPECT_EQ(Writes(), std::vector<std::string>{std::string("C003") + Case.Sent});
  EXPECT_EQ(ColorOf("EKennung"), Case.Color);
  EXPECT_TRUE(Dialogs.Shown.empty()) << "a refused value shows no message";
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  if (Case.Refusal == 0)
  {
    EXPECT_EQ(Sim->ParameterValue(3), Case.Sent);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WriteGeneralTest,
    ::testing::Values(TIdentCase{"ThreeLetters", "ABC", "ABC         ", 0, TControlColor::clLime},
                      TIdentCase{"Empty", "", "            ", 0, TControlColor::clLime},
                      TIdentCase{"Longer", "ABCDEFGHIJKLM", "ABCDEFGHIJKLM", 0, TControlColor::clLime},
                      TIdentCase{"Refused", "ABC", "ABC         ", '?', TControlColor::clRed},
                      // A refusal of a value that trims to nothing is no confirmation.
                      TIdentCase{"EmptyRefused", "", "            ", '?', TControlColor::clRed}),
    [](const ::testing::TestParamInfo<TIdentCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(SimWindowTest, GeneralWriteOnALostLineReportsItOnce)
{
  ReadUnit("4");
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.DropMidAnswer = true;
  Sim->SetKnobs(Knobs);
  Click("BtnParaAllg");
  EXPECT_EQ(ColorOf("EKennung"), TControlColor::clRed);
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}
