// The GSM information dialog reading the simulated unit: what it shows for good,
// out-of-range, refused and failed reads, a lost line, and its first read and its close.
#include "tests/ui/support/accessible_event_spy.h"
#include "tests/ui/support/qstring_print.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "ui/dialogs/gsm_info_device.h"
#include "ui/dialogs/gsm_info_dialog.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleValueInterface>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace
{
class GsmInfoDialogTest : public SimWindowTest
{
protected:
  // A dialog on the window that reads through the window's device access, as the button
  // makes it; not shown, so each tick is run by the test.
  std::unique_ptr<TFormDFUGSMInfoDlg> NewDialog()
  {
    auto Dialog = std::make_unique<TFormDFUGSMInfoDlg>(Window.get());
    ConnectGsmInfoDialog(*Dialog, *Window->FDevice);
    return Dialog;
  }
  static QString Status(const TFormDFUGSMInfoDlg& ADialog) { return ADialog.pStatus->text(); }
  static QColor StatusColor(const TFormDFUGSMInfoDlg& ADialog)
  {
    return ADialog.pStatus->palette().color(QPalette::WindowText);
  }
};

const QString ReadFailed = QStringLiteral("Fehler beim Senden/Empfangen aufgetreten");
const QString ReadOk = QStringLiteral("GSM-Information wurde erfolgreich gelesen");
} // namespace

// The unit reports 17, 5, 28, 0, 31, 11, 23, 99 in turn (its profile).
TEST_F(GsmInfoDialogTest, SignalBarFollowsTheValuesInRange)
{
  ReadUnit("8");
  auto Dialog = NewDialog();
  Dialog->StartLesen();
  const std::pair<const char*, int> Ticks[] = {{"17", 17}, {"5", 5},   {"28", 28}, {"0", 0},
                                               {"31", 31}, {"11", 11}, {"23", 23}, {"99", 0}};
  for (const auto& [Shown, Bar] : Ticks)
  {
    SCOPED_TRACE(Shown);
    EXPECT_EQ(Dialog->lNetz->text(), QStringLiteral("SIM-Netz"));
    EXPECT_EQ(Dialog->lSQ->text(), QString::fromLatin1(Shown)) << "shown as received";
    EXPECT_EQ(Dialog->pbSQ->value(), Bar);
    EXPECT_EQ(Status(*Dialog), ReadOk);
    EXPECT_EQ(StatusColor(*Dialog), QColor(0, 128, 0));
    EXPECT_TRUE(Dialog->TimerLesen->isActive()) << "the next tick is due";
    Dialog->TimerLesenTimer();
  }
  EXPECT_EQ(Commands(), std::vector<std::string>({"B039", "B038", "B039", "B038", "B039", "B038", "B039", "B038",
                                                  "B039", "B038", "B039", "B038", "B039", "B038", "B039", "B038",
                                                  "B039", "B038"}));
  EXPECT_TRUE(Dialogs.Shown.empty());
}

TEST_F(GsmInfoDialogTest, RefusedOrFailedReadsShowTheErrorAndTheDialogRecovers)
{
  ReadUnit("8");
  auto Dialog = NewDialog();
  Refuse("B039", '?', 1);
  Dialog->StartLesen();
  EXPECT_EQ(Commands(), std::vector<std::string>{"B039"}) << "no signal read after a failed name";
  EXPECT_EQ(Dialog->lNetz->text(), QString());
  EXPECT_EQ(Status(*Dialog), ReadFailed);
  EXPECT_EQ(StatusColor(*Dialog), QColor(255, 0, 0));
  EXPECT_TRUE(Dialog->TimerLesen->isActive());

  Refuse("B038", '?', 1);
  Dialog->TimerLesenTimer();
  EXPECT_EQ(Dialog->lNetz->text(), QStringLiteral("SIM-Netz"));
  EXPECT_EQ(Dialog->lSQ->text(), QString());
  EXPECT_EQ(Status(*Dialog), ReadFailed);

  // No answer at all: the read's time-out, then the same display.
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.SilentFor = "B038";
  Knobs.SilentCount = 1;
  Sim->SetKnobs(Knobs);
  Dialog->TimerLesenTimer();
  EXPECT_EQ(Status(*Dialog), ReadFailed);
  EXPECT_TRUE(Dialog->TimerLesen->isActive());

  Dialog->TimerLesenTimer();
  EXPECT_EQ(Status(*Dialog), ReadOk);
  EXPECT_FALSE(Dialog->lSQ->text().isEmpty());
  EXPECT_TRUE(Dialogs.Shown.empty()) << "a failed read is shown in the dialog only";
}

TEST_F(GsmInfoDialogTest, UnknownNetworkAndNoCallback)
{
  TFormDFUGSMInfoDlg Dialog(nullptr);
  Dialog.StartLesen();
  EXPECT_EQ(Status(Dialog), QStringLiteral("GSM-Information lesen..."));

  std::vector<std::string> Reads;
  Dialog.OnLesen = [&Reads](const std::string& ANr, std::string& AValue)
  {
    Reads.push_back(ANr);
    AValue = ANr == "039" ? "?" : "xx";
    return true;
  };
  Dialog.TimerLesenTimer();
  EXPECT_EQ(Dialog.lNetz->text(), QString::fromUtf8("Keine Information verfügbar"));
  EXPECT_EQ(Reads, (std::vector<std::string>{"039", "038"})) << "the signal is still read";
  EXPECT_EQ(Dialog.lSQ->text(), QStringLiteral("xx"));
  EXPECT_EQ(Dialog.pbSQ->value(), 0);
}

