// Stray bytes around an answer, against the simulated unit. How long the line must have been
// quiet before a command goes out: over a loopback socket one second (the unit may sit behind GPRS), on the
// direct line ten character times where that is more than the 20 ms floor (at 2400 bits/s
// with 8N1, 100 bits: 41.67 ms, rounded up to 42). The unit answers a command with a stray
// byte in the same burst and a last one a little later: a line whose answer had bytes after
// its ETX is not trusted to be quiet, so the next command must wait for the whole gap after
// that last byte, and go out right after it.
//
// The times are the program's own: the monitor's receiver notes the clock when the dropped
// byte is logged (the moment it was read) and when the send is logged (the moment it was
// written). The clock runs slowly enough here that one wait step is a few milliseconds of it,
// so a gap of 100 ms and one of a second, or 42 ms and 20 ms, cannot look alike.
//
// And bytes that come before an answer's STX are dropped with a note on the monitor that
// counts them, a single one as well as several.
#include "link/com_log_file.h"
#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"
#include "tests/support/pty_pair.h"
#include "tests/support/sim_route.h"
#include "tests/support/virtual_clock.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>
#include <vector>

namespace {

const std::string STX = "\x02", ETX = "\x03", US = "\x1F";

struct TGapRoute
{
  const char* Name;
  bool Tcp;            // else the direct line at 2400 bits/s, 8N1
  int Factor;          // virtual milliseconds per real millisecond of a wait step
  int64_t GapMs;       // the quiet time the line needs before a command
  int64_t SendPauseMs; // the transport's own pause between the quiet line and the write
  int LastByteAfterMs; // the last stray byte comes this long after the first, within the gap
};

void PrintTo(const TGapRoute& C, std::ostream* Os)
{
  *Os << C.Name;
}

// The newer unit's profile in AFolder with its direct line at ABaud bits/s, 8N1.
std::string ProfileAtRate(const QTemporaryDir& AFolder, int ABaud)
{
  namespace fs = std::filesystem;
  const fs::path Original = SimDefaultProfile(TSimGeneration::NG);
  std::ifstream In(Original, std::ios::binary);
  std::ostringstream Out;
  for (std::string Line; std::getline(In, Line);)
    Out << (Line.rfind("Baudrate=", 0) == 0 ? "Baudrate=" + std::to_string(ABaud) + "\r" : Line) << '\n';
  const fs::path Folder = AFolder.path().toStdString();
  std::ofstream(Folder / Original.filename(), std::ios::binary) << Out.str();
  const fs::path Parameters = fs::path(Original).replace_extension(".par");
  fs::copy_file(Parameters, Folder / Parameters.filename());
  return (Folder / Original.filename()).string();
}

// One text the monitor received and the clock's time then.
struct TLogEntry
{
  int64_t AtMs;
  std::string Text;
};

class StrayBytesTest : public ::testing::TestWithParam<TGapRoute>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Folder.isValid());
    std::string Error;
    ASSERT_TRUE(StartSimRoute({GetParam().Tcp, 2400, Ports.Path(), ProfileAtRate(Folder, 2400)}, Clock, Log, Sim, Obj, Error)) << Error;
  }
  void TearDown() override
  {
    Obj.reset();
    Sim->Stop();
  }

  bool Command(const std::string& ACmd)
  {
    St = TRueckgabe{};
    return Obj->SendReceive(STX + Obj->Prefix + ACmd + ETX, TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0);
  }

  // The clock's time of the first monitor text from AFrom on that contains ANeedle; -1 when none.
  int64_t LoggedAt(size_t AFrom, const std::string& ANeedle) const
  {
    for (size_t I = AFrom; I < Entries.size(); ++I)
      if (Entries[I].Text.find(ANeedle) != std::string::npos)
        return Entries[I].AtMs;
    return -1;
  }

  TVirtualClock Clock{GetParam().Factor};
  TClockScope Scope{Clock};
  QTemporaryDir Folder;
  TTestPortFolder Ports;
  std::unique_ptr<TUnitSimulator> Sim;
  std::vector<TLogEntry> Entries;
  TComLogFile Log{[this](const std::string& T) { Entries.push_back({Clock.MonotonicMs(), T}); }};
  std::unique_ptr<TDSfGCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
};

