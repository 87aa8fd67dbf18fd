// The IP address fields of every tab are masked edits "###.###.###.###": digits fill the
// groups, the dots stay where they are, an empty position is a blank, and the 15 characters
// shown are the 15 characters the write button sends. Typed by the technician and read from
// the simulated unit, for each field of the network, GPRS, time and NAT tabs.
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/window_fixture.h"
#include "ui/shared/field_formats.h"

#include <QLineEdit>
#include <QTest>

namespace
{
// One IP field: the layout (device type) that shows it, its page, the button that writes it
// (and the time tab's way that does), and its parameter number.
struct TIPField
{
  const char* Control;
  const char* DevTyp;
  const char* Sheet;
  const char* Button;
  const char* Radio; // the time-synchronisation way to select first, or none
  int Nr;
};

const TIPField IPFields[] = {
    {"EIPAdr", "4", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 64},
    {"ESubNetMask", "4", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 65},
    {"EGateWay", "4", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 66},
    {"EServerAdr", "4", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 67},
    {"EIPTime", "4", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 71},
    {"eAutoIP1GPRS", "8", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 93},
    {"eAutoIP2GPRS", "8", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 94},
    {"eIPTimeGPRS", "8", "tsNetzwerk_DSfG", "BtnParaNetz", nullptr, 71},
    {"eIPTimeZeitSynch", "4", "tsZeiteinstellung", "BtnZeitsynch", "rbZeitSynchIP", 71},
    {"eNATXP_IPAdr", "4", "tsNATRouting", "BtnParaNAT", nullptr, 449},
    {"eNATXP_NWMaske", "4", "tsNATRouting", "BtnParaNAT", nullptr, 450},
    {"eNATXP_Gateway", "4", "tsNATRouting", "BtnParaNAT", nullptr, 451},
};

// The case as gtest shows it.
[[maybe_unused]] void PrintTo(const TIPField& AField, std::ostream* Os)
{
  *Os << AField.Control;
}

class IPFieldTest : public SimWindowTest, public ::testing::WithParamInterface<TIPField>
{
protected:
  QLineEdit* Edit() const { return Window->Control<QLineEdit>(GetParam().Control); }

  // Shows the field's page, as the technician sees it before typing (entering the NAT page
  // refills it from the unit).
  void EnterPage() const
  {
    Window->show();
    Window->PC()->setCurrentWidget(Window->Control<QWidget>(GetParam().Sheet));
    Sim->ClearRecords();
  }

  // Presses the field's write button; the value its parameter was written with.
  std::string WrittenValue() const
  {
    if (GetParam().Radio != nullptr)
      Window->SetControlChecked(GetParam().Radio, true);
    Click(GetParam().Button);
    char Head[8];
    std::snprintf(Head, sizeof Head, "C%03d", GetParam().Nr);
    for (const std::string& Write : Writes())
      if (Write.rfind(Head, 0) == 0)
        return Write.substr(4);
    return "<not written>";
  }
};

TEST_P(IPFieldTest, TypedDigitsFillTheGroupsAndAreSentAsShown)
{
  ReadUnit(GetParam().DevTyp);
  EnterPage();
  QLineEdit* IP = Edit();
  ASSERT_NE(IP, nullptr);
  IP->clear();
  QTest::keyClicks(IP, QStringLiteral("127000000001"));
  EXPECT_EQ(IP->displayText(), QStringLiteral("127.000.000.001"));
  EXPECT_EQ(Text(GetParam().Control), "127.000.000.001");

  IP->clear();
  QTest::keyClicks(IP, QStringLiteral("10.0.0.1"));
  EXPECT_EQ(Text(GetParam().Control), "10 .0  .0  .1  ") << "a dot moves on to the next group";
  EXPECT_EQ(WrittenValue(), "10 .0  .0  .1  ");
  EXPECT_EQ(Sim->ParameterValue(GetParam().Nr), "10 .0  .0  .1  ");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

TEST_P(IPFieldTest, ValueOfTheUnitLandsInTheGroupsAndGoesBackAsShown)
{
  ASSERT_TRUE(Sim->SetParameterValue(GetParam().Nr, "10.0.0.1"));
  ReadUnit(GetParam().DevTyp);
  EnterPage();
  ASSERT_NE(Edit(), nullptr);
  EXPECT_EQ(Edit()->displayText(), QStringLiteral("10 .0  .0  .1  "));
  EXPECT_EQ(Text(GetParam().Control), "10 .0  .0  .1  ");
  EXPECT_EQ(WrittenValue(), "10 .0  .0  .1  ");
}

INSTANTIATE_TEST_SUITE_P(EveryTab, IPFieldTest, ::testing::ValuesIn(IPFields),
                         [](const ::testing::TestParamInfo<TIPField>& AInfo) { return std::string(AInfo.param.Control); });

// The field lists built away from the window (MaskedIPValue) give the form the edits hold.
class IPFieldMaskTest : public WindowTest
{
};

TEST_F(IPFieldMaskTest, EveryEditHoldsWhatTheMaskedValueGives)
{
  Open();
  const char* const Texts[] = {"192.168.1.5", "1921681", "1.2.3.4.5", "1.2.3.4567", "a1-2", "", "10 .0  .0  .1  "};
  for (const TIPField& Field : IPFields)
    for (const char* Typed : Texts)
    {
      Window->SetControlText(Field.Control, Typed);
      EXPECT_EQ(Text(Field.Control), MaskedIPValue(Typed)) << Field.Control << " " << Typed;
    }
}
} // namespace
