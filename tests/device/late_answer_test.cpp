// A unit that answers a command 9 s after that command's time-out, while the technician's next
// command, the error list, already waits: the unit answers in order, so the late answer comes
// first and the error list's own answer right after it. The error list must get its own answer
// (reading it acknowledges the errors in the unit; dropped, they would be lost), and the late
// one is shown on the monitor as no answer to it. A refusal and the refused "G"'s lower-case
// "g" are still taken as the answers they are. Over TCP/IP and the direct line, against the
// simulated unit on the test clock.
#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/delay.h"
#include "link/com_log_file.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_commands.h"
#include "tests/support/test_port_dir.h"
#include "tests/support/virtual_clock.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <unistd.h>

namespace {

const std::string Password = "1234567890123456";
constexpr int SenderTimeoutMs = 5000;
const std::string ForeignNote = "Telegramm passt nicht zum gesendeten Befehl und wurde verworfen";

struct TLateRoute
{
  const char* Name;
  bool Tcp; // else the direct line
};

void PrintTo(const TLateRoute& C, std::ostream* Os)
{
  *Os << C.Name;
}

class LateAnswerTest : public ::testing::TestWithParam<TLateRoute>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    const std::string IniFile = Dir.path().toStdString() + "/pendrix.ini";
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
    O.Password = Password;
    O.Tcp = GetParam().Tcp;
    O.Serial = !GetParam().Tcp;
    O.SerialCom = O.Serial ? SerialCom : 0;
    O.PortDir = TestPortDir();
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&VClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Dev = std::make_unique<TDeviceAccess>(Win, &ComLog, QCoreApplication::applicationDirPath().toStdString() + "/",
                                          IniFile);
    Dev->FParamNr.Load(IniFile);
    if (GetParam().Tcp)
      Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
    else
      Win.SelectSerial("COM" + std::to_string(SerialCom));
    ASSERT_TRUE(Dev->ReadDeviceData(false, true, true)) << (Win.Boxes.empty() ? "" : Win.Boxes[0].Text);
    Knobs([](TSimKnobs& K) { K.Service.ErrorList = std::string("Ab") + US + "0001"; });
  }
  void TearDown() override
  {
    Dev.reset();
    if (Sim)
      Sim->Stop();
  }

  void Knobs(const std::function<void(TSimKnobs&)>& AChange)
  {
    TSimKnobs K = Sim->Knobs();
    AChange(K);
    Sim->SetKnobs(K);
  }

  TVirtualClock VClock{10};
  TClockScope Scope{VClock};
  std::string LogText;
  TComLogFile ComLog{[this](const std::string& T) { LogText += T; }};
  QTemporaryDir Dir;
  int SerialCom = 40 + static_cast<int>(getpid() % 50);
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

TEST_P(LateAnswerTest, TheErrorListGetsItsOwnAnswerNotALateOne)
{
  // "Inbetriebnahmezeitpunkt lesen": the unit answers it 9 s after its time-out.
  Knobs([](TSimKnobs& K) { K.AnswerDelayMs = SenderTimeoutMs + 9000; });
  std::string Answer;
  const int64_t Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->SendCommand("I0", Answer));
  Knobs([](TSimKnobs& K) { K.AnswerDelayMs = 0; });
  // The technician presses "Fehlerliste" while the late answer is still to come, and it comes
  // within the error list's own time-out.
  while (VClock.MonotonicMs() - Start < 10000)
    Delay(10);
  Sim->ClearRecords();
  LogText.clear();
  ASSERT_TRUE(Dev->SendCommand("F", Answer)) << Answer;
  EXPECT_EQ(Answer, std::string("FAb") + US + "0001");
  EXPECT_TRUE(Sim->Knobs().Service.ErrorList.empty()) << "the unit acknowledged the list it sent";
  EXPECT_EQ(SimCommands(*Sim), std::vector<std::string>{"F"});
  // The late answer is on the monitor, with the note that it was no answer to the error list.
  const size_t Note = LogText.find(ForeignNote);
  ASSERT_NE(Note, std::string::npos);
  EXPECT_NE(LogText.rfind("I", Note), std::string::npos);
  EXPECT_TRUE(Win.Boxes.empty());
}

TEST_P(LateAnswerTest, ARefusalAndTheLowerCaseLetterAreStillAnswers)
{
  // A unit that is no master station answers "G" with "g": the answer the page reports.
  Knobs([](TSimKnobs& K) { K.Service.Leitstation = false; });
  std::string Answer;
  int64_t Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->SendCommand("G", Answer));
  EXPECT_EQ(Answer, "g");
  EXPECT_LT(VClock.MonotonicMs() - Start, SenderTimeoutMs) << "taken as it came, not waited past";

  // A refusal belongs to any command.
  Knobs([](TSimKnobs& K) {
    K.Fault = TSimFault::Refuse;
    K.FaultAt = 1;
  });
  Start = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->SendCommand("F", Answer));
  EXPECT_EQ(Answer, "?");
  EXPECT_LT(VClock.MonotonicMs() - Start, SenderTimeoutMs);
  EXPECT_EQ(LogText.find(ForeignNote), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Routes, LateAnswerTest,
                         ::testing::Values(TLateRoute{"TcpIp", true}, TLateRoute{"DirectLine", false}),
                         [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
