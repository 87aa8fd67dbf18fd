/*
 * Starts a TCP simulator and the virtual clock around each window test, opens the window to the
 * simulator and reads it, and lists the telegrams received since the records were last cleared.
 */
#include "tests/ui/sim_window_fixture.h"

void SimWindowTest::SetUp()
{
  WindowTest::SetUp();
  TSimOptions Options;
  Options.Tcp = true;
  Sim = std::make_unique<TUnitSimulator>(Options);
  std::string Error;
  ASSERT_TRUE(Sim->Start(Error)) << Error;
  ClockScope = std::make_unique<TClockScope>(VirtualClock);
}

void SimWindowTest::TearDown()
{
  // The window goes first, while the clock and the simulator it talks to still exist.
  Window.reset();
  ClockScope.reset();
  Sim.reset();
  WindowTest::TearDown();
}

void SimWindowTest::OpenAndRead()
{
  const QString Target = QStringLiteral("127.0.0.1:%1").arg(Sim->TcpPort());
  Open(QStringList{QStringLiteral("I"), QStringLiteral("Simulator"), Target, QStringLiteral("1234567890123456")});
  Click("BtnStartDevRead");
  ASSERT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  // Cleared so that Commands reports only the telegrams sent after the read.
  Sim->ClearRecords();
}

std::vector<std::string> SimWindowTest::Commands() const
{
  std::vector<std::string> Result;
  for (const TSimTelegram& Telegram : Sim->Telegrams())
    Result.push_back(Telegram.Inner);
  return Result;
}
