// A unit that never falls quiet, in the real window on the real clock, per route (TCP/IP, the
// direct serial line, the modem): the unit answers "Verbindungsstatus" in full and then keeps
// sending a byte every so often, never pausing for the line's quiet gap (every 200 ms over
// TCP/IP and the modem, every millisecond on the direct line, whose gap is 20 ms). The
// technician presses "Fehlerliste" a second later: the time from the press to the message box
// (or to the handler's end when it shows none), beside the same press against a unit that does
// not answer at all (the baseline of the same run), as a ratio.
//
// Usage: bench_never_quiet [tcp|serial|modem ...] (default: all three)
#include "tests/support/sim_chatter.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
using SteadyClock = std::chrono::steady_clock;

const std::string Password = "1234567890123456";

enum class TRoute
{
  Tcp,
  Serial,
  Modem
};

enum class TUnitKind
{
  Silent,    // answers "Verbindungsstatus", then nothing more
  NeverQuiet // answers it, then a byte every so often for ever
};

struct TPress
{
  double Seconds = -1; // from the press to the first message box
  std::string Box;
};

// The first message box since the press: its time and text.
TPress* GPress = nullptr;
SteadyClock::time_point GPressedAt;

const char* RouteName(TRoute ARoute)
{
  switch (ARoute)
  {
  case TRoute::Tcp: return "TCP/IP";
  case TRoute::Serial: return "direct serial line";
  case TRoute::Modem: return "modem";
  }
  return "";
}

// One run: the unit read in the window, "Verbindungsstatus" answered, then "Fehlerliste".
TPress Run(TRoute ARoute, TUnitKind AKind, const std::string& AFolder)
{
  TSimOptions O;
  O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
  O.Password = Password;
  O.Tcp = ARoute == TRoute::Tcp;
  O.Serial = ARoute == TRoute::Serial;
  O.SerialCom = O.Serial ? 40 + static_cast<int>(getpid() % 50) : 0;
  O.Modem = ARoute == TRoute::Modem;
  O.ModemCom = O.Modem ? 100 + static_cast<int>(getpid() % 50) : 0;
  O.PortDir = AFolder;
  const std::string IniFile = AFolder + "pendrix.ini";
  std::ofstream(IniFile, std::ios::binary | std::ios::trunc)
      << (O.Modem ? "[Modem]\r\nCOM=" + std::to_string(O.ModemCom) + "\r\nModel=(Allgemein)\r\nDialMode=t\r\n" : "");
  TUnitSimulator Sim(O);
  std::string Error;
  if (!Sim.Start(Error))
  {
    std::printf("simulated unit did not start: %s\n", Error.c_str());
    return {};
  }
  // A device type whose service page offers both functions.
  Sim.SetParameterValue(61, "4");
  QStringList Arguments;
  switch (ARoute)
  {
  case TRoute::Tcp:
    Arguments = {"I", "Simulator", QStringLiteral("127.0.0.1:%1").arg(Sim.TcpPort()), QString::fromStdString(Password)};
    break;
  case TRoute::Serial: Arguments = {"S", QString::number(O.SerialCom)}; break;
  case TRoute::Modem: Arguments = {"M", "Simulator", "0531600", QString::fromStdString(Password)}; break;
  }
  TPress Press;
  {
    TFormMainPendrix Window(Arguments, IniFile);
    if (ARoute == TRoute::Serial)
    {
      Window.sbtnStartCheckCOMsClick();
      Window.SetControlText("cbStartCOM", "COM" + std::to_string(O.SerialCom));
    }
    Window.BtnStartDevReadClick();
    if (!Window.DeviceRead())
    {
      std::printf("%s: the window did not read the unit\n", RouteName(ARoute));
      return {};
    }
    if (AKind == TUnitKind::Silent)
    {
      TSimKnobs K = Sim.Knobs();
      K.SilentFor = "F";
      Sim.SetKnobs(K);
    }
    else
      SimArmChatter(Sim, ARoute == TRoute::Serial ? 1 : 200);
    Sim.ClearRecords();
    Window.Control<QAbstractButton>("btnDPVerbStatus")->click();
    // The technician reads the status before the next press.
    QEventLoop Pause;
    QTimer::singleShot(1000, &Pause, &QEventLoop::quit);
    Pause.exec();
    GPress = &Press;
    GPressedAt = SteadyClock::now();
    Window.Control<QAbstractButton>("btnDPFehlerliste")->click();
    GPress = nullptr;
    std::string Sent;
    for (const TSimTelegram& T : Sim.Telegrams())
      Sent += " " + T.Inner;
    std::printf("%s, %s: telegrams%s\n", RouteName(ARoute), AKind == TUnitKind::Silent ? "silent" : "never quiet",
                Sent.c_str());
    // No box (a unit that does not answer gets the memo's line): the press ends when the
    // handler does.
    if (Press.Seconds < 0)
    {
      Press.Seconds = std::chrono::duration<double>(SteadyClock::now() - GPressedAt).count();
      Press.Box = "no box";
    }
  }
  Sim.Stop();
  return Press;
}

} // namespace

int main(int argc, char** argv)
{
  if (!std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QTemporaryDir Folder;
  const std::string Dir = Folder.path().toStdString() + "/";
  setenv("PENDRIX_PORT_DIR", Dir.c_str(), 1);
  QApplication App(argc, argv);
  TDialogService::SetAnswerer(
      [](const TMessageRequest& R)
      {
        if (GPress && GPress->Seconds < 0)
        {
          GPress->Seconds = std::chrono::duration<double>(SteadyClock::now() - GPressedAt).count();
          GPress->Box = R.Text.toStdString();
        }
        return TMsgResult::Ok;
      });
  std::vector<TRoute> Routes;
  for (int I = 1; I < argc; ++I)
  {
    const std::string A = argv[I];
    if (A == "tcp")
      Routes.push_back(TRoute::Tcp);
    else if (A == "serial")
      Routes.push_back(TRoute::Serial);
    else if (A == "modem")
      Routes.push_back(TRoute::Modem);
  }
  if (Routes.empty())
    Routes = {TRoute::Tcp, TRoute::Serial, TRoute::Modem};
  for (TRoute Route : Routes)
  {
    const TPress Silent = Run(Route, TUnitKind::Silent, Dir);
    const TPress NeverQuiet = Run(Route, TUnitKind::NeverQuiet, Dir);
    std::printf("%s: silent unit %.2f s to the box (%s); never-quiet unit %.2f s to the box (%s); ratio %.2f\n",
                RouteName(Route), Silent.Seconds, Silent.Box.c_str(), NeverQuiet.Seconds, NeverQuiet.Box.c_str(),
                Silent.Seconds > 0 ? NeverQuiet.Seconds / Silent.Seconds : 0.0);
    std::fflush(stdout);
  }
  return 0;
}
