// The network/GSM/DSfG tab's write button against the simulated unit, for each of its three
// layouts: the exact "C" telegrams with the values as the tab formats them, the colour of
// each field, a refused field, the modem reset, and the line dropped at each telegram in turn.
#include "tests/ui/support/sim_window_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <ostream>

namespace
{
std::string Pad16(const std::string& AText)
{
  return AText + std::string(16 - AText.size(), ' ');
}

const std::vector<std::string> DSfGWrites = {"C010W", "C0158", "C054" + Pad16("Passwort1"), "C055" + Pad16("Passwort2"),
                                             "C056" + Pad16("Passwort3"), "C057" + Pad16("Passwort4")};
const std::vector<const char*> DSfGFields = {"EBusAdr", "cbDSfGBaudRate", "EPw1", "EPW2", "EPW3", "EPW4"};
const std::vector<const char*> NetzwerkFields = {"EIPAdr",   "ESubNetMask", "EGateWay", "EServerAdr",
                                                 "EDevPort", "EIPTime",     "ePortTime"};
const std::vector<const char*> GPRSFields = {"cbModusGPRS",    "eAPNGPRS", "ePasswortGPRS", "eUserGPRS",
                                             "eServerGPRS",    "ePortGPRS", "eTCPListenGPRS", "ePIN",
                                             "eAutoIP1GPRS",   "eAutoIP2GPRS", "eIPTimeGPRS", "ePortTimeGPRS"};

std::vector<std::string> Join(std::vector<std::string> A, const std::vector<std::string>& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}

std::vector<const char*> Join(std::vector<const char*> A, const std::vector<const char*>& B)
{
  A.insert(A.end(), B.begin(), B.end());
  return A;
}
} // namespace

