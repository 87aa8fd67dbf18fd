/*
 * Drives the real window against a simulator listening on loopback TCP/IP. SetUp starts the unit
 * on the fixture's clock, OpenWindow points the window at the unit's port, and ReadUnit performs a
 * full read and then clears the simulator's records, so Commands and Writes show only what the
 * test itself makes the window send. Refuse sets the unit's knobs, and the colour, click and lock
 * helpers reach the window's controls by their names.
 */
#include "tests/ui/support/sim_window_fixture.h"

#include "tests/support/sim_commands.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <QWidget>

void SimWindowTest::SetUp()
{
  ASSERT_TRUE(Dir.isValid());
  IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();
  TSimOptions Options;
  Options.Tcp = true;
  Sim = std::make_unique<TUnitSimulator>(Options);
  Sim->FollowClock(&FClock);
  std::string Error;
  ASSERT_TRUE(Sim->Start(Error)) << Error;
}

void SimWindowTest::TearDown()
{
  Window.reset();
  // Sim stays null when the temporary-folder check in SetUp failed before the simulator was made.
  if (Sim)
    Sim->Stop();
}

void SimWindowTest::OpenWindow()
{
  const std::string Target = "127.0.0.1:" + std::to_string(Sim->TcpPort());
  Window = std::make_unique<TFormMainPendrix>(
      QStringList{"I", "Simulator", QString::fromStdString(Target), "1234567890123456"}, IniFile);
}

void SimWindowTest::OpenOnUnit(const std::string& ADevTyp)
{
  ASSERT_TRUE(Sim->SetParameterValue(61, ADevTyp));
  OpenWindow();
}

void SimWindowTest::ReadUnit(const std::string& ADevTyp)
{
  ASSERT_NO_FATAL_FAILURE(OpenOnUnit(ADevTyp));
  Window->BtnStartDevReadClick();
  ASSERT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  Sim->ClearRecords();
}

std::vector<std::string> SimWindowTest::Commands() const
{
  return SimCommands(*Sim);
}

std::vector<std::string> SimWindowTest::Writes() const
{
  std::vector<std::string> Result;
  for (const std::string& Command : Commands())
    if (Command.rfind("C", 0) == 0)
      Result.push_back(Command);
  return Result;
}

void SimWindowTest::Refuse(const std::string& ACommand, char AWith, int ACount) const
{
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.RefuseWith = AWith;
  Knobs.RefuseFor = ACommand;
  Knobs.RefuseCount = ACount;
  Sim->SetKnobs(Knobs);
}

TControlColor SimWindowTest::ColorOf(const char* AName) const
{
  auto* Control = Window->Control<QWidget>(AName);
  EXPECT_NE(Control, nullptr) << AName;
  // A control without a "Color" property reads as clWindow; a missing control has already failed
  // the test through EXPECT_NE.
  if (Control == nullptr || !Control->property("Color").isValid())
    return TControlColor::clWindow;
  return static_cast<TControlColor>(Control->property("Color").toInt());
}

void SimWindowTest::Click(const char* AName) const
{
  auto* Button = Window->Control<QAbstractButton>(AName);
  ASSERT_NE(Button, nullptr) << AName;
  Button->click();
}

bool SimWindowTest::ClickKeepsWindowLocked(const char* AName) const
{
  // Locked starts true, and any look that finds the page control enabled or no wait cursor clears
  // it. The timer fires only while Click processes events, so Looks > 0 rules out a handler that
  // never waited and was never looked at.
  int Looks = 0;
  bool Locked = true;
  QTimer Look;
  Look.setInterval(1);
  QObject::connect(&Look, &QTimer::timeout,
                   [&]
                   {
                     ++Looks;
                     const QCursor* Cursor = QApplication::overrideCursor();
                     if (Window->PC()->isEnabled() || Cursor == nullptr || Cursor->shape() != Qt::WaitCursor)
                       Locked = false;
                   });
  Look.start();
  Click(AName);
  Look.stop();
  return Looks > 0 && Locked;
}
