// The simulator as a program: it writes its port file once it listens, answers there, links
// its pseudo-terminals into the port folder, and ends cleanly on SIGTERM. Started and
// stopped by its process id.

#include "tests/support/sim_test_line.h"
#include "tools/sim_profile.h"

#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Every telegram is framed by STX and ETX, so each expected answer here is built as STX + text +
// ETX.
const std::string STX = "\x02", ETX = "\x03";

// Owns one forked child that runs the simulator program. The destructor kills and reaps the child
// unless Wait or Terminate has already reaped it, so a failed assertion leaves no process behind.
class TSimProcess
{
public:
  explicit TSimProcess(std::vector<std::string> Args)
  {
    const std::string Program = SimDataDir() + "pendrix-unit-sim";
    // Argv points into Program and Args, which both live until this constructor returns. The child
    // uses those pointers only in execv, which runs before that.
    std::vector<char*> Argv;
    Argv.push_back(const_cast<char*>(Program.c_str()));
    for (auto& A : Args)
      Argv.push_back(A.data());
    Argv.push_back(nullptr);
    FPid = fork();
    if (FPid == 0)
    {
      // In the child, stdout and stderr go to /dev/null so the program's output stays out of the
      // test log. Exit code 127 marks a failed execv.
      const int Null = open("/dev/null", O_WRONLY);
      dup2(Null, 1);
      dup2(Null, 2);
      execv(Program.c_str(), Argv.data());
      // _exit keeps the child from running the parent's atexit handlers or flushing its copied
      // stdio buffers.
      _exit(127);
    }
  }
  ~TSimProcess()
  {
    if (FPid > 0)
    {
      kill(FPid, SIGKILL);
      waitpid(FPid, nullptr, 0);
    }
  }
  // Ends it by SIGTERM and returns its exit code (-1 when it did not end in time).
  int Terminate()
  {
    kill(FPid, SIGTERM);
    return Wait();
  }
  int Wait()
  {
    // Polls 500 times, 10 ms apart, so about five seconds. A child ended by a signal also gives
    // -1. When the wait times out, FPid stays set, so the destructor still kills the child.
    for (int I = 0; I < 500; ++I)
    {
      int Status = 0;
      if (waitpid(FPid, &Status, WNOHANG) == FPid)
      {
        // Once the child is reaped, its pid may go to another process, so the destructor must not
        // signal it.
        FPid = -1;
        return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }

private:
  pid_t FPid = -1;
};

// Waits (bounded) until the file exists and is not empty, or the link exists.
bool WaitForFile(const std::string& Path)
{
  for (int I = 0; I < 500; ++I)
  {
    struct stat St;
    // lstat looks at the link itself, whose target may not be openable yet. A port file counts
    // only once it has content to read.
    if (lstat(Path.c_str(), &St) == 0 && (S_ISLNK(St.st_mode) || St.st_size > 0))
      return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}
} // namespace

TEST(SimProgram, ListensWritesItsPortFileAndEndsOnSigterm)
{
  ASSERT_EQ(access((SimDataDir() + "pendrix-unit-sim").c_str(), X_OK), 0) << "pendrix-unit-sim is not built";
  QTemporaryDir Dir;
  const std::string PortFile = Dir.path().toStdString() + "/port";
  // Port 0 leaves the choice of port open, so the test learns the listening port only from the
  // port file.
  TSimProcess P({"--tcp", "0", "--port-file", PortFile, "--profile", "kvr", "--password", "geheim"});
  ASSERT_TRUE(WaitForFile(PortFile));
  int Port = 0;
  std::ifstream(PortFile) >> Port;
  ASSERT_GT(Port, 0);
  TSimTestLine Line;
  ASSERT_TRUE(Line.ConnectTcp(Port));
  // The six-letter password, padded with blanks to 16 characters.
  EXPECT_EQ(Line.Exchange("Igeheim          "), STX + "I" + ETX);
  EXPECT_EQ(Line.Exchange("YWB003"), STX + "B003DF\xDC-Sim KVR " + ETX);
  EXPECT_EQ(P.Terminate(), 0);
}

TEST(SimProgram, LinksSerialAndModemLinesIntoThePortFolder)
{
  ASSERT_EQ(access((SimDataDir() + "pendrix-unit-sim").c_str(), X_OK), 0) << "pendrix-unit-sim is not built";
  QTemporaryDir Dir;
  const std::string Ports = Dir.path().toStdString();
  TSimProcess P({"--serial=3", "--modem=4", "--port-dir", Ports});
  ASSERT_TRUE(WaitForFile(Ports + "/com4")); // the last front end made
  TSimTestLine Serial, Modem;
  ASSERT_TRUE(Serial.OpenPty(Ports + "/com3", 115200));
  EXPECT_EQ(Serial.Exchange("B003"), STX + "B003DF\xDC-Sim NG  " + ETX);
  ASSERT_TRUE(Modem.OpenPty(Ports + "/com4", 57600));
  ASSERT_TRUE(Modem.Write("ATZ\r"));
  // The modem echoes the command line before its result.
  EXPECT_EQ(Modem.ReadUntil("OK\r\n"), "ATZ\r\r\nOK\r\n");
  EXPECT_EQ(P.Terminate(), 0);
  struct stat St;
  EXPECT_NE(lstat((Ports + "/com3").c_str(), &St), 0); // links removed at the end
}

TEST(SimProgram, RefusesUnknownOptionsAndBadPortNumbers)
{
  ASSERT_EQ(access((SimDataDir() + "pendrix-unit-sim").c_str(), X_OK), 0) << "pendrix-unit-sim is not built";
  // Each of these must end with exit code 2, for example because 70000 is above the highest TCP
  // port, 65535. A profile that cannot be read ends with 1 instead.
  for (const std::vector<std::string>& Args : {std::vector<std::string>{"--frobnicate"},
                                              std::vector<std::string>{"--tcp", "70000"},
                                              std::vector<std::string>{"--serial=300"},
                                              std::vector<std::string>{"--modem=0"},
                                              std::vector<std::string>{"--modem="},
                                              std::vector<std::string>{"--serialx"},
                                              std::vector<std::string>{"--tcp"}})
  {
    TSimProcess P(Args);
    EXPECT_EQ(P.Wait(), 2) << Args[0];
  }
  TSimProcess Missing({"--profile", "/nonexistent.ini"});
  EXPECT_EQ(Missing.Wait(), 1);
}
