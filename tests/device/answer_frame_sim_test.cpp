// An answer is its own telegram, seen through the device access against the simulated unit
// over a pseudo-terminal as the direct serial line and over a loopback socket: bytes before
// the answer's STX (an ETX among them too) and after its ETX never become a value, and only
// the answer to the command asked for counts.

#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "link/com_log_file.h"
#include "platform/clock.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_commands.h"
#include "tests/support/test_port_dir.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

namespace {

const std::string Password = "1234567890123456";

std::string Tel(const std::string& AInner) { return std::string(1, STX) + AInner + std::string(1, ETX); }

enum class TLineKind { Serial, Tcp };

class AnswerFrameSimTest : public ::testing::TestWithParam<TLineKind>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    const bool Serial = GetParam() == TLineKind::Serial;
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
    O.Password = Password;
    O.Tcp = !Serial;
    O.Serial = Serial;
    O.SerialCom = Serial ? SerialCom : 0;
    O.PortDir = TestPortDir();
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&VClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    const std::string ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    const std::string IniFile = Dir.path().toStdString() + "/pendrix.ini";
    Dev = std::make_unique<TDeviceAccess>(Win, &ComLog, ExeDir, IniFile);
    Dev->FParamNr.Load(IniFile);
    if (Serial)
      Win.SelectSerial("COM" + std::to_string(SerialCom));
    else
      Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
    ASSERT_TRUE(Dev->Connect());
    Sim->ClearRecords();
  }
  void TearDown() override
  {
    Dev.reset();
    if (Sim) Sim->Stop();
  }
  void ChangeKnobs(const std::function<void(TSimKnobs&)>& AChange)
  {
    TSimKnobs K = Sim->Knobs();
    AChange(K);
    Sim->SetKnobs(K);
  }
  // The commands the unit got, without the prefix of the route.
  std::vector<std::string> Sent() const
  {
    std::vector<std::string> Result;
    for (std::string Inner : SimInners(*Sim))
      Result.push_back(Inner.compare(0, 2, "YW") == 0 ? Inner.substr(2) : Inner);
    return Result;
  }
  bool Logged(const std::string& AText) const { return Log.find(AText) != std::string::npos; }

  TVirtualClock VClock{10};
  TClockScope Scope{VClock};
  std::string Log;
  TComLogFile ComLog{[this](const std::string& T) { Log += T; }};
  QTemporaryDir Dir;
  int SerialCom = 60 + static_cast<int>(getpid() % 50);
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

// The rest of an earlier answer, ETX included, in front of the answer to "B003": the
// identification is exact, and a later write sends exactly the identification.
TEST_P(AnswerFrameSimTest, JunkWithAnEtxBeforeTheIdentificationIsDropped)
{
  const std::string Kennung = Sim->ParameterValue(3);
  ChangeKnobs([](TSimKnobs& K) {
    K.TextBeforeStx = std::string(3000, '0') + ETX;
    K.TextBeforeCount = 1;
  });
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, false));
  EXPECT_EQ(Win.GetControlText("EKennung"), Kennung);
  EXPECT_TRUE(Win.Boxes.empty());
  EXPECT_EQ(Win.Lamp, 1);
  // The monitor shows what was dropped.
  EXPECT_TRUE(Logged(std::string(64, '0')));
  EXPECT_TRUE(Logged("3001 Zeichen vor STX"));

  std::string Value = Win.GetControlText("EKennung");
  int Err = -1;
  EXPECT_TRUE(Dev->WriteParameter("003", Value, Err));
  EXPECT_EQ(Sent().back(), "C003" + Kennung);
}

// The answer to another read in place of the one to "B003" is no identification: the read
// fails and leaves the field alone.
TEST_P(AnswerFrameSimTest, ForeignAnswerFailsTheIdentification)
{
  Win.SetControlText("EKennung", "before");
  ChangeKnobs([](TSimKnobs& K) {
    K.TextBeforeStx = Tel("B0619");
    K.TextBeforeCount = 1;
  });
  EXPECT_FALSE(Dev->ReadDeviceData(false, true, false));
  EXPECT_EQ(Win.GetControlText("EKennung"), "before");
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Text, "Fehler beim Senden");
  EXPECT_EQ(Win.Lamp, 2);
}

