// What the demo takes from the simulated unit: the shipped profiles by name, values a profile
// sets over its parameter file with the placeholders filled in at the start, and the firmware
// image that fits the unit, written whole by the library and by the program's option.

#include "tools/sim_boot_loader.h"
#include "tools/sim_firmware_image.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
// Binary mode writes the control bytes unchanged. The unnamed stream is closed at the end of the
// statement, so the file is complete before anything reads it.
void WriteFile(const std::string& Path, const std::string& Bytes)
{
  std::ofstream(Path, std::ios::binary) << Bytes;
}

std::string ReadFile(const std::string& Path)
{
  std::ifstream In(Path, std::ios::binary);
  // Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, which
  // the size check at 158 then rejects.
  return std::string(std::istreambuf_iterator<char>(In), {});
}

unsigned Word(const std::string& Image, size_t At)
{
  // Little-endian 16-bit word: low byte at At, high byte at At+1, so bytes 0xE8 0x00 give 232.
  // Going through unsigned char keeps bytes above 0x7F from sign-extending.
  return static_cast<unsigned char>(Image[At]) | static_cast<unsigned>(static_cast<unsigned char>(Image[At + 1])) << 8;
}

// Runs the program to its end (bounded) and returns its exit code and its standard output.
int RunProgram(const std::string& Args, std::string& Out)
{
  // The arguments go to the shell unquoted, so a caller can append shell commands (as at 171).
  // 2>&1 merges error messages into the captured output that the tests search.
  FILE* P = popen((SimDataDir() + "pendrix-unit-sim " + Args + " 2>&1").c_str(), "r");
  if (!P)
    return -1;
  char Buffer[512];
  // Reads until the pipe reaches end of file, which comes once the command has ended.
  for (size_t N; (N = std::fread(Buffer, 1, sizeof(Buffer), P)) > 0;)
    Out.append(Buffer, N);
  const int Status = pclose(P);
  // A normal exit gives its code, and a death by signal gives -1. At 171 the code is that of the
  // shell's last command, wait $!, which is the unit program's own.
  return WIFEXITED(Status) ? WEXITSTATUS(Status) : -1;
}
} // namespace

TEST(SimDemoProfile, EveryShippedNameLoadsAndHelpListsIt)
{
  std::string Help;
  ASSERT_EQ(RunProgram("--help", Help), 0);
  for (const auto& N : SimProfileNames())
  {
    TSimProfile P;
    std::string Error;
    EXPECT_TRUE(LoadSimProfile(SimProfilePath(N.Name), P, Error)) << N.Name << ": " << Error;
    // The help text must list each shipped name indented by six spaces and followed by a space.
    EXPECT_NE(Help.find(std::string("      ") + N.Name + " "), std::string::npos) << N.Name;
  }
  // A value that is already a path comes back unchanged instead of being looked up as a name.
  EXPECT_EQ(SimProfilePath("/some/where.ini"), "/some/where.ini");
}

TEST(SimDemoProfile, ValuesOverTheParameterFileWithPlaceholdersFilledAtTheStart)
{
  QTemporaryDir Dir;
  const std::string Folder = Dir.path().toStdString() + "/";
  WriteFile(Folder + "p.par", "\x02" "B061" "4" "\x1f" "063" "8000" "\x1f" "054" "alt" "\x1f" "064" "1.2.3.4" "\x03");
  // [Werte] overrides 061 with 8 and fills 063 and 054 from placeholders. It leaves 064 alone, so
  // 064 keeps the file's value.
  WriteFile(Folder + "p.ini", "[Geraet]\r\nGeneration=KVR\r\nParameterdatei=p.par\r\n"
                              "[Werte]\r\n061=8\r\n063=%TCP-PORT%\r\n054=%PASSWORT%\r\n");
  TSimOptions O;
  O.ProfilePath = Folder + "p.ini";
  O.Password = "geheim";
  TUnitSimulator Sim(O); // asked for no front end: the port placeholder makes it listen anyway
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  ASSERT_GT(Sim.TcpPort(), 0);
  EXPECT_EQ(Sim.ParameterValue(61), "8");
  EXPECT_EQ(Sim.ParameterValue(63), std::to_string(Sim.TcpPort()));
  EXPECT_EQ(Sim.ParameterValue(54), "geheim");
  EXPECT_EQ(Sim.ParameterValue(64), "1.2.3.4");
  // This is the same "8" the profile gave parameter 61, not the file's "4".
  EXPECT_EQ(Sim.Firmware().DeviceType, "8") << "the firmware is built for the unit's own device type";

  // A value for a parameter the file does not hold is a broken profile, not a new parameter.
  WriteFile(Folder + "q.ini", "[Geraet]\r\nParameterdatei=p.par\r\n[Werte]\r\n999=1\r\n");
  TSimProfile P;
  EXPECT_FALSE(LoadSimProfile(Folder + "q.ini", P, Error));
  EXPECT_EQ(Error, "Profildatei " + Folder + "q.ini setzt den Parameter 999, den die Parameterdatei nicht hat.");
}

