// The GSM information dialog, wired as its button wires it, against a unit that answers and
// then never falls quiet: each second's read fails as against a silent unit - the dialog's
// status line says so, no box per read - and the reading goes on.
#include "tests/support/sim_chatter.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "ui/dialogs/gsm_info_device.h"
#include "ui/dialogs/gsm_info_dialog.h"

#include <QLabel>
#include <QTimer>

namespace
{
const QString ReadFailed = QStringLiteral("Fehler beim Senden/Empfangen aufgetreten");

class GsmInfoNeverQuietTest : public SimWindowTest
{
};

TEST_F(GsmInfoNeverQuietTest, EachFailedReadShowsInTheDialogOnly)
{
  ReadUnit("8");
  TFormDFUGSMInfoDlg Dialog(Window.get());
  ConnectGsmInfoDialog(Dialog, *Window->FDevice);
  SimArmChatter(*Sim, 200);
  Dialog.StartLesen();
  for (int Tick = 0; Tick < 3; ++Tick)
  {
    // The next tick a second later, as the dialog's timer gives it; the unit chatters on.
    for (int Ms = 0; Ms < 1000; Ms += 10)
      Clock().WaitStep(-1, 10);
    Dialog.TimerLesenTimer();
    EXPECT_EQ(Dialog.pStatus->text(), ReadFailed) << Tick;
    EXPECT_TRUE(Dialog.TimerLesen->isActive()) << "the reading goes on";
  }
  EXPECT_EQ(Commands(), (std::vector<std::string>{"B039", "B038"})) << "no read went out after the first tick";
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  EXPECT_FALSE(Window->FDevice->FLineGone);
}
} // namespace
