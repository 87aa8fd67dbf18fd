// A unit that never falls quiet, in the real window on the real clock, per route (TCP/IP, the
// direct serial line, the modem): the unit answers "Verbindungsstatus" in full and then keeps
// sending a byte every so often, never pausing for the line's quiet gap (every 200 ms over
// TCP/IP and the modem, every millisecond on the direct line, whose gap is 20 ms). The
// technician presses "Fehlerliste" a second later: the time from the press to the message box
// (or to the handler's end when it shows none), beside the same press against a unit that does
// not answer at all (the baseline of the same run), as a ratio.
//
// With "slow" the unit keeps sending slower than the line's quiet gap instead (a byte every
// 1.5 s over TCP/IP, whose gap is 1 s; every 200 ms on the direct line at 115200 and over the
// modem) and answers nothing after "Verbindungsstatus": commands go out, and only noise comes
// back. Two presses are timed to their failure: "Fehlerliste", then the device read (whose
// login is answered). Their baseline is the same two presses against a unit that answers
// nothing and sends nothing.
//
// Usage: bench_never_quiet [tcp|serial|modem ...] [slow] (default: all three routes, the
// never-quiet unit)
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
  Silent,     // answers "Verbindungsstatus", then nothing more
  NeverQuiet, // answers it, then a byte every so often for ever
  SlowNoise   // answers it, then a byte now and then, slower than the gap, and no answer
};

struct TPress
{
  double Seconds = -1; // from the press to the first message box
  std::string Box;
};

// Both presses of one run: "Fehlerliste", and (slow noise and its baseline) the device read.
struct TPresses
{
  TPress ErrorList;
  TPress DeviceRead;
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

// The slow noise's pause between two bytes: longer than the route's quiet gap.
int SlowNoiseGapMs(TRoute ARoute)
{
  return ARoute == TRoute::Tcp ? 1500 : 200;
}

// Times one press (the action) from its start to the first message box, or to its end when
// it shows none.
template <class TAction>
TPress TimePress(TAction AAction)
{
  TPress Press;
  GPress = &Press;
  GPressedAt = SteadyClock::now();
  AAction();
  GPress = nullptr;
  if (Press.Seconds < 0)
  {
    Press.Seconds = std::chrono::duration<double>(SteadyClock::now() - GPressedAt).count();
    Press.Box = "no box";
  }
  return Press;
}

// One run: the unit read in the window, "Verbindungsstatus" answered, then "Fehlerliste"
// (and with ASlow the device read).
TPresses Run(TRoute ARoute, TUnitKind AKind, bool ASlow, const std::string& AFolder)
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
  TPresses Presses;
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
    if (AKind == TUnitKind::NeverQuiet)
      SimArmChatter(Sim, ARoute == TRoute::Serial ? 1 : 200);
    else if (AKind == TUnitKind::SlowNoise)
      SimArmChatter(Sim, SlowNoiseGapMs(ARoute));
    Sim.ClearRecords();
    Window.Control<QAbstractButton>("btnDPVerbStatus")->click();
    // From now on the unit answers nothing (the baseline of the never-quiet unit only misses
    // the error list).
    TSimKnobs K = Sim.Knobs();
    K.SilentFor = ASlow ? "*" : (AKind == TUnitKind::Silent ? "F" : "");
    Sim.SetKnobs(K);
    // The technician reads the status before the next press.
    QEventLoop Pause;
    QTimer::singleShot(1000, &Pause, &QEventLoop::quit);
    Pause.exec();
    Presses.ErrorList = TimePress([&] { Window.Control<QAbstractButton>("btnDPFehlerliste")->click(); });
    if (ASlow)
    {
      // The read connects anew: the login is answered, the read's own commands are not. The
      // noise goes on over the direct line and behind a modem that passes it on after its
      // hang-up; a new TCP/IP connection is a new session of the unit, whose noise begins
      // after the answer to "K".
      K = Sim.Knobs();
      K.SilentFor = "B";
      K.AnswersOutliveTheProgram = true;
      Sim.SetKnobs(K);
      TSimModemKnobs MK = Sim.ModemKnobs();
      MK.PassesOnAfterHangUp = true;
      Sim.SetModemKnobs(MK);
      if (AKind == TUnitKind::SlowNoise && ARoute == TRoute::Tcp)
        SimArmChatter(Sim, SlowNoiseGapMs(ARoute));
      Presses.DeviceRead = TimePress([&] { Window.BtnStartDevReadClick(); });
    }
    std::string Sent;
    for (const TSimTelegram& T : Sim.Telegrams())
      Sent += " " + T.Inner;
    const char* Kind = AKind == TUnitKind::Silent ? "silent" : AKind == TUnitKind::NeverQuiet ? "never quiet" : "slow noise";
    std::printf("%s, %s: telegrams%s\n", RouteName(ARoute), Kind, Sent.c_str());
  }
  Sim.Stop();
  return Presses;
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
  bool Slow = false;
  for (int I = 1; I < argc; ++I)
  {
    const std::string A = argv[I];
    if (A == "slow")
      Slow = true;
    else if (A == "tcp")
      Routes.push_back(TRoute::Tcp);
    else if (A == "serial")
      Routes.push_back(TRoute::Serial);
    else if (A == "modem")
      Routes.push_back(TRoute::Modem);
  }
  if (Routes.empty())
    Routes = {TRoute::Tcp, TRoute::Serial, TRoute::Modem};
  auto Report = [](TRoute ARoute, const char* APress, const char* AKind, const TPress& ABase, const TPress& AMeasured)
  {
    std::printf("%s, %s: silent unit %.2f s to the box (%s); %s %.2f s to the box (%s); ratio %.2f\n",
                RouteName(ARoute), APress, ABase.Seconds, ABase.Box.c_str(), AKind, AMeasured.Seconds,
                AMeasured.Box.c_str(), ABase.Seconds > 0 ? AMeasured.Seconds / ABase.Seconds : 0.0);
    std::fflush(stdout);
  };
  for (TRoute Route : Routes)
  {
    const TPresses Silent = Run(Route, TUnitKind::Silent, Slow, Dir);
    if (!Slow)
    {
      Report(Route, "Fehlerliste", "never-quiet unit", Silent.ErrorList,
             Run(Route, TUnitKind::NeverQuiet, false, Dir).ErrorList);
      continue;
    }
    const TPresses Noise = Run(Route, TUnitKind::SlowNoise, true, Dir);
    char Kind[64];
    std::snprintf(Kind, sizeof Kind, "a byte every %d ms", SlowNoiseGapMs(Route));
    Report(Route, "Fehlerliste", Kind, Silent.ErrorList, Noise.ErrorList);
    Report(Route, "device read", Kind, Silent.DeviceRead, Noise.DeviceRead);
  }
  return 0;
}
