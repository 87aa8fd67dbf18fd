// What it costs to fit the unit's identification into a file name when the unit sends a very
// long one: the name the backup's save dialog proposes, the text export's name and the names
// of the firmware update's own files, each with a serial number (or identification) of
// 130,000 characters. Each figure is set beside a plain scan of the same characters measured
// in the same run (every byte looked at once): the ratio says how far the fitting is from the
// least any look at that text costs. The save dialog must come within 50 ms.
//
// Plain program: bench_file_names [rounds] [characters]   (prints its figures; run with
// QT_QPA_PLATFORM=offscreen or on a desktop)

#include "bench/bench_timing.h"
#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "ui/pages/parameter_list/parameter_list_files.h"
#include "ui/window/main_window.h"
#include "ui/window/pendrix_application.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace
{
volatile size_t Sink = 0;

// The least any look at the text costs: every byte once.
size_t PlainScan(const std::string& AText)
{
  size_t Digits = 0;
  for (const char C : AText)
    Digits += C >= '0' && C <= '9' ? 1 : 0;
  return Digits;
}

void Measure(const char* AWhat, const std::string& AText, int ARounds, const std::function<void()>& AWork)
{
  const double Ms = MedianMs(ARounds, AWork);
  const double ScanMs = MedianMs(std::max(ARounds, 5), [&] { Sink = Sink + PlainScan(AText); });
  std::printf("%-46s %8zu Zeichen %9.3f ms   Basis: Durchlauf derselben Zeichen %7.3f ms   Verhältnis %8.1f\n",
              AWhat, AText.size(), Ms, ScanMs, ScanMs > 0 ? Ms / ScanMs : 0.0);
}

// A serial number of ALength digits.
std::string LongNumber(size_t ALength)
{
  std::string Number;
  Number.reserve(ALength);
  for (size_t I = 0; I < ALength; ++I)
    Number += static_cast<char>('0' + I % 10);
  return Number;
}
} // namespace

int main(int argc, char** argv)
{
  TPendrixApplication App(argc, argv);
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const size_t Length = argc > 2 ? static_cast<size_t>(std::max(1, std::atoi(argv[2]))) : 130000;
  const std::string Number = LongNumber(Length);
  const std::string Kennung = "Station " + std::string(Length, '\xDC');

  // The save dialog's proposal: the identification gives way first, then the serial number.
  Measure("Sicherungsname (lange Fabriknummer):", Number, Rounds,
          [&] { Sink = Sink + static_cast<size_t>(ProposedBackupName(false, "Station", Number).size()); });
  Measure("Sicherungsname (lange Kennung):", Kennung, Rounds,
          [&] { Sink = Sink + static_cast<size_t>(ProposedBackupName(false, Kennung, "4711").size()); });
  Measure("Exportname (lange Kennung):", Kennung, Rounds,
          [&] { Sink = Sink + static_cast<size_t>(ProposedExportName(Kennung).size()); });

  // The firmware update's files, named by the window from the unit's stored answer.
  QTemporaryDir Dir;
  TFormMainPendrix Window(QStringList{}, Dir.filePath(QStringLiteral("pendrix.ini")).toStdString());
  Window.FDevice->FAnswerB = std::string(1, STX) + "B103" + Number + ETX;
  Window.SetControlText("EKennung", "Station");
  Measure("Firmware-Sicherungsdatei (lange Fabriknummer):", Number, Rounds,
          [&] { Sink = Sink + Window.GetFwUpdParaSaveFileName().size(); });
  Window.SetControlText("EKennung", Kennung);
  Measure("Firmware-Sicherungsdatei (beides lang):", Number + Kennung, Rounds,
          [&] { Sink = Sink + Window.GetFwUpdParaSaveFileName().size(); });
  return 0;
}
