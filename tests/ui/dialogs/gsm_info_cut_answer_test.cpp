// The GSM information dialog against a unit that cuts the answer to its network read short
// (STX, the echo and a first character, then silence): the dialog shows the failure and no
// network name, neither the part that came nor the name of the last good read.
#include "tests/support/sim_long_answer.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "ui/dialogs/gsm_info_device.h"
#include "ui/dialogs/gsm_info_dialog.h"

#include <QLabel>

namespace
{
class GsmInfoCutAnswerTest : public SimWindowTest
{};

TEST_F(GsmInfoCutAnswerTest, ACutNetworkReadShowsTheFailureAndNoName)
{
  ReadUnit("8");
  // Wired as the network tab's button wires it; not shown, so the test runs each tick.
  TFormDFUGSMInfoDlg Dialog(Window.get());
  ConnectGsmInfoDialog(Dialog, *Window->FDevice);
  Dialog.StartLesen();
  ASSERT_EQ(Dialog.lNetz->text(), QStringLiteral("SIM-Netz"));

  Sim->ClearRecords();
  SimArmCutAnswer(*Sim, 1, "B039", 'S');
  Dialog.TimerLesenTimer();
  EXPECT_EQ(Commands(), std::vector<std::string>{"B039"}) << "no signal read after a failed name";
  EXPECT_EQ(Dialog.lNetz->text(), QString());
  EXPECT_EQ(Dialog.pStatus->text(), QStringLiteral("Fehler beim Senden/Empfangen aufgetreten"));
  EXPECT_TRUE(Dialogs.Shown.empty()) << "the dialog's status says it";
}

} // namespace