TEST_F(GsmInfoDialogTest, LostLineIsReportedOnceAndTheReadingStops)
{
  ReadUnit("8");
  auto Dialog = NewDialog();
  Dialog->StartLesen();
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.DropMidAnswer = true;
  Sim->SetKnobs(Knobs);
  Dialog->TimerLesenTimer();
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  EXPECT_EQ(Status(*Dialog), ReadFailed);
  EXPECT_FALSE(Dialog->TimerLesen->isActive()) << "no tick would do more than report the loss again";
}

// The first read runs once, when the dialog first shows, with "Beenden" disabled until it
// has run; a later activation (a message box closing) starts no read.
TEST_F(GsmInfoDialogTest, FirstReadRunsOnceWhenShown)
{
  ReadUnit("8");
  auto Dialog = NewDialog();
  EXPECT_FALSE(Dialog->bbtnBeenden->isEnabled());
  Dialog->show();
  QApplication::processEvents();
  EXPECT_EQ(Commands().size(), 2u);
  EXPECT_TRUE(Dialog->bbtnBeenden->isEnabled());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  QEvent Activate(QEvent::WindowActivate);
  QApplication::sendEvent(Dialog.get(), &Activate);
  QApplication::processEvents();
  EXPECT_EQ(Commands().size(), 2u);
  Dialog->TimerLesen->stop();
}

// While the first read runs nothing can take the focus ("Beenden" is disabled); once it has
// run, the dialog's first control has it, so a keyboard user is in the dialog at once.
TEST_F(GsmInfoDialogTest, OpensWithItsFirstControlFocused)
{
  ReadUnit("8");
  auto Dialog = NewDialog();
  Dialog->show();
  QApplication::processEvents();
  ASSERT_TRUE(Dialog->bbtnBeenden->isEnabled());
  EXPECT_EQ(Dialog->focusWidget(), Dialog->bbtnBeenden);
  Dialog->TimerLesen->stop();
}

// The signal bar only shows what the unit measured: accessibility tools hear its value in
// words, and its value and range as a progress bar's, but get no way to change it (the value
// they set, and with it the Increase and Decrease a platform bridge offers for every value,
// is ignored), and no key moves it.
TEST_F(GsmInfoDialogTest, TheSignalBarIsDisplayOnly)
{
  TFormDFUGSMInfoDlg Dialog(nullptr);
  Dialog.OnLesen = [](const std::string& ANr, std::string& AValue)
  {
    AValue = ANr == "039" ? "SIM-Netz" : "17";
    return true;
  };
  Dialog.TimerLesenTimer();
  Dialog.TimerLesen->stop();
  ASSERT_EQ(Dialog.pbSQ->value(), 17);
  QAccessibleInterface* Bar = QAccessible::queryAccessibleInterface(Dialog.pbSQ);
  ASSERT_NE(Bar, nullptr);
  EXPECT_EQ(Bar->role(), QAccessible::ProgressBar);
  EXPECT_EQ(Bar->text(QAccessible::Name), QString::fromUtf8("Signalqualität"));
  EXPECT_EQ(Bar->text(QAccessible::Description), QStringLiteral("17 von 31"));
  EXPECT_EQ(Bar->text(QAccessible::Value), QStringLiteral("17 von 31"));
  QAccessibleValueInterface* Value = Bar->valueInterface();
  ASSERT_NE(Value, nullptr) << "a reader's progress bar takes its value from here";
  EXPECT_EQ(Value->currentValue(), QVariant(17));
  EXPECT_EQ(Value->minimumValue(), QVariant(0));
  EXPECT_EQ(Value->maximumValue(), QVariant(31));
  Value->setCurrentValue(5);
  EXPECT_EQ(Dialog.pbSQ->value(), 17) << "only the unit's measure sets the bar";
  if (QAccessibleActionInterface* Actions = Bar->actionInterface())
  {
    EXPECT_EQ(Actions->actionNames(), QStringList());
  }
  EXPECT_TRUE(Bar->state().readOnly);
  EXPECT_FALSE(Bar->state().focusable);

  EXPECT_EQ(Dialog.pbSQ->focusPolicy(), Qt::NoFocus);
  for (const Qt::Key Key : {Qt::Key_Up, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_Plus, Qt::Key_Home, Qt::Key_End})
    QTest::keyClick(Dialog.pbSQ, Key);
  EXPECT_EQ(Dialog.pbSQ->value(), 17);
}