TEST_P(StrayBytesTest, TheNextCommandGoesOutOneGapAfterTheLastStrayByte)
{
  const TGapRoute& C = GetParam();
  const std::string Answer = STX + "F" + "Ab" + US + "0001" + ETX;
  // The answer and the first stray byte in one burst, the last stray byte within the gap after
  // it: the wait measures from the last.
  TSimKnobs K = Sim->Knobs();
  K.TextAfterEtx = "xy";
  K.PieceSize = int(Answer.size()) + 1;
  K.PieceGapMs = C.LastByteAfterMs;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Command("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
  EXPECT_EQ(St.Antwort, Answer);
  K.TextAfterEtx.clear();
  K.PieceSize = 0;
  Sim->SetKnobs(K);

  const size_t Before = Entries.size();
  ASSERT_TRUE(Command("B003")) << St.Fehlergruppe << "/" << St.Fehlercode;
  const int64_t LastByteMs = LoggedAt(Before, "Ger\xE4t sendet noch");
  const int64_t SentMs = LoggedAt(Before, "*** Sendedaten:");
  ASSERT_GE(LastByteMs, 0) << "the last stray byte came while the command waited";
  ASSERT_GT(SentMs, LastByteMs);
  ASSERT_EQ(LoggedAt(Before, "*** Empfangsdaten:"), LastByteMs) << "it was the first thing the wait read";

  // Not before the gap has passed since the last byte, and within a few wait steps of it: the
  // confirming look at the quiet line and the rounding of the steps to the clock's grain.
  const int64_t Took = SentMs - LastByteMs;
  EXPECT_GE(Took, C.GapMs + C.SendPauseMs);
  EXPECT_LE(Took, C.GapMs + C.SendPauseMs + 3 * C.Factor);
  // And the unit got the command at that moment: nothing held it on the way.
  const std::vector<TSimTelegram> T = Sim->Telegrams();
  ASSERT_EQ(T.size(), 2u);
  EXPECT_EQ(T[1].Inner.substr(Obj->Prefix.size()), "B003");
  EXPECT_EQ(T[1].TimeMs, SentMs);
  EXPECT_FALSE(LineGone);
}

TEST_P(StrayBytesTest, BytesBeforeTheStxAreCountedOnTheMonitorOneAsWellAsSeveral)
{
  const std::string Answer = STX + "F" + "Ab" + US + "0001" + ETX;
  struct TCase
  {
    const char* Name;
    std::string Before;
    int PieceSize; // > 0: every byte in a piece of its own, 10 ms apart
    const char* Note;
  } const Cases[] = {
      {"one byte in the answer's burst", "0", 0, "1 Zeichen vor STX"},
      {"one byte on its own", "0", 1, "1 Zeichen vor STX"},
      {"several bytes with an ETX", "00" + ETX, 0, "3 Zeichen vor STX"},
  };
  for (const TCase& Case : Cases)
  {
    SCOPED_TRACE(Case.Name);
    TSimKnobs K = Sim->Knobs();
    K.Service.ErrorList = "Ab" + US + "0001";
    K.TextBeforeStx = Case.Before;
    K.TextBeforeCount = 1;
    K.PieceSize = Case.PieceSize;
    K.PieceGapMs = 10;
    Sim->SetKnobs(K);
    const size_t Before = Entries.size();
    ASSERT_TRUE(Command("F")) << St.Fehlergruppe << "/" << St.Fehlercode;
    EXPECT_EQ(St.Antwort, Answer);
    const std::string Note = std::string(Case.Note) + " geh\xF6ren zu keiner Antwort und wurden verworfen";
    EXPECT_GE(LoggedAt(Before, Note), 0) << "the monitor says what was dropped";
  }
}

// TCP/IP: a second, the clock at 10 ms per real millisecond. The direct line at 2400 bits/s:
// ten characters of 10 bits, 42 ms, then the transport's own 30 ms before it writes; the clock
// at real time, so each step is exact to the millisecond.
INSTANTIATE_TEST_SUITE_P(Routes, StrayBytesTest,
                         ::testing::Values(TGapRoute{"TcpIpOneSecond", true, 10, 1000, 0, 300},
                                           TGapRoute{"DirectLine2400TenCharacterTimes", false, 1, 42, 30, 20}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