// Another telegram after the answer in the same piece: the answer alone, through the device
// read (the identification, taken by position), the raw parameter telegram for the backup,
// SendCommand and ReadSingleParameter.
TEST_P(AnswerFrameSimTest, TelegramAfterTheAnswerIsNoPartOfIt)
{
  const std::string After = Tel(std::string{'F', US} + "0000");
  ChangeKnobs([&](TSimKnobs& K) { K.TextAfterEtx = After; });
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, false));
  EXPECT_EQ(Win.GetControlText("EKennung"), Sim->ParameterValue(3));
  std::string Telegram;
  ASSERT_TRUE(Dev->ReadParameterTelegramB(Telegram));
  EXPECT_EQ(Telegram.find(ETX), Telegram.size() - 1) << "the parameter file holds the telegram alone";
  EXPECT_EQ(Telegram.find(After), std::string::npos);
  std::string Value = "old";
  EXPECT_TRUE(Dev->ReadSingleParameter("003", Value));
  EXPECT_EQ(Value, Sim->ParameterValue(3));
  std::string Answer;
  EXPECT_TRUE(Dev->SendCommand("T", Answer));
  EXPECT_EQ(Answer, "TACFW");
}

// Junk with an ETX before every answer, in a piece of its own ahead of the answer: the senders
// get the answer all the same, and the echoed write the unit made counts as made.
TEST_P(AnswerFrameSimTest, JunkBeforeEveryAnswerThroughTheSenders)
{
  ChangeKnobs([](TSimKnobs& K) {
    K.TextBeforeStx = "00" + std::string(1, ETX);
    K.PieceSize = 3;
    K.PieceGapMs = 20;
  });
  std::string Answer;
  EXPECT_TRUE(Dev->SendCommand("T", Answer));
  EXPECT_EQ(Answer, "TACFW");
  std::string Value;
  EXPECT_TRUE(Dev->ReadSingleParameter("003", Value));
  EXPECT_EQ(Value, Sim->ParameterValue(3));
  std::string Written = "17";
  int Err = -1;
  EXPECT_TRUE(Dev->WriteParameter("010", Written, Err));
  EXPECT_EQ(Err, 0);
  EXPECT_EQ(Sim->ParameterValue(10), "17");
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

// A whole telegram of another command comes first: it is no answer to this read, which fails
// and leaves the caller's value as it was.
TEST_P(AnswerFrameSimTest, ForeignAnswerFailsTheSingleRead)
{
  ChangeKnobs([](TSimKnobs& K) {
    K.TextBeforeStx = Tel("B0619");
    K.TextBeforeCount = 1;
  });
  std::string Value = "keep";
  EXPECT_FALSE(Dev->ReadSingleParameter("003", Value));
  EXPECT_EQ(Value, "keep");
}

// The answer to another write, with the very value this one wrote as its echo, confirms
// nothing.
TEST_P(AnswerFrameSimTest, ForeignAnswerFailsTheEchoedWrite)
{
  ChangeKnobs([](TSimKnobs& K) {
    K.TextBeforeStx = Tel("C004" + std::string(1, US) + "x" + std::string(1, US) + "5");
    K.TextBeforeCount = 1;
  });
  std::string Value = "5";
  int Err = -1;
  EXPECT_FALSE(Dev->WriteParameter("010", Value, Err));
  EXPECT_EQ(Err, 0);
}

INSTANTIATE_TEST_SUITE_P(Lines, AnswerFrameSimTest, ::testing::Values(TLineKind::Serial, TLineKind::Tcp),
                         [](const auto& Info) { return std::string(Info.param == TLineKind::Serial ? "Serial" : "TcpIp"); });

} // namespace
