// What a long station list in the settings file costs the technician: the program's start up
// to the window on screen, and the Start tab's read button (the station stored, the lists
// filled again, the connection tried), each with 20,000 stored stations set beside the same
// with none, measured in the same run. The read goes to a loopback port nobody listens on, so
// the connection fails at once and only the settings-file work remains in the figure.
//
// Plain program: bench_stations [rounds] [stations]   (prints its figures; run with
// QT_QPA_PLATFORM=offscreen or on a desktop)

#include "bench/bench_timing.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/main_window.h"
#include "ui/window/pendrix_application.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <vector>

namespace
{
// A settings file with AStations stations, half over the modem and half over TCP/IP, and the
// parameter-number map a site keeps beside them.
void WriteIni(const std::string& AFile, int AStations)
{
  std::ofstream Out(AFile, std::ios::binary);
  Out << "[Modem]\r\nCOM=1\r\nModel=(Allgemein)\r\n\r\n[DFUDevices]\r\n";
  for (int N = 1; N <= AStations; ++N)
  {
    if (N % 2 == 0)
      Out << "Dev" << N << "=I|Station " << (N * 7919) % 100003 << "|10." << N / 65536 << "." << (N / 256) % 256
          << "." << N % 256 << ":5000\r\n";
    else
      Out << "Dev" << N << "=M|Station " << (N * 7919) % 100003 << "|0301" << N << "\r\n";
  }
  Out << "\r\n[Params]\r\nKennung=001\r\nDevTyp=002\r\n";
}

const QStringList CommandLine{QStringLiteral("I"), QStringLiteral("Werk Ost"),
                                       QStringLiteral("127.0.0.1:1"), QStringLiteral("pw")};

double StartMs(const std::string& AIni, int ARounds)
{
  return MedianMs(ARounds,
                  [&]
                  {
                    TFormMainPendrix Window(CommandLine, AIni);
                    Window.show();
                    if (!WaitExposed(Window))
                      std::fputs("Fenster wurde nicht angezeigt\n", stderr);
                    QApplication::processEvents();
                  });
}

double ReadMs(const std::string& AIni, int ARounds)
{
  TFormMainPendrix Window(CommandLine, AIni);
  Window.show();
  if (!WaitExposed(Window))
    std::fputs("Fenster wurde nicht angezeigt\n", stderr);
  return MedianMs(ARounds, [&] { Window.BtnStartDevReadClick(); });
}

void Report(const char* AWhat, int AStations, double AMs, double ABaseMs)
{
  std::printf("%-34s %6d Stationen %9.1f ms   Basis: ohne Stationen %8.1f ms   Mehr %8.1f ms   Verhältnis %6.2f\n",
              AWhat, AStations, AMs, ABaseMs, AMs - ABaseMs, ABaseMs > 0 ? AMs / ABaseMs : 0.0);
}
} // namespace

int main(int argc, char** argv)
{
  TPendrixApplication App(argc, argv);
  std::setvbuf(stdout, nullptr, _IOLBF, 0); // each figure as soon as it is measured
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const int Stations = argc > 2 ? std::max(1, std::atoi(argv[2])) : 20000;
  // The failed connection's message is answered at once.
  TDialogService::SetAnswerer([](const TMessageRequest&) { return TMsgResult::Ok; });
  QTemporaryDir Dir;
  const std::string Empty = Dir.filePath(QStringLiteral("leer.ini")).toStdString();
  const std::string Full = Dir.filePath(QStringLiteral("voll.ini")).toStdString();
  WriteIni(Empty, 0);
  WriteIni(Full, Stations);

  const double StartEmpty = StartMs(Empty, Rounds);
  const double StartFull = StartMs(Full, Rounds);
  Report("Start bis Fenster sichtbar:", Stations, StartFull, StartEmpty);
  const double ReadEmpty = ReadMs(Empty, Rounds);
  const double ReadFull = ReadMs(Full, Rounds);
  Report("Lesen (Station speichern, Listen):", Stations, ReadFull, ReadEmpty);
  return 0;
}
