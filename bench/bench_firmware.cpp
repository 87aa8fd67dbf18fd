// The firmware transfer, measured against the simulated unit in the real window (its monitor
// page receives every record and answer through the communication log).
//
// 1. Direct line at 115200 baud: the boot loader answers no sooner than the bytes could cross
//    the line. The transfer time (probe to the end record's answer) is set against the wire
//    time of every record, answer, probe and end record plus the 30 ms the serial transport
//    waits before each send, measured in the same run:  "firmware 115200 ratio R".
// 2. TCP/IP: the simulated unit answers at once; the figure is the time per record.
// 3. The monitor page keeps every line: the time of appending one record's line to the
//    empty page and to the page after the whole transfer.
//
// Plain program: bench_firmware [used KiB of the 1 MiB image, default 1024]

#include "device/abruf.h"
#include "device/device_access.h"
#include "device/firmware_image.h"
#include "device/fw_records.h"
#include "foundation/control_chars.h"
#include "link/comm_obj.h"
#include "link/rueckgabe.h"
#include "tests/support/fw_test_image.h"
#include "bench/bench_sim.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/main_window.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point T0)
{
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - T0).count();
}

constexpr double SerialPauseMs = 30.0; // before every send on a serial port
constexpr double BitsPerChar = 10.0;   // start bit, 8 data bits, stop bit

// A full 1 MiB image whose first AKiB kilobytes are used (and the identity page at its end).
std::string Image(int AKiB)
{
  TFwTestImageSpec S;
  S.Length = FwMaxImageSize;
  S.UsedPages.clear();
  for (int32_t P = 0; P < std::min(AKiB * 1024, FwMaxImageSize); P += FwPageSize) S.UsedPages.push_back(P);
  return MakeFwTestImage(S);
}

// Mean time of appending a record's monitor line, in microseconds.
double AppendUs(TFormMainPendrix& AWindow, const std::string& ALine, int ACount)
{
  const auto T0 = SteadyClock::now();
  for (int I = 0; I < ACount; ++I) AWindow.AddMonitorLine(ALine);
  return MsSince(T0) * 1000.0 / ACount;
}

void Run(bool ATcp, const std::string& AImage, const std::string& AFolder, const std::string& APortDir)
{
  const TSimOptions O = BenchSimOptions(ATcp, APortDir);
  TUnitSimulator Sim(O);
  if (!StartBenchSim(Sim))
    return;
  const QStringList Args = ATcp ? QStringList{"I", "Simulator", QString::fromStdString("127.0.0.1:" + std::to_string(Sim.TcpPort())),
                                              QString::fromStdString(O.Password)}
                                : QStringList{"S", "7"};
  TFormMainPendrix Window(Args, AFolder + "pendrix.ini");
  TDeviceAccess& Dev = *Window.FDevice;
  if (!Dev.Connect()) {
    std::printf("no connection to the simulated unit\n");
    return;
  }
  TDSfGCommObj& Comm = *Dev.FCommObj;
  TRueckgabe St;
  bool Gone = false;
  TFwBinInfo Info;
  GetFwBinInfo(AImage, Info);
  char Range[32];
  std::snprintf(Range, sizeof(Range), "1Fc%06X%c%06X", FwFlashBase + Info.FirstUsedOffset, US, FwFlashBase + Info.LastOffset);
  if (!Comm.SyncDeviceTime(10000, St, Gone) ||
      !Comm.SendDfueCommand(std::string(1, STX) + (ATcp ? "YW" : "") + Range + ETX, TCharSet{ETX}, 1, 10000, true, St, Gone) ||
      St.Fehlergruppe != 0) {
    std::printf("start command failed (%d, %d)\n", St.Fehlergruppe, St.Fehlercode);
    return;
  }
  const auto Records = BuildFwRecords(AImage, Info.FirstUsedOffset);
  const std::string SampleLine = std::string("Send: ") + Records[1].substr(0, 64);
  const double AppendEmptyUs = AppendUs(Window, SampleLine, 200);

  TAbrufTimeouts T{};
  InitAbrufTimeouts(T);
  TDSfGAbruf Abruf(ATcp ? -1 : 7, &Comm, T, AFolder, AFolder);
  Abruf.FLineGone = false;
  const auto T0 = SteadyClock::now();
  const bool Ok = Abruf.SendFwBinaerdaten(AImage, Info.FirstUsedOffset, Comm);
  const double Ms = MsSince(T0);
  if (!Ok) {
    int32_t G = 0, C = 0;
    Abruf.GetFehler(G, C);
    std::printf("transfer failed (%d, %d)\n", G, C);
    return;
  }
  const double AppendFullUs = AppendUs(Window, SampleLine, 200);
  const auto* Monitor = Window.Control<QPlainTextEdit>("memoMonitor");
  const int Lines = Monitor ? Monitor->blockCount() : 0;

  if (ATcp) {
    std::printf("firmware tcp %zu records in %.1f ms: %.3f ms per record\n", Records.size(), Ms, Ms / Records.size());
  } else {
    double Chars = 1 + 1 + 4 + 1; // probe and its answer, end record and its answer
    for (const auto& R : Records) Chars += static_cast<double>(R.size()) + 1;
    const double Sends = static_cast<double>(Records.size()) + 2;
    const double Baseline = Chars * BitsPerChar * 1000.0 / 115200.0 + Sends * SerialPauseMs;
    std::printf("firmware direct line %zu records (%zu bytes) in %.1f ms; wire time + pauses %.1f ms\n",
                Records.size(), AImage.size(), Ms, Baseline);
    std::printf("firmware 115200 ratio %.3f\n", Ms / Baseline);
  }
  std::printf("monitor page append (%s): %.1f us with the page empty, %.1f us with %d lines after the transfer; "
              "ratio %.2f\n",
              ATcp ? "TCP/IP" : "direct line", AppendEmptyUs, AppendFullUs, Lines, AppendFullUs / AppendEmptyUs);
  Dev.Disconnect();
  Sim.Stop();
}

} // namespace

int main(int argc, char** argv)
{
  if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir Ports;
  setenv("PENDRIX_PORT_DIR", Ports.path().toLocal8Bit().constData(), 1);
  QApplication App(argc, argv);
  // A message box would wait for a person: say what it says and go on.
  TDialogService::SetAnswerer([](const TMessageRequest& R) {
    std::printf("message: %s\n", R.Text.toLocal8Bit().constData());
    return TMsgResult::Ok;
  });
  const int KiB = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1024;
  QTemporaryDir Folder;
  const std::string Dir = Folder.path().toStdString() + "/";
  const std::string I = Image(KiB);
  // The direct line first: the program takes its list of ports once, with the unit's link in it.
  Run(false, I, Dir, Ports.path().toStdString());
  Run(true, I, Dir, Ports.path().toStdString());
  return 0;
}
