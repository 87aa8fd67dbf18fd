// The real window against a simulated unit that never ends its answer: one that streams NUL
// bytes after "B003" (memory stays bounded, one German message, the program goes on) and one
// that trickles a byte now and then while the technician closes the window during a device
// action (it ends at once, no box appears for the closed window, and the event loop quits).
#include "tests/ui/support/sim_window_fixture.h"
#include "ui/pages/pages.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTimer>

#include <ostream>

namespace
{

// The unit's answer to the AAt-th telegram from now begins like one and then never ends;
// for a read that is "B003" ("K" and the login come before it).
void ArmEndless(TUnitSimulator& ASim, char AByte, int AGapMs, int AAt = 3)
{
  TSimKnobs Knobs = ASim.Knobs();
  Knobs.Fault = TSimFault::Endless;
  Knobs.FaultAt = AAt;
  Knobs.EndlessByte = AByte;
  Knobs.EndlessGapMs = AGapMs;
  ASim.SetKnobs(Knobs);
}

bool ReceivedB003(const TUnitSimulator& ASim)
{
  for (const TSimTelegram& T : ASim.Telegrams())
    if (T.Inner == "YWB003")
      return true;
  return false;
}

class HostileUnitTest : public SimWindowTest
{
};

TEST_F(HostileUnitTest, NulStreamEndsTheReadWithOneMessageAndKeepsTheMonitorBounded)
{
  ArmEndless(*Sim, '\0', 0);
  OpenWindow();
  auto* Memo = Window->Control<QPlainTextEdit>("memoMonitor");
  ASSERT_NE(Memo, nullptr);
  EXPECT_FALSE(Window->IsShown("lMonitorGekuerzt"));

  Window->BtnStartDevReadClick();

  EXPECT_TRUE(ReceivedB003(*Sim));
  EXPECT_FALSE(Window->DeviceRead());
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Fehler beim Senden")});
  // Every NUL is a line of its own: far more came than the monitor keeps.
  EXPECT_LE(Memo->blockCount(), MonitorKeptLines + MonitorKeptLines / 10);
  EXPECT_GE(Memo->blockCount(), MonitorKeptLines);
  EXPECT_TRUE(Window->IsShown("lMonitorGekuerzt"));
  EXPECT_TRUE(Window->Control<QLabel>("lMonitorGekuerzt")->text().startsWith(QString::fromUtf8("Ältere Zeilen")));
  // The newest lines are the ones kept.
  EXPECT_EQ(Memo->document()->lastBlock().previous().text(), QStringLiteral("<NUL>"));
  // The program goes on: the next read, with the unit behaving again, succeeds.
  Window->BtnStartDevReadClick();
  EXPECT_TRUE(Window->DeviceRead());
  EXPECT_EQ(Dialogs.Shown.size(), 1u);
}

// A device action the technician starts, and the telegram of it the unit never ends its
// answer to.
struct TCloseCase
{
  const char* Name;
  bool EthernetTest; // False: the device read from the Start tab
};

void PrintTo(const TCloseCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class CloseMidActionTest : public HostileUnitTest, public ::testing::WithParamInterface<TCloseCase>
{
};

TEST_P(CloseMidActionTest, ClosingTheWindowEndsTheActionAtOnceWithoutABox)
{
  const TCloseCase& C = GetParam();
  if (C.EthernetTest)
  {
    // The Ethernet test runs on a link of its own, after a read of the unit.
    ReadUnit("4");
    SetText("EIPAdr", "127.000.000.001");
    SetText("EDevPort", std::to_string(Sim->TcpPort()));
    SetText("EPw1", "1234567890123456");
    SetText("EBusAdr", "Z");
  }
  else
    OpenWindow();
  // A byte every 20 ms of the test clock, which the unit follows: well inside the 10 s idle
  // time-out, so only the overall bound of 130 s (about 5 s of real time) or the close could
  // end the exchange. The Ethernet test's first telegram is "K", the read's first after the
  // login "B003".
  const int EndlessAt = C.EthernetTest ? 1 : 3;
  ArmEndless(*Sim, 'x', 20, EndlessAt);
  Sim->ClearRecords();
  Window->show();

  bool HandlerReturned = false;
  int64_t ClosedAt = -1, ReturnedAt = -1;
  size_t BoxesAtClose = 0;
  bool WatchdogFired = false;

  QTimer::singleShot(0, Window.get(), [&] {
    if (C.EthernetTest)
      Window->BtnTestEthernetClick();
    else
      Window->BtnStartDevReadClick();
    ReturnedAt = FClock.MonotonicMs();
    HandlerReturned = true;
  });
  // Closes the window once the unit is trickling its endless answer.
  QTimer Closer;
  int TrickledPolls = 0;
  QObject::connect(&Closer, &QTimer::timeout, [&] {
    if (ClosedAt >= 0 || Sim->Telegrams().size() < size_t(EndlessAt) || ++TrickledPolls < 20)
      return;
    ClosedAt = FClock.MonotonicMs();
    BoxesAtClose = Dialogs.Shown.size();
    Window->close();
  });
  Closer.start(5);
  // Should the action never end, the unit falls silent, so the test ends instead of hanging.
  QTimer::singleShot(20000, [&] {
    WatchdogFired = true;
    Sim->Stop();
  });

  QApplication::exec();

  EXPECT_FALSE(WatchdogFired);
  ASSERT_TRUE(HandlerReturned);
  ASSERT_GE(ClosedAt, 0);
  EXPECT_FALSE(Window->isVisible());
  EXPECT_LT(ReturnedAt - ClosedAt, 1000) << "the action went on after the window had closed";
  EXPECT_EQ(Dialogs.Shown.size(), BoxesAtClose) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  if (!C.EthernetTest)
  {
    EXPECT_TRUE(Dialogs.Shown.empty());
    EXPECT_FALSE(Window->DeviceRead());
  }
  else
    EXPECT_EQ(Text("EResult"), "Fehler");
}

INSTANTIATE_TEST_SUITE_P(Actions, CloseMidActionTest,
                         ::testing::Values(TCloseCase{"DeviceRead", false}, TCloseCase{"EthernetTest", true}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
