#include "tests/a11y_bus/bus_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace
{
// Starts AArgs[0] (found on the path) in a process group of its own; it inherits every
// descriptor not marked close-on-exec. -1 when it could not be started.
pid_t StartInOwnGroup(const std::vector<std::string>& AArgs)
{
  std::vector<char*> Argv;
  for (const std::string& Arg : AArgs)
    Argv.push_back(const_cast<char*>(Arg.c_str()));
  Argv.push_back(nullptr);
  const pid_t Child = fork();
  if (Child == 0)
  {
    setpgid(0, 0);
    // Ends with the test program, also when that one is killed.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // Its own output would only mix with the test's; its failures show as a missing line.
    const int Null = open("/dev/null", O_RDWR);
    dup2(Null, STDIN_FILENO);
    dup2(Null, STDOUT_FILENO);
    execvp(Argv[0], Argv.data());
    _exit(127);
  }
  return Child;
}

// The first line the program writes on APipe: its display number or bus address. Empty
// when it ended (or closed the pipe) without one. Waits as long as the program lives.
std::string ReadyLine(int AReadEnd)
{
  std::string Line;
  char C = 0;
  for (;;)
  {
    pollfd Wait{AReadEnd, POLLIN, 0};
    if (poll(&Wait, 1, -1) < 0 && errno == EINTR)
      continue;
    const ssize_t Got = read(AReadEnd, &C, 1);
    if (Got < 0 && errno == EINTR)
      continue;
    if (Got <= 0 || C == '\n')
      return Line;
    Line += C;
  }
}

// Runs the program, telling it by AFdOption in its arguments the descriptor on which it
// writes its first line when it is ready, and returns that line; AProcess is its id (-1 when
// it did not start).
std::string StartAndWaitReady(std::vector<std::string> AArgs, const std::string& AFdOption, pid_t& AProcess)
{
  int Pipe[2];
  if (pipe2(Pipe, O_CLOEXEC) != 0)
    return {};
  // The child keeps only the write end, under a number that survives exec.
  const int WriteEnd = fcntl(Pipe[1], F_DUPFD, 10);
  for (std::string& Arg : AArgs)
    if (const size_t At = Arg.find(AFdOption); At != std::string::npos)
      Arg.replace(At, AFdOption.size(), std::to_string(WriteEnd));
  AProcess = StartInOwnGroup(AArgs);
  close(WriteEnd);
  close(Pipe[1]);
  const std::string Line = AProcess > 0 ? ReadyLine(Pipe[0]) : std::string();
  close(Pipe[0]);
  return Line;
}

void StopGroup(pid_t& AProcess)
{
  if (AProcess <= 0)
    return;
  kill(-AProcess, SIGTERM);
  int Status = 0;
  waitpid(AProcess, &Status, 0);
  AProcess = -1;
}
} // namespace

TBusSession::~TBusSession()
{
  Stop();
}

bool TBusSession::Start(std::string& AError)
{
  // The accessibility bus puts its socket into the user's cache folder: one of our own (and a
  // runtime folder of our own), so that test programs running side by side never meet.
  char Folder[] = "/tmp/pendrix-bus-XXXXXX";
  if (mkdtemp(Folder) == nullptr)
  {
    AError = "no temporary folder for the session's runtime files";
    return false;
  }
  FRuntimeDir = Folder;

  const std::string Display = StartAndWaitReady(
      {"Xvfb", "-displayfd", "@fd", "-screen", "0", "1280x1024x24", "-nolisten", "tcp", "-noreset"}, "@fd", FXServer);
  if (Display.empty())
  {
    AError = "the virtual X server did not start (Xvfb, package xvfb)";
    return false;
  }
  // The session bus hands its environment to the helpers it starts.
  setenv("DISPLAY", (":" + Display).c_str(), 1);
  setenv("XDG_RUNTIME_DIR", FRuntimeDir.c_str(), 1);
  setenv("XDG_CACHE_HOME", FRuntimeDir.c_str(), 1);
  unsetenv("AT_SPI_BUS_ADDRESS");
  const std::string Address = StartAndWaitReady(
      {"dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=@fd"}, "@fd", FSessionBus);
  if (Address.empty())
  {
    AError = "the session bus did not start (dbus-daemon, package dbus-daemon)";
    return false;
  }
  setenv("DBUS_SESSION_BUS_ADDRESS", Address.c_str(), 1);
  // The window on that X server, its accessibility bridge on without asking the desktop.
  setenv("QT_QPA_PLATFORM", "xcb", 1);
  setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  return true;
}

void TBusSession::Stop()
{
  StopGroup(FSessionBus);
  StopGroup(FXServer);
  if (!FRuntimeDir.empty())
  {
    std::error_code Ignored;
    std::filesystem::remove_all(FRuntimeDir, Ignored);
    FRuntimeDir.clear();
  }
}
