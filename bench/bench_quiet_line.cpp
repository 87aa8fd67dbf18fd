// The wait for a quiet line before a command, against the simulated unit over TCP/IP on the
// real clock.
//
// 1. Processor time per second of the process while the program waits for the unit to fall
//    quiet (it trickles 500 bytes every 10 ms after an answer cut at the size limit), beside
//    the same unit idle with its line open, and beside the unit trickling while the program
//    does nothing, all in the same run, as ratios.
// 2. The technician's run in the real window: "Verbindungslogbuch" answered with 1 MiB at once
//    and then a trickle for some seconds, then "Teilnehmerstatistik" at once: what each shows
//    and how long each takes.
// 3. Memory: a command answered with that many MB of '0' at once, then the next command: the
//    peak resident size while the rest is dropped, beside the peak after the cut answer (the
//    simulated unit runs in this process and holds its long answer as well), once at the link
//    alone and once in the window ("Modemreset", then "Fehlerliste").
//
// Usage: bench_quiet_line [trickle seconds, default 8] [size of the long answer in MB, default 20]
#include "bench/bench_sim.h"
#include "bench/bench_timing.h"
#include "link/com_log_file.h"
#include "link/socket_comm_obj.h"
#include "tests/support/sim_long_answer.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QApplication>
#include <QTemporaryDir>
#include <QTreeView>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <thread>

namespace
{
using SteadyClock = std::chrono::steady_clock;

double CpuMs()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return (double(U.ru_utime.tv_sec) + double(U.ru_stime.tv_sec)) * 1000.0 +
         (double(U.ru_utime.tv_usec) + double(U.ru_stime.tv_usec)) / 1000.0;
}

long PeakRssKb()
{
  rusage U{};
  getrusage(RUSAGE_SELF, &U);
  return U.ru_maxrss;
}

double SecondsSince(SteadyClock::time_point T0)
{
  return std::chrono::duration<double>(SteadyClock::now() - T0).count();
}

// The next telegram's answer goes far over the size limit (see SimArmLongAnswer); the unit
// takes commands without a login.
void ArmLongAnswer(TUnitSimulator& ASim, size_t ABurst, int AForMs)
{
  TSimKnobs K = ASim.Knobs();
  K.RequireLogin = false;
  ASim.SetKnobs(K);
  SimArmLongAnswer(ASim, ABurst, AForMs);
}

const std::string STX = "\x02", ETX = "\x03";

// Parts 1 and 3 at the link alone.
void ProcessorTime(TUnitSimulator& ASim, int ASeconds, int AMegabytes)
{
  size_t Logged = 0;
  TComLogFile Log([&](const std::string& T) { Logged += T.size(); });
  TDSfGClientSocketCommObj Obj(".", &Log);
  int32_t Group = 0, Code = 0;
  if (!Obj.Connect("127.0.0.1", ASim.TcpPort(), 5000, Group, Code))
  {
    std::printf("no connection to the simulated unit\n");
    return;
  }
  TRueckgabe St;
  bool Gone = false;
  auto Command = [&](const std::string& ACmd)
  { return Obj.SendReceive(STX + "YW" + ACmd + ETX, TCharSet{ETX[0]}, 1, 5000, true, St, Gone, 0); };

  const auto Span = [](const std::function<void()>& AWork)
  {
    const double Cpu0 = CpuMs();
    const auto T0 = SteadyClock::now();
    AWork();
    const double Took = SecondsSince(T0);
    return std::make_pair((CpuMs() - Cpu0) / Took, Took);
  };

  const auto Idle = Span([&] { std::this_thread::sleep_for(std::chrono::seconds(ASeconds)); });
  std::printf("idle unit, line open:                         %.2f ms processor time per second\n", Idle.first);

  ArmLongAnswer(ASim, TCommObj::MaxAnswerSize + 1000, ASeconds * 1000);
  Command("1B211");
  const auto Waiting = Span([&] { Command("F"); });
  std::printf("program waiting for the quiet line (%.1f s):  %.2f ms processor time per second (answer %s)\n",
              Waiting.second, Waiting.first, St.Fehlergruppe == 0 ? "its own" : "failed");
  // The same drop without a window: the log's text is only counted, so the figure is the
  // exchange's own memory.
  const long PeakBefore = PeakRssKb();
  ArmLongAnswer(ASim, size_t(AMegabytes) * 1000 * 1000, 1);
  Command("1B211");
  const long PeakAfterCut = PeakRssKb();
  Command("F");
  std::printf("%d MB answer, its rest dropped without a window (answer %s): peak resident size before %ld KB, after "
              "the cut answer %ld KB, after the drop %ld KB; ratio drop / cut answer %.2f\n",
              AMegabytes, St.Fehlergruppe == 0 ? "its own" : "failed", PeakBefore, PeakAfterCut, PeakRssKb(),
              double(PeakRssKb()) / double(PeakAfterCut));

  ArmLongAnswer(ASim, TCommObj::MaxAnswerSize + 1000, ASeconds * 1000);
  Command("1B211");
  const auto Trickling = Span([&] { std::this_thread::sleep_for(std::chrono::milliseconds(ASeconds * 1000 / 2)); });
  std::printf("unit trickling, program idle:                 %.2f ms processor time per second\n", Trickling.first);
  std::printf("ratio waiting / idle unit: %.2f x; unit trickling / idle unit: %.2f x\n",
              Idle.first > 0 ? Waiting.first / Idle.first : 0.0, Idle.first > 0 ? Trickling.first / Idle.first : 0.0);
}

