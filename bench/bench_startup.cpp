// How long the program takes from its start to the main window on screen: the application
// object, the window with all its pages (settings file, port list, parameter-number map, logo,
// NAT grids) and the first paint. Prints its figures; run with QT_QPA_PLATFORM=offscreen or on
// a desktop.
#include "bench/bench_timing.h"
#include "ui/window/main_window.h"
#include "ui/window/pendrix_application.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv)
{
  QElapsedTimer Total;
  Total.start();
  TPendrixApplication App(argc, argv);
  const double AppMs = static_cast<double>(Total.nsecsElapsed()) / 1e6;
  QTemporaryDir Dir;
  const std::string IniFile = Dir.filePath(QStringLiteral("pendrix.ini")).toStdString();

  // The first window of the process: what the technician waits for.
  double FirstMs = 0;
  {
    TFormMainPendrix Window({}, IniFile);
    Window.show();
    if (!WaitExposed(Window))
      std::fputs("Fenster wurde nicht angezeigt\n", stderr);
    QApplication::processEvents();
    FirstMs = static_cast<double>(Total.nsecsElapsed()) / 1e6;
  }

  // Further windows, everything loaded once already.
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;
  std::vector<double> Times;
  for (int I = 0; I < Rounds; ++I)
  {
    QElapsedTimer Round;
    Round.start();
    TFormMainPendrix Window({QStringLiteral("I"), QStringLiteral("Station"), QStringLiteral("127.0.0.1:5000"),
                             QStringLiteral("1234567890123456")},
                            IniFile);
    Window.show();
    WaitExposed(Window);
    QApplication::processEvents();
    Times.push_back(static_cast<double>(Round.nsecsElapsed()) / 1e6);
  }
  std::sort(Times.begin(), Times.end());
  std::printf("Anwendungsobjekt:                  %8.1f ms\n", AppMs);
  std::printf("Start bis Fenster sichtbar (kalt): %8.1f ms\n", FirstMs);
  std::printf("Fenster erzeugen bis sichtbar (warm, %d Runden): min %.1f ms, Median %.1f ms, max %.1f ms\n",
              Rounds, Times.front(), Times[Times.size() / 2], Times.back());
  return 0;
}