// At its start, before anything was read, and at a measure of 0 the bar reads 0 of its range,
// as a value and in words.
TEST_F(GsmInfoDialogTest, TheSignalBarReadsZeroAtItsStartAndAtZero)
{
  TFormDFUGSMInfoDlg Dialog(nullptr);
  QAccessibleInterface* Bar = QAccessible::queryAccessibleInterface(Dialog.pbSQ);
  auto ExpectZero = [&](const char* AWhen)
  {
    EXPECT_EQ(Bar->text(QAccessible::Description), QStringLiteral("0 von 31")) << AWhen;
    EXPECT_EQ(Bar->text(QAccessible::Value), QStringLiteral("0 von 31")) << AWhen;
    ASSERT_NE(Bar->valueInterface(), nullptr) << AWhen;
    EXPECT_EQ(Bar->valueInterface()->currentValue(), QVariant(0)) << AWhen;
  };
  ExpectZero("at the start");
  std::string Quality = "17";
  Dialog.OnLesen = [&Quality](const std::string& ANr, std::string& AValue)
  {
    AValue = ANr == "039" ? "SIM-Netz" : Quality;
    return true;
  };
  Dialog.TimerLesenTimer();
  Quality = "0";
  Dialog.TimerLesenTimer();
  Dialog.TimerLesen->stop();
  ExpectZero("measured 0");
}

// A reader hears the signal quality each time the bar moves, in words and as the bar's value
// (once each), and nothing while it stays.
TEST_F(GsmInfoDialogTest, AReaderHearsTheSignalBarMove)
{
  // Shown as the technician sees it; its first reading finds nothing to read with, and the
  // test runs each reading itself.
  TFormDFUGSMInfoDlg Dialog(nullptr);
  Dialog.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog.bbtnBeenden->isEnabled(); })) << "activated";
  Dialog.TimerLesen->stop();
  std::string Quality = "17";
  Dialog.OnLesen = [&Quality](const std::string& ANr, std::string& AValue)
  {
    AValue = ANr == "039" ? "SIM-Netz" : Quality;
    return true;
  };
  Dialog.TimerLesenTimer();
  Dialog.TimerLesen->stop();
  TAccessibleEventSpy Spy;
  QAccessibleInterface* Bar = QAccessible::queryAccessibleInterface(Dialog.pbSQ);
  for (const char* Next : {"20", "20", "3"})
  {
    Quality = Next;
    Dialog.TimerLesenTimer();
    Dialog.TimerLesen->stop();
  }
  EXPECT_EQ(Spy.DescriptionsOf(Bar), (std::vector<QString>{QStringLiteral("20 von 31"), QStringLiteral("3 von 31")}));
  std::vector<QVariant> Values;
  for (const TAccessibleEventSpy::TEvent& Event : Spy.Of(Bar, QAccessible::ValueChanged))
    Values.push_back(Event.Value);
  EXPECT_EQ(Values, (std::vector<QVariant>{QVariant(20), QVariant(3)}));
}

// The technician closes the dialog while a read runs: the tick finishes, the dialog closes
// and is freed, and no read follows.
TEST_F(GsmInfoDialogTest, ClosingDuringAReadEndsCleanly)
{
  ReadUnit("8");
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.AnswerDelayMs = 30;
  Sim->SetKnobs(Knobs);
  QTimer CloseWhenReading;
  CloseWhenReading.setInterval(1);
  bool Closed = false;
  QObject::connect(&CloseWhenReading, &QTimer::timeout,
                   [&]
                   {
                     QWidget* Modal = QApplication::activeModalWidget();
                     if (Closed || Modal == nullptr || Commands().empty())
                       return;
                     Closed = true;
                     Modal->close();
                   });
  CloseWhenReading.start();
  // A dialog that did not close would hang the test: end it the hard way after a while.
  QTimer::singleShot(5000, [] {
    if (auto* Modal = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
      Modal->done(0);
  });
  Window->btnGSMInfoNetzClick();
  CloseWhenReading.stop();
  EXPECT_TRUE(Closed);
  EXPECT_EQ(Commands(), (std::vector<std::string>{"B039", "B038"})) << "the tick finished, none followed";
  EXPECT_EQ(Window->findChild<TFormDFUGSMInfoDlg*>(), nullptr) << "freed";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(GsmInfoDialogTest, NoReadWithoutAConnection)
{
  ReadUnit("8");
  Window->btnEndeNeueInbetriebnahmeClick();
  Window->btnGSMInfoNetzClick();
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  EXPECT_EQ(Window->findChild<TFormDFUGSMInfoDlg*>(), nullptr);
}

// The words over the bar are read in full: none is cut off, and each stays in the dialog.
TEST(GsmInfoDialogLayout, ScaleWordsAreShownWhole)
{
  TFormDFUGSMInfoDlg Dialog(nullptr);
  int Words = 0;
  for (QLabel* Label : Dialog.pnClient->findChildren<QLabel*>())
  {
    if (Label->text() != QStringLiteral("schlecht") && Label->text() != QStringLiteral("normal") &&
        Label->text() != QStringLiteral("sehr gut"))
      continue;
    ++Words;
    EXPECT_GE(Label->width(), Label->sizeHint().width()) << Label->text().toStdString();
    EXPECT_LE(Label->geometry().right(), Dialog.pnClient->width()) << Label->text().toStdString();
  }
  EXPECT_EQ(Words, 3);
}