TEST(SimDemoProfile, UpdateImageFitsTheUnitOrIsRefusedWithAReason)
{
  TSimFirmware Fw; // type 4, version 02.31, built 12.03.2024 10:30
  TSimFwImageSpec Spec;
  std::string Error;
  // The update is one step past the running firmware: version 02.31 becomes 232, and the build
  // date 12.03.2024 moves one year to 12.03.2025.
  ASSERT_TRUE(SimFwUpdateSpec(Fw, Spec, Error)) << Error;
  const std::string Image = MakeSimFwImage(Spec);
  EXPECT_EQ(Word(Image, 0xFE070), 4u);
  EXPECT_EQ(Word(Image, 0xFE072), 232u);
  // The date is read as DDMMYYYYhhmm, twelve digits in all.
  EXPECT_EQ(Image.substr(0xFE000, 12), "120320251030");

  struct TBad
  {
    const char* What;
    std::string Type, Version, BuildDate;
  };
  for (const TBad& B : {TBad{"type no number", "x", "02.31", "120320241030"},
                        TBad{"version without point", "4", "0231", "120320241030"},
                        TBad{"version with one minor digit", "4", "2.3", "120320241030"},
                        TBad{"short date", "4", "02.31", "1203202410"},
                        TBad{"date with letters", "4", "02.31", "12032024103x"},
                        TBad{"last year there is", "4", "02.31", "120399991030"}})
  {
    TSimFirmware F;
    F.DeviceType = B.Type;
    F.Version = B.Version;
    F.BuildDate = B.BuildDate;
    Error.clear();
    EXPECT_FALSE(SimFwUpdateSpec(F, Spec, Error)) << B.What;
    EXPECT_FALSE(Error.empty()) << B.What;
  }
}

TEST(SimDemoProfile, ProgramWritesTheImageBeforeItsPortFile)
{
  QTemporaryDir Dir;
  const std::string Folder = Dir.path().toStdString();
  const std::string PortFile = Folder + "/port";
  const pid_t Pid = fork();
  if (Pid == 0)
  {
    const std::string Program = SimDataDir() + "pendrix-unit-sim";
    std::freopen("/dev/null", "w", stdout);
    execl(Program.c_str(), Program.c_str(), "--profile", "gprs", "--tcp", "0", "--port-file", PortFile.c_str(),
          "--firmware-dir", Folder.c_str(), static_cast<char*>(nullptr));
    // _exit ends a child whose exec failed without running the parent's exit handlers.
    _exit(127);
  }
  ASSERT_GT(Pid, 0);
  struct stat St;
  bool Ready = false;
  // The loop polls up to 500 times 10 ms, about five seconds, for a non-empty port file.
  for (int I = 0; I < 500 && !Ready; ++I)
  {
    Ready = stat(PortFile.c_str(), &St) == 0 && St.st_size > 0;
    if (!Ready)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  // The image is read as soon as the port file exists, so it has to be whole by then. The child is
  // killed and reaped before any ASSERT can return early and leave it running.
  const std::string Image = ReadFile(Folder + "/ZTK_8.BIN");
  kill(Pid, SIGTERM);
  int Status = 0;
  waitpid(Pid, &Status, 0);
  ASSERT_TRUE(Ready);
  ASSERT_EQ(Image.size(), 0xFE08Eu) << "written whole before the port file";
  // The gprs profile's unit has device type 8, hence ZTK_8.BIN with 8 in this word.
  EXPECT_EQ(Word(Image, 0xFE070), 8u);
  EXPECT_EQ(Word(Image, 0xFE072), 232u);
  // A normal exit with code 0 means the program ends cleanly on SIGTERM.
  EXPECT_TRUE(WIFEXITED(Status) && WEXITSTATUS(Status) == 0);
}

TEST(SimDemoProfile, ProgramSaysWhyItWritesNoImage)
{
  QTemporaryDir Dir;
  std::string Out;
  // The older generation has no update: said, and the unit still runs until it is ended (the
  // port file comes after the firmware step).
  const std::string PortFile = Dir.path().toStdString() + "/port";
  // The unit runs in the background while the shell waits up to 500 times 0.01 s for the port
  // file, then ends it.
  EXPECT_EQ(RunProgram("--profile kvr --tcp 0 --port-file " + PortFile + " --firmware-dir " +
                           Dir.path().toStdString() + " & for i in $(seq 500); do [ -s " + PortFile +
                           " ] && break; sleep 0.01; done; kill $!; wait $!",
                       Out),
            0);
  // Removing the port file leaves the folder empty exactly when no firmware file was written.
  QFile::remove(QString::fromStdString(PortFile));
  EXPECT_NE(Out.find("Die ältere Generation hat kein Firmware-Update; keine Firmware-Datei geschrieben."),
            std::string::npos)
      << Out;
  EXPECT_TRUE(QDir(Dir.path()).isEmpty());
  Out.clear();
  // Without --profile the unit has device type 4, and a missing folder makes it exit with 1 and
  // name ZTK_4.BIN.
  EXPECT_EQ(RunProgram("--firmware-dir " + Dir.path().toStdString() + "/fehlt", Out), 1);
  EXPECT_NE(Out.find("Firmware-Datei " + Dir.path().toStdString() + "/fehlt/ZTK_4.BIN kann nicht geschrieben werden "
                     "(Ordner fehlt)."),
            std::string::npos)
      << Out;
}
