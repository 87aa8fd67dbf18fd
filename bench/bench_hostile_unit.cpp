// Memory of the window reading a unit that answers "B003" with NUL bytes for ever: the peak
// resident size of the process after that read, beside the peak after an ordinary read of
// the same unit in the same run, as a ratio. The unit is stopped after a few seconds, so a
// program without bounds ends the read by the line loss instead of filling the memory.
//
// With a second argument N it then reads an ordinary unit N times in one window and shows
// how the monitor and the resident size grow from the first half of the reads to the end (on a
// fast test clock, so the reads' fixed pauses cost little).
//
//   bench_hostile_unit [seconds the unit streams at most, default 10] [N]
#include "bench/bench_sim.h"
#include "bench/bench_timing.h"
#include "tests/support/virtual_clock.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

namespace
{
// N reads in one window: monitor lines and resident size after half of them and at the end.
void RepeatedReads(TUnitSimulator& ASim, const std::string& AIniFile, int AReads)
{
  const std::string Target = "127.0.0.1:" + std::to_string(ASim.TcpPort());
  TFormMainPendrix Window(QStringList{"I", "Simulator", QString::fromStdString(Target), "1234567890123456"},
                          AIniFile);
  auto* Memo = Window.Control<QPlainTextEdit>("memoMonitor");
  TVirtualClock Fast(50);
  TClockScope FastScope(Fast);
  const int Tenth = std::max(1, AReads / 2);
  long TenthKb = 0;
  int TenthLines = 0;
  for (int I = 1; I <= AReads; ++I)
  {
    Window.BtnStartDevReadClick();
    if (I == Tenth)
    {
      TenthKb = CurrentRssKb();
      TenthLines = Memo->blockCount();
    }
  }
  const long EndKb = CurrentRssKb();
  std::printf("%d ordinary reads in one window: after %d %d lines, RSS %ld KB; after %d %d lines, RSS %ld KB; "
              "growth per read over the last %d: %.1f KB\n",
              AReads, Tenth, TenthLines, TenthKb, AReads, Memo->blockCount(), EndKb, AReads - Tenth,
              double(EndKb - TenthKb) / std::max(1, AReads - Tenth));
}

long PeakRssKb()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return U.ru_maxrss;
}

// Reads the unit once from the Start tab in a fresh window; the monitor's line count.
int ReadOnce(TUnitSimulator& ASim, const std::string& AIniFile, bool& ARead)
{
  const std::string Target = "127.0.0.1:" + std::to_string(ASim.TcpPort());
  TFormMainPendrix Window(QStringList{"I", "Simulator", QString::fromStdString(Target), "1234567890123456"},
                          AIniFile);
  Window.BtnStartDevReadClick();
  ARead = Window.DeviceRead();
  return Window.Control<QPlainTextEdit>("memoMonitor")->blockCount();
}
} // namespace

int main(int argc, char** argv)
{
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication App(argc, argv);
  const int StreamSeconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
  const int Reads = argc > 2 ? std::max(0, std::atoi(argv[2])) : 0;
  int Boxes = 0;
  TDialogService::SetAnswerer([&](const TMessageRequest&) {
    ++Boxes;
    return TMsgResult::Ok;
  });
  QTemporaryDir Dir;
  const std::string IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();

  TUnitSimulator Sim(BenchSimOptions(true, {}));
  if (!StartBenchSim(Sim))
    return 1;
  bool Read = false;
  const int OrdinaryLines = ReadOnce(Sim, IniFile, Read);
  const long OrdinaryKb = PeakRssKb();
  std::printf("ordinary read: %s, %d monitor lines, peak RSS %ld KB\n", Read ? "read" : "FAILED", OrdinaryLines,
              OrdinaryKb);

  TSimKnobs Knobs = Sim.Knobs();
  Knobs.Fault = TSimFault::Endless;
  Knobs.FaultAt = 3; // "K", the login, then "B003"
  Knobs.EndlessByte = '\0';
  Sim.SetKnobs(Knobs);
  QTimer::singleShot(StreamSeconds * 1000, [&] { Sim.Stop(); });
  QElapsedTimer Took;
  Took.start();
  const int HostileLines = ReadOnce(Sim, IniFile, Read);
  const long HostileKb = PeakRssKb();
  std::printf("NUL stream after B003: read %s after %.1f s, %d boxes, %d monitor lines, peak RSS %ld KB\n",
              Read ? "succeeded" : "failed", Took.elapsed() / 1000.0, Boxes, HostileLines, HostileKb);
  std::printf("peak RSS ratio NUL stream / ordinary read: %.2f x\n", double(HostileKb) / double(OrdinaryKb));
  if (Reads > 0)
  {
    TUnitSimulator Ordinary(BenchSimOptions(true, {}));
    if (!StartBenchSim(Ordinary))
      return 1;
    RepeatedReads(Ordinary, IniFile, Reads);
  }
  return 0;
}
