// pendrix-unit-sim: the simulated DFÜ unit as a program, for the demo and for scripts.
// It listens on the front ends asked for, prints where, and runs until SIGINT or SIGTERM.

#include "foundation/control_char_names.h"
#include "tools/unit_simulator.h"

#include <QString>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <unistd.h>

namespace
{
// Each profile name is indented six spaces and padded to a width of 10. For example, "ethernet" (8
// characters) gets 2 spaces before its description. A name of 10 or more characters gets a single
// space.
std::string ProfileList()
{
  std::string List;
  for (const auto& P : SimProfileNames())
  {
    const std::string Name = P.Name;
    List += "      " + Name + std::string(Name.size() < 10 ? 10 - Name.size() : 1, ' ') + P.Description + "\n";
  }
  return List;
}

// The profile list from ProfileList is inserted at the one %s, between the --profile line and the
// --firmware-dir line.
void Usage()
{
  std::printf(
      "Aufruf: pendrix-unit-sim [Optionen]\n"
      "  --tcp PORT            TCP/IP auf 127.0.0.1:PORT (0 = freien Port wählen)\n"
      "  --port-file DATEI     den gewählten TCP/IP-Port in DATEI schreiben, sobald er bereit ist\n"
      "  --serial[=N]          direkte serielle Leitung auf einem Pseudo-Terminal (als comN verknüpft)\n"
      "  --modem[=N]           Modem auf einem Pseudo-Terminal (als comN verknüpft)\n"
      "  --port-dir ORDNER     Ordner der comN-Verknüpfungen (sonst $PENDRIX_PORT_DIR)\n"
      "  --profile NAME|DATEI  Profil des Bausteins (Vorgabe: ethernet), NAME eines von:\n"
      "%s"
      "  --firmware-dir ORDNER eine Firmware-Datei ZTK_<Gerätetyp>.BIN, die der Baustein als Update\n"
      "                        annimmt (neuere Version), in ORDNER schreiben\n"
      "  --password TEXT       Login-Passwort (Vorgabe 1234567890123456)\n"
      "  --pin-status TEXT     Antwort des Modems auf at+cpin? (READY, SIM PIN, SIM PUK, ERROR)\n"
      "  --pin TEXT            PIN der SIM-Karte des Modems (Vorgabe 1234)\n"
      "  --dial-result TEXT    Ergebnis des Wählens (Vorgabe \"CONNECT 9600\")\n"
      "  --clock-offset SEK    Uhr des Bausteins gegenüber der PC-Zeit verstellen\n"
      "  --verbose             empfangene Telegramme ausgeben\n"
      "Ohne --tcp, --serial und --modem hört der Simulator auf TCP/IP mit freiem Port.\n",
      ProfileList().c_str());
}

// Parses a decimal number. The whole string must be used, so "12x" and "" are refused. A null
// pointer is also refused.
bool ToInt(const char* S, long& V)
{
  if (!S || !*S)
    return false;
  char* End = nullptr;
  V = std::strtol(S, &End, 10);
  return End && *End == 0;
}

// "--serial" or "--serial=N" (and the same for "--modem"): True when A is that option;
// Bad tells whether N is no port number 1..257.
bool ComOption(const std::string& A, const std::string& Name, bool& On, int& Com, bool& Bad)
{
  // rfind with position 0 is a prefix test. "--serial" and "--serial=3" match, but "--serialx"
  // does not, so the caller goes on to its other options.
  if (A != Name && A.rfind(Name + "=", 0) != 0)
    return false;
  On = true;
  Com = 0;
  long N = 0;
  // Bad is only possible with a "=" suffix. "--serial=" (empty), "--serial=0" and "--serial=258"
  // are all bad. "--serial=5" gives Com 5, and plain "--serial" leaves Com 0.
  Bad = A.size() > Name.size() && !(ToInt(A.c_str() + Name.size() + 1, N) && N >= 1 && N <= 257);
  if (A.size() > Name.size() && !Bad)
    Com = static_cast<int>(N);
  return true;
}

// The temporary name carries the process id, so two simulators writing the same port file do not
// overwrite each other's temporary file.
bool WritePortFile(const std::string& Path, int Port)
{
  const std::string Tmp = Path + ".tmp" + std::to_string(getpid());
  FILE* F = std::fopen(Tmp.c_str(), "w");
  if (!F)
    return false;
  std::fprintf(F, "%d\n", Port);
  bool Ok = std::fclose(F) == 0;
  // Rename so that a script never reads a half-written number.
  Ok = Ok && std::rename(Tmp.c_str(), Path.c_str()) == 0;
  if (!Ok)
    std::remove(Tmp.c_str());
  return Ok;
}

// Control characters by name, Latin-1 turned into UTF-8 for the terminal.
std::string Readable(const std::string& S)
{
  // MakeControlCharsReadable turns control characters into their names; its Latin-1 result is
  // converted to UTF-8 so that umlauts print correctly.
  const std::string R = MakeControlCharsReadable(S);
  return QString::fromLatin1(R.data(), static_cast<qsizetype>(R.size())).toStdString();
}
} // namespace

