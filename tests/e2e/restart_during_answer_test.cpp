// The technician closes the window while the unit still trickles a long answer over the direct
// serial line, starts the program again at once and reads the unit. The rest of the old answer
// and its ETX come on the line before the answer to "B003": they belong to no answer, and the
// identification is the unit's own, never bytes of the old answer.
#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "tests/support/shared_port_folder.h"
#include "tests/ui/support/dialog_recorder.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace
{

std::unique_ptr<TFormMainPendrix> ReadOverCom3(const std::string& AIniFile)
{
  auto Window = std::make_unique<TFormMainPendrix>(QStringList{"S", "3"}, AIniFile);
  Window->show();
  Window->Control<QAbstractButton>("BtnStartDevRead")->click();
  return Window;
}

TEST(RestartDuringAnAnswer, TheRestOfTheOldAnswerNeverBecomesTheIdentification)
{
  SharedPortFolder();
  QTemporaryDir Dir;
  ASSERT_TRUE(Dir.isValid());
  const std::string IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();
  TSimOptions Options;
  Options.Serial = true;
  Options.PortDir = SharedPortFolder().Path();
  TUnitSimulator Sim(Options);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  ASSERT_TRUE(SharedPortFolder().Link(3, Sim.SerialPath()));
  TDialogRecorder Dialogs;
  const std::string Kennung = Sim.ParameterValue(3);

  auto Window = ReadOverCom3(IniFile);
  ASSERT_TRUE(Window->DeviceRead());

  // "Fehlerliste": the unit trickles an answer of about 1,000 characters for two seconds;
  // the window is closed half a second into it. The rest lasts well inside the time-out of
  // the next read's first command, which is as long as the line may stay busy before it (a
  // unit that sends for longer gets no command, see the quiet-line tests), also when a busy
  // machine stretches the trickle.
  TSimKnobs Knobs = Sim.Knobs();
  Knobs.Service.ErrorList = std::string(1, US) + std::string(1000, '0');
  Knobs.PieceSize = 10;
  Knobs.PieceGapMs = 20;
  Knobs.AnswersOutliveTheProgram = true;
  Sim.SetKnobs(Knobs);
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsDienstprogramme"));
  bool Closed = false;
  QTimer::singleShot(500, Window.get(), [&] { Closed = Window->close(); });
  Window->Control<QAbstractButton>("btnDPFehlerliste")->click();
  ASSERT_TRUE(Closed);
  Window.reset();
  // The answer under way keeps its pace; the next answers come whole.
  Knobs = Sim.Knobs();
  Knobs.PieceSize = 0;
  Knobs.PieceGapMs = 0;
  Sim.SetKnobs(Knobs);

  // Started again at once: the old answer's rest comes before the answer to "B003".
  Window = ReadOverCom3(IniFile);
  const std::string Monitor = Window->GetControlText("memoMonitor");
  // The old answer's rest came first and was dropped: before the command went out while the
  // line was not yet quiet, or, when a pause in the trickle let the command go, in front of
  // the answer's STX. Which of the two depends on where the trickle stands at the restart.
  const bool DroppedBeforeTheSend = Monitor.find("Ger\xE4t sendet noch") != std::string::npos;
  const bool DroppedBeforeTheStx = Monitor.find("Zeichen vor STX") != std::string::npos;
  EXPECT_TRUE(DroppedBeforeTheSend || DroppedBeforeTheStx) << "the old answer's rest came first";
  EXPECT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(TrimRightChar(Window->GetControlText("EKennung"), ' '), TrimRightChar(Kennung, ' '));
  EXPECT_EQ(Window->GetControlText("EKennung").find("000"), std::string::npos);
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
}

} // namespace
