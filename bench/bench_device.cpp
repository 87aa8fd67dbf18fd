// The device read and the parameter telegram, measured.
//
// 1. A whole device read (connect, login, identifier, parameter set, clock, "sa") against the
//    simulated unit over loopback TCP/IP and over a pseudo-terminal direct line, with the
//    real clock. The figure is set against the pauses the read must make anyway: the fixed
//    Delay calls of the connection (200 ms + 500 ms + 500 ms over TCP/IP), the 30 ms the
//    serial transport waits before each send, the one quiet gap a port just opened watches
//    before its first command (20 ms at 115200 baud), and the simulated unit's answer delay.
// 2. Parse + build of a parameter telegram of 2,000 parameters (type 'b'), with the shipped
//    definition file and with a definition file of 2,000 lines (the definitions are read
//    anew for every parse and looked up by number, as the program does), each set against
//    the parse without a definition file as a ratio.
//
// Plain program: bench_device [rounds]   (prints its figures)

#include "device/device_access.h"
#include "device/parameter_telegram.h"
#include "foundation/control_chars.h"
#include "tests/support/recording_window.h"
#include "bench/bench_sim.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point T0)
{
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - T0).count();
}

void BenchRead(bool ATcp, int ARounds, const std::string& AExeDir, const std::string& APortDir)
{
  const TSimOptions O = BenchSimOptions(ATcp, APortDir);
  TUnitSimulator Sim(O);
  if (!StartBenchSim(Sim))
    return;
  TRecordingWindow Win;
  if (ATcp)
    Win.SelectTcp("127.0.0.1", Sim.TcpPort(), O.Password);
  else
    Win.SelectSerial("COM7");
  TDeviceAccess Dev(Win, nullptr, AExeDir, AExeDir + "bench_device_none.ini");
  const int AnswerDelay = Sim.Knobs().AnswerDelayMs;

  double Total = 0, Best = 1e9;
  size_t Telegrams = 0;
  for (int R = 0; R < ARounds; ++R) {
    Sim.ClearRecords();
    const auto T0 = SteadyClock::now();
    const bool Ok = Dev.ReadDeviceData(false, true, true);
    const double Ms = MsSince(T0);
    Dev.Disconnect();
    if (!Ok) {
      std::printf("read failed\n");
      return;
    }
    Telegrams = Sim.Telegrams().size();
    Total += Ms;
    Best = std::min(Best, Ms);
  }
  const double FreshPortGap = 20.0;
  const double Fixed = (ATcp ? 1200.0 : FreshPortGap + 30.0 * static_cast<double>(Telegrams)) +
                       static_cast<double>(AnswerDelay) * static_cast<double>(Telegrams);
  const double Mean = Total / ARounds;
  std::printf("device read over %-12s %zu telegrams: mean %.1f ms, best %.1f ms; fixed pauses + answer "
              "delays %.1f ms; ratio mean/fixed %.3f\n",
              ATcp ? "TCP/IP" : "direct line", Telegrams, Mean, Best, Fixed, Fixed > 0 ? Mean / Fixed : 0.0);
  Sim.Stop();
}

std::string BigTelegram(int ACount)
{
  std::string T = std::string(1, STX) + "b";
  for (int I = 1; I <= ACount; ++I) {
    if (I > 1) T += US;
    char Nr[8];
    std::snprintf(Nr, sizeof(Nr), "%04d", I);
    T += std::string(Nr) + RS + "Parameter " + std::to_string(I) + RS + "S" + RS + "16" + RS + "Wert" +
         std::to_string(I);
  }
  return T + ETX;
}

// The mean parse time in ms; -1 when the parse failed.
double BenchTelegram(const std::string& ADefDir, const char* ALabel, int ARounds)
{
  const std::string T = BigTelegram(2000);
  double ParseMs = 0, BuildMs = 0;
  size_t Size = 0;
  for (int R = 0; R < ARounds; ++R) {
    TDTarnikDfueParaList List;
    std::string Type;
    auto T0 = SteadyClock::now();
    if (!ParseParameterTelegram(List, T, true, ADefDir, {}, {}, Type) || List.Count() != 2000) {
      std::printf("parse failed\n");
      return -1;
    }
    ParseMs += MsSince(T0);
    std::vector<const TDTarnikDfueParaListObj*> Items;
    for (int I = 0; I < List.Count(); ++I) Items.push_back(List.Items(I));
    std::string Out;
    T0 = SteadyClock::now();
    BuildParameterTelegram("b", Items, Out);
    BuildMs += MsSince(T0);
    Size = Out.size();
    if (Out != T) std::printf("round trip differs\n");
  }
  std::printf("2000-parameter telegram (%zu bytes), %s: parse %.2f ms, build %.3f ms (mean of %d)\n", Size, ALabel,
              ParseMs / ARounds, BuildMs / ARounds, ARounds);
  return ParseMs / ARounds;
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  const int Rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  const std::string ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  QTemporaryDir Ports;
  setenv("PENDRIX_PORT_DIR", Ports.path().toLocal8Bit().constData(), 1);

  BenchRead(true, Rounds, ExeDir, Ports.path().toStdString());
  BenchRead(false, Rounds, ExeDir, Ports.path().toStdString());

  const double Shipped = BenchTelegram(ExeDir, "shipped DDfuPara.dat", Rounds);
  QTemporaryDir Defs;
  {
    std::ofstream F(Defs.path().toStdString() + "/DDfuPara.dat", std::ios::binary);
    for (int I = 1; I <= 2000; ++I) F << I << ";Parameter " << I << ";T;S;;;0\r\n";
  }
  const double Big = BenchTelegram(Defs.path().toStdString() + "/", "2000-line DDfuPara.dat", Rounds);
  const double None = BenchTelegram(Defs.path().toStdString() + "/missing/", "no DDfuPara.dat", Rounds);
  if (None > 0)
    std::printf("parse ratio to no DDfuPara.dat: shipped %.2f x, 2000-line %.2f x\n", Shipped / None, Big / None);
  return 0;
}