int main(int argc, char** argv)
{
  TSimOptions Options;
  // This is the default profile; a later --profile replaces it.
  Options.ProfilePath = SimProfilePath("ethernet");
  TSimModemKnobs ModemKnobs;
  std::string PortFile, FirmwareDir;
  long ClockOffset = 0;
  bool Verbose = false;
  for (int I = 1; I < argc; ++I)
  {
    const std::string A = argv[I];
    const bool HasNext = I + 1 < argc;
    long N = 0;
    bool Bad = false;
    if (A == "--help" || A == "-h")
    {
      Usage();
      return 0;
    }
    // An invalid or missing port makes "--tcp" match nothing below. It then ends in the "unknown
    // or incomplete option" branch with exit code 2.
    if (A == "--tcp" && HasNext && ToInt(argv[I + 1], N) && N >= 0 && N <= 65535)
    {
      Options.Tcp = true;
      Options.TcpPort = static_cast<int>(N);
      ++I;
    }
    else if (A == "--port-file" && HasNext)
      PortFile = argv[++I];
    else if (ComOption(A, "--serial", Options.Serial, Options.SerialCom, Bad) ||
             ComOption(A, "--modem", Options.Modem, Options.ModemCom, Bad))
    {
      // An option number outside 1..257 ends the program with exit code 2, the same as an unknown
      // option.
      if (Bad)
      {
        std::fprintf(stderr, "Ungültige Schnittstellennummer: %s\n", A.c_str());
        return 2;
      }
    }
    else if (A == "--port-dir" && HasNext)
      Options.PortDir = argv[++I];
    else if (A == "--profile" && HasNext)
      Options.ProfilePath = SimProfilePath(argv[++I]);
    else if (A == "--firmware-dir" && HasNext)
      FirmwareDir = argv[++I];
    else if (A == "--password" && HasNext)
      Options.Password = argv[++I];
    else if (A == "--pin-status" && HasNext)
      ModemKnobs.PinStatus = argv[++I];
    else if (A == "--pin" && HasNext)
      ModemKnobs.Pin = argv[++I];
    else if (A == "--dial-result" && HasNext)
      ModemKnobs.DialResult = argv[++I];
    else if (A == "--clock-offset" && HasNext && ToInt(argv[I + 1], N))
    {
      ClockOffset = N;
      ++I;
    }
    else if (A == "--verbose")
      Verbose = true;
    else
    {
      std::fprintf(stderr, "Unbekannte oder unvollständige Option: %s\n\n", A.c_str());
      Usage();
      return 2;
    }
  }
  // With no front end requested, TCP/IP is used with TcpPort left as it was; the usage text calls
  // this a free port.
  if (!Options.Tcp && !Options.Serial && !Options.Modem)
    Options.Tcp = true;

  // The signals are taken synchronously below; the simulator's thread inherits the mask.
  sigset_t Signals;
  // SIGHUP also ends the simulator, although the usage text names only SIGINT and SIGTERM.
  sigemptyset(&Signals);
  sigaddset(&Signals, SIGINT);
  sigaddset(&Signals, SIGTERM);
  sigaddset(&Signals, SIGHUP);
  // The mask must be set before the simulator is constructed and started, so that any thread it
  // creates inherits the blocked signals. Otherwise that thread could receive the signal and
  // terminate the process instead of waking sigtimedwait below.
  pthread_sigmask(SIG_BLOCK, &Signals, nullptr);
  // Without this, writing to a TCP/IP peer that has already closed would kill the process with
  // SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);

  TUnitSimulator Sim(Options);
  std::string Error;
  if (!Sim.Start(Error))
  {
    std::fprintf(stderr, "Simulator kann nicht starten: %s\n", Error.c_str());
    return 1;
  }
  // The modem answers and the clock offset are applied only after a successful Start.
  Sim.SetModemKnobs(ModemKnobs);
  Sim.SetClockOffset(ClockOffset);

  const char* Gen = Sim.Generation() == TSimGeneration::NG ? "NG" : "KVR";
  // A profile whose Ethernet test needs it listens on TCP/IP without being asked.
  if (Sim.TcpPort() > 0)
    std::printf("Simulierter DFÜ-Baustein (%s) hört auf TCP/IP 127.0.0.1:%d\n", Gen, Sim.TcpPort());
  // " = " and the comN link are printed only when a link name exists; otherwise only the
  // pseudo-terminal path is shown.
  if (Options.Serial)
    std::printf("Direkte serielle Leitung (%s): %s%s%s\n", Gen, Sim.SerialPath().c_str(),
                Sim.SerialLink().empty() ? "" : " = ", Sim.SerialLink().c_str());
  if (Options.Modem)
    std::printf("Modem vor dem Baustein (%s): %s%s%s\n", Gen, Sim.ModemPath().c_str(),
                Sim.ModemLink().empty() ? "" : " = ", Sim.ModemLink().c_str());
  // Flushing matters when stdout is a pipe: a script waiting for these lines would otherwise see
  // nothing until the buffer filled.
  std::fflush(stdout);
  // The firmware file comes before the port file: a script that waits for the port file
  // finds everything in place.
  if (!FirmwareDir.empty() && Sim.Generation() != TSimGeneration::NG)
    std::printf("Die ältere Generation hat kein Firmware-Update; keine Firmware-Datei geschrieben.\n");
  else if (!FirmwareDir.empty())
  {
    std::string FileName;
    // Failing to write the firmware file is fatal (exit code 1), just like a failed start.
    if (!Sim.WriteFirmwareImage(FirmwareDir, FileName, Error))
    {
      std::fprintf(stderr, "%s\n", Error.c_str());
      return 1;
    }
    std::printf("Firmware-Datei für das Update: %s\n", FileName.c_str());
  }
  // The port file is written only when a TCP/IP port exists. With serial or modem alone,
  // --port-file is silently ignored.
  if (!PortFile.empty() && Sim.TcpPort() > 0 && !WritePortFile(PortFile, Sim.TcpPort()))
  {
    std::fprintf(stderr, "Portdatei %s kann nicht geschrieben werden.\n", PortFile.c_str());
    return 1;
  }
  std::fflush(stdout);

  // These count the telegrams and modem lines already printed. Each pass prints only the entries
  // beyond them.
  size_t Shown = 0, ShownAt = 0;
  for (;;)
  {
    // A 200 ms timeout wakes the loop five times a second to print new traffic. Without --verbose,
    // the loop just waits again.
    const timespec Wait{0, 200 * 1000 * 1000};
    // sigtimedwait returns the signal number for SIGINT, SIGTERM or SIGHUP. On timeout it returns
    // -1, which keeps the loop running.
    const int Sig = sigtimedwait(&Signals, nullptr, &Wait);
    if (Sig > 0)
      break;
    if (!Verbose)
      continue;
    const auto Records = Sim.Telegrams();
    for (; Shown < Records.size(); ++Shown)
      std::printf("Empfangen: %s%s\n", Readable(Records[Shown].Raw).c_str(),
                  Records[Shown].LineMatched ? "" : " (falsche Leitungseinstellung)");
    const auto AtLines = Sim.ModemCommands();
    for (; ShownAt < AtLines.size(); ++ShownAt)
      std::printf("Modem: %s\n", Readable(AtLines[ShownAt]).c_str());
    std::fflush(stdout);
  }
  // Stop is reached only through a signal; every error path above returns before this point.
  Sim.Stop();
  return 0;
}