int Rows(TFormMainPendrix& AWindow)
{
  auto* Table = AWindow.Control<QTreeView>("lvDPErgebnis");
  return Table != nullptr && Table->model() != nullptr ? Table->model()->rowCount() : -1;
}

double Click(TFormMainPendrix& AWindow, const char* AButton)
{
  const auto T0 = SteadyClock::now();
  if (auto* Button = AWindow.Control<QAbstractButton>(AButton))
    Button->click();
  return SecondsSince(T0);
}

// Parts 2 and 3 in the window.
void InTheWindow(TUnitSimulator& ASim, const std::string& AFolder, int ATrickleSeconds, int AMegabytes)
{
  const std::string Target = "127.0.0.1:" + std::to_string(ASim.TcpPort());
  TFormMainPendrix Window(QStringList{"I", "Simulator", QString::fromStdString(Target), "1234567890123456"},
                          AFolder + "pendrix.ini");
  Window.BtnStartDevReadClick();
  if (!Window.DeviceRead())
  {
    std::printf("the window did not read the unit\n");
    return;
  }
  ArmLongAnswer(ASim, TCommObj::MaxAnswerSize, ATrickleSeconds * 1000);
  const double Logbook = Click(Window, "btnDPVerbindungslogbuch");
  std::printf("Verbindungslogbuch (1 MiB at once, then 500 bytes every 10 ms for %d s): %.2f s, %d rows\n",
              ATrickleSeconds, Logbook, Rows(Window));
  const double Statistics = Click(Window, "btnDPTeilnehmerstatistik");
  std::printf("Teilnehmerstatistik pressed at once: %.2f s, %d rows\n", Statistics, Rows(Window));

  // The simulated unit runs in this process and holds its long answer too: the peak after the
  // cut answer includes that, and the drop that follows must not raise it further.
  const long PeakBefore = PeakRssKb();
  ArmLongAnswer(ASim, size_t(AMegabytes) * 1000 * 1000, 1);
  const double Reset = Click(Window, "btnDPModemreset");
  const long PeakAfterReset = PeakRssKb();
  const double List = Click(Window, "btnDPFehlerliste");
  const long PeakAfterList = PeakRssKb();
  std::printf("Modemreset answered with %d MB at once: %.2f s; Fehlerliste right after: %.2f s, %s\n", AMegabytes,
              Reset, List, Window.GetControlText("MemoDPErgebnis").find("Fehlerliste der DSfG") != std::string::npos
                               ? "the list shown" : "no list");
  std::printf("peak resident size: before %ld KB, after the cut answer %ld KB, after dropping its rest %ld KB; "
              "ratio drop / cut answer %.2f\n",
              PeakBefore, PeakAfterReset, PeakAfterList, double(PeakAfterList) / double(PeakAfterReset));
}

} // namespace

int main(int argc, char** argv)
{
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication App(argc, argv);
  TDialogService::SetAnswerer(
      [](const TMessageRequest& R)
      {
        std::printf("message box: %s\n", R.Text.toLocal8Bit().constData());
        return TMsgResult::Ok;
      });
  const int Seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 8;
  const int Megabytes = argc > 2 ? std::max(2, std::atoi(argv[2])) : 20;
  QTemporaryDir Folder;
  const std::string Dir = Folder.path().toStdString() + "/";
  {
    TUnitSimulator Sim(BenchSimOptions(true, Dir));
    if (!StartBenchSim(Sim))
      return 1;
    ProcessorTime(Sim, Seconds, Megabytes);
  }
  TUnitSimulator Sim(BenchSimOptions(true, Dir));
  if (!StartBenchSim(Sim))
    return 1;
  InTheWindow(Sim, Dir, Seconds, Megabytes);
  return 0;
}