class WriteNetworkTest : public SimWindowTest
{
protected:
  Qt::CheckState ResetState() const { return Window->Control<QCheckBox>("chbModemResetGPRS")->checkState(); }
  void ExpectAll(const std::vector<const char*>& AFields, TControlColor AColor) const
  {
    for (const char* Name : AFields)
      EXPECT_EQ(ColorOf(Name), AColor) << Name;
  }
  void ExpectWindowFree() const
  {
    EXPECT_TRUE(Window->PC()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
};

TEST_F(WriteNetworkTest, EthernetUnitWritesTheNetworkAndDSfGFields)
{
  ReadUnit("6");
  EXPECT_EQ(Window->PC()->tabText(2), QStringLiteral("Netzwerk - DSfG"));
  ASSERT_TRUE(Window->IsShown("BtnParaNetz"));
  EXPECT_EQ(Text("EIPAdr"), "192.168.001.050") << "the unit's address shows unchanged";
  SetText("EDevPort", "80");
  SetText("EPw1", "abc");
  // Typed into the address edit: each group as the mask holds it.
  auto* IP = Window->Control<QLineEdit>("EIPAdr");
  IP->clear();
  QTest::keyClicks(IP, QStringLiteral("10.0.0.1"));
  EXPECT_TRUE(ClickKeepsWindowLocked("BtnParaNetz"));

  const std::vector<std::string> Expected = Join(
      {"C06410 .0  .0  .1  ", "C065255.255.255.000", "C066192.168.001.001", "C067192.168.001.010", "C0630080",
       "C071192.053.103.108", "C09200123"},
      Join({"C010W", "C0158", "C054abc" + std::string(13, ' ')}, {DSfGWrites.begin() + 3, DSfGWrites.end()}));
  EXPECT_EQ(Writes(), Expected);
  EXPECT_EQ(Commands().size(), Expected.size()) << "nothing but the writes";
  ExpectAll(Join(NetzwerkFields, DSfGFields), TControlColor::clLime);
  EXPECT_TRUE(Dialogs.Shown.empty());
  ExpectWindowFree();
  EXPECT_EQ(Sim->ParameterValue(64), "10 .0  .0  .1  ");
}

TEST_F(WriteNetworkTest, TimeServerPortOnlyWhenTheUnitHasIt)
{
  ReadUnit("4");
  Window->SetControlVisible("ePortTime", false); // as after a read of a unit without it
  Click("BtnParaNetz");
  const std::vector<std::string> W = Writes();
  ASSERT_EQ(W.size(), 12u);
  EXPECT_EQ(W[5], "C071192.053.103.108");
  EXPECT_EQ(W[6], "C010W");
  EXPECT_EQ(ColorOf("ePortTime"), TControlColor::clWindow) << "a field not written is not coloured";
}

TEST_F(WriteNetworkTest, GPRSUnitWritesItsGroupAndResetsTheModemOnlyAfterAChange)
{
  ReadUnit("8");
  EXPECT_EQ(Window->PC()->tabText(2), QStringLiteral("GSM/GPRS - DSfG"));
  EXPECT_EQ(ResetState(), Qt::Unchecked) << "the read's own changes are no change of the technician's";
  Click("BtnParaNetz");
  const std::vector<std::string> GPRSWrites = {
      "C0800",          "C082internet.example", "C083gprs",   "C084gprs",
      "C085server.example", "C08608000",         "C088+00001", "C0351234",
      "C093000.000.000.000", "C094000.000.000.000", "C071192.053.103.108", "C09200123"};
  EXPECT_EQ(Commands(), Join(GPRSWrites, DSfGWrites)) << "no modem reset";
  ExpectAll(Join(GPRSFields, DSfGFields), TControlColor::clLime);
  EXPECT_EQ(ColorOf("chbModemResetGPRS"), TControlColor::clBtnFace);

  Sim->ClearRecords();
  SetText("eAPNGPRS", "apn.neu");
  SetText("eTCPListenGPRS", "-12");
  EXPECT_EQ(ResetState(), Qt::PartiallyChecked);
  Click("BtnParaNetz");
  const std::vector<std::string> C = Commands();
  ASSERT_EQ(C.size(), GPRSWrites.size() + DSfGWrites.size() + 1);
  EXPECT_EQ(C[1], "C082apn.neu");
  EXPECT_EQ(C[6], "C088-00012");
  EXPECT_EQ(C.back(), "1B211") << "the reset follows the last password";
  EXPECT_EQ(ColorOf("chbModemResetGPRS"), TControlColor::clLime);
  EXPECT_EQ(ResetState(), Qt::Unchecked);
  ExpectWindowFree();
}

TEST_F(WriteNetworkTest, FailedModemResetIsRedAndNotRepeated)
{
  ReadUnit("8");
  Window->GPRSParaChange();
  Refuse("1B211");
  Click("BtnParaNetz");
  EXPECT_EQ(ColorOf("chbModemResetGPRS"), TControlColor::clRed);
  EXPECT_EQ(ResetState(), Qt::Unchecked);
  Sim->ClearRecords();
  Click("BtnParaNetz");
  EXPECT_EQ(Commands().back(), "C057" + Pad16("Passwort4"));
}

TEST_F(WriteNetworkTest, OtherUnitWritesOnlyTheDSfGFields)
{
  ReadUnit("3");
  EXPECT_EQ(Window->PC()->tabText(2), QStringLiteral("DSfG"));
  Window->GPRSParaChange(); // not consulted while the GPRS group is hidden
  Click("BtnParaNetz");
  EXPECT_EQ(Commands(), DSfGWrites);
  ExpectAll(DSfGFields, TControlColor::clLime);
  ExpectAll(Join(NetzwerkFields, GPRSFields), TControlColor::clWindow);
}

TEST_F(WriteNetworkTest, RefusedFieldIsRedWithoutAMessageAndTheRestGoesOn)
{
  ReadUnit("8");
  Refuse("C086", '!');
  Click("BtnParaNetz");
  EXPECT_EQ(ColorOf("ePortGPRS"), TControlColor::clRed);
  EXPECT_EQ(ColorOf("eTCPListenGPRS"), TControlColor::clLime);
  EXPECT_EQ(ColorOf("EPW4"), TControlColor::clLime);
  EXPECT_TRUE(Dialogs.Shown.empty());
  EXPECT_EQ(Writes().size(), 18u);
}

// A list without a selection writes nothing: the mode stays, and an unknown bus rate is not
// replaced by 9600 Bd behind the technician's back.
TEST_F(WriteNetworkTest, ListsWithoutASelectionAreNotWritten)
{
  ASSERT_TRUE(Sim->SetParameterValue(15, "5"));
  ASSERT_TRUE(Sim->SetParameterValue(80, "7"));
  ReadUnit("8");
  ASSERT_EQ(Window->Control<QComboBox>("cbDSfGBaudRate")->currentIndex(), -1);
  ASSERT_EQ(Window->Control<QComboBox>("cbModusGPRS")->currentIndex(), -1);
  Click("BtnParaNetz");
  for (const std::string& Write : Writes())
  {
    EXPECT_NE(Write.substr(0, 4), "C015") << Write;
    EXPECT_NE(Write.substr(0, 4), "C080") << Write;
  }
  EXPECT_EQ(Writes().size(), 16u);
  EXPECT_EQ(ColorOf("cbDSfGBaudRate"), TControlColor::clDefault);
  EXPECT_EQ(ColorOf("cbModusGPRS"), TControlColor::clDefault);
  EXPECT_EQ(Sim->ParameterValue(15), "5");
}

// The line drops after each telegram in turn: the loss is reported once, nothing is sent
// after it, the fields not reached stay clDefault and the window is free again.
struct TDropCase
{
  const char* Name;
  const char* DevTyp;
  bool ResetPending;
};
// The case's name stands for it in the test list and in failure reports.
void PrintTo(const TDropCase& C, std::ostream* AOut) { *AOut << C.Name; }

class WriteNetworkDropTest : public WriteNetworkTest, public ::testing::WithParamInterface<TDropCase>
{
};

TEST_P(WriteNetworkDropTest, LostLineIsReportedOnceAndEndsTheWrite)
{
  const TDropCase& Case = GetParam();
  std::vector<const char*> Fields = DSfGFields;
  if (std::string(Case.DevTyp) == "4")
    Fields = Join(NetzwerkFields, DSfGFields);
  else if (std::string(Case.DevTyp) == "8")
    Fields = Join(GPRSFields, DSfGFields);
  const size_t Telegrams = Fields.size() + (Case.ResetPending ? 1 : 0);
  for (size_t Drop = 1; Drop <= Telegrams; ++Drop)
  {
    SCOPED_TRACE("line dropped after telegram " + std::to_string(Drop));
    Dialogs.Shown.clear();
    ReadUnit(Case.DevTyp);
    if (Case.ResetPending)
      Window->GPRSParaChange();
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.DropAfterTelegrams = static_cast<int>(Drop);
    Sim->SetKnobs(Knobs);
    Click("BtnParaNetz");

    EXPECT_EQ(Commands().size(), Drop) << "nothing reaches the unit after the drop";
    if (Drop == Telegrams)
    {
      // The last answer came in whole: the write is complete, and the loss shows at the
      // next exchange.
      EXPECT_TRUE(Dialogs.Shown.empty());
      ExpectAll(Fields, TControlColor::clLime);
    }
    else
    {
      EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
      // The fields answered before the drop are confirmed; the next one meets the loss and
      // is red (the modem reset when every field was written); the rest are untouched.
      for (size_t Field = 0; Field < Fields.size(); ++Field)
        EXPECT_EQ(ColorOf(Fields[Field]),
                  Field < Drop ? TControlColor::clLime : Field == Drop ? TControlColor::clRed : TControlColor::clDefault)
            << Fields[Field];
      if (Drop == Fields.size())
      {
        EXPECT_EQ(ColorOf("chbModemResetGPRS"), TControlColor::clRed);
      }
    }
    ExpectWindowFree();
    Sim->DropLines();
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, WriteNetworkDropTest,
                         ::testing::Values(TDropCase{"Ethernet", "4", false}, TDropCase{"GPRS", "8", false},
                                           TDropCase{"GPRSWithModemReset", "8", true},
                                           TDropCase{"DSfGOnly", "3", false}),
                         [](const ::testing::TestParamInfo<TDropCase>& AInfo) { return std::string(AInfo.param.Name); });
