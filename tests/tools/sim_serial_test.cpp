// The simulated unit on a direct serial line (pseudo-terminal): it answers only at its own
// line settings, so the program's 115200/9600 fallback meets a real refusal to talk. The
// port folder link comN points at the line; a dropped line is a closed pair, made anew.

#include "tests/support/sim_test_line.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
const std::string STX = "\x02", ETX = "\x03";

std::string ReadLink(const std::string& Path)
{
  char Buf[512];
  const ssize_t N = readlink(Path.c_str(), Buf, sizeof(Buf) - 1);
  return N > 0 ? std::string(Buf, static_cast<size_t>(N)) : std::string();
}

struct TSerialCase
{
  const char* Name;
  TSimGeneration Generation;
  int OwnBaud;   // the unit's setting
  int OtherBaud; // the other setting of the fallback
  int DataBits;
  char Parity;
  std::string Ident;
};

// Shown by name in the test output, not as a dump of bytes.
void PrintTo(const TSerialCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class SimSerialTest : public ::testing::TestWithParam<TSerialCase>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(PortDir.isValid());
    TSimOptions O;
    O.Serial = true;
    O.SerialCom = 3;
    O.PortDir = PortDir.path().toStdString();
    O.ProfilePath = SimDefaultProfile(GetParam().Generation);
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
  }

  QTemporaryDir PortDir;
  std::unique_ptr<TUnitSimulator> Sim;
};
} // namespace

TEST_P(SimSerialTest, AnswersOnlyAtItsOwnLineSettings)
{
  const TSerialCase& C = GetParam();
  const std::string Link = PortDir.path().toStdString() + "/com3";
  EXPECT_EQ(Sim->SerialLink(), Link);
  EXPECT_EQ(ReadLink(Link), Sim->SerialPath());

  TSimTestLine Line;
  // First try at the other setting of the fallback: the unit hears noise and keeps quiet.
  ASSERT_TRUE(Line.OpenPty(Link, C.OtherBaud, C.DataBits == 8 ? 7 : 8, C.Parity == 'N' ? 'E' : 'N'));
  ASSERT_TRUE(Line.Write(SimFrame("B003")));
  EXPECT_EQ(Line.ReadFor(150), "");
  ASSERT_TRUE(Sim->WaitForTelegrams(1, 2000));
  EXPECT_FALSE(Sim->Telegrams()[0].LineMatched);
  EXPECT_EQ(Sim->Telegrams()[0].Route, TSimRoute::Serial);

  // The fallback switches the open port: now it answers, without any login or prefix.
  ASSERT_TRUE(Line.SetLine(C.OwnBaud, C.DataBits, C.Parity));
  EXPECT_EQ(Line.Exchange("B003"), STX + "B003" + C.Ident + ETX);
  EXPECT_EQ(Line.Exchange("T").substr(0, 2), STX + "T");
  ASSERT_TRUE(Sim->WaitForTelegrams(3, 2000));
  EXPECT_TRUE(Sim->Telegrams()[1].LineMatched);

  // Two stop bits are another setting as well.
  ASSERT_TRUE(Line.SetLine(C.OwnBaud, C.DataBits, C.Parity, 2));
  ASSERT_TRUE(Line.Write(SimFrame("B003")));
  EXPECT_EQ(Line.ReadFor(100), "");
}

TEST_P(SimSerialTest, ClosedAndReopenedPortIsServedAgain)
{
  const TSerialCase& C = GetParam();
  TSimTestLine Line;
  ASSERT_TRUE(Line.OpenPty(Sim->SerialPath(), C.OwnBaud, C.DataBits, C.Parity));
  ASSERT_TRUE(Line.Write(STX + "B0")); // half a telegram, then the program closes the port
  Line.Close();
  ASSERT_TRUE(Line.OpenPty(Sim->SerialPath(), C.OwnBaud, C.DataBits, C.Parity));
  EXPECT_EQ(Line.Exchange("B003"), STX + "B003" + C.Ident + ETX);
}

TEST_P(SimSerialTest, DroppedLineIsSeenAsHangUpAndTheLinkFollowsTheNewLine)
{
  const TSerialCase& C = GetParam();
  TSimTestLine Line;
  ASSERT_TRUE(Line.OpenPty(Sim->SerialLink(), C.OwnBaud, C.DataBits, C.Parity));
  TSimKnobs K;
  K.DropMidAnswer = true;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Line.Write(SimFrame("B003")));
  EXPECT_TRUE(Line.WaitClosed());
  Line.Close();
  // A new pair under the same comN link.
  const std::string NewPath = Sim->SerialPath();
  EXPECT_EQ(ReadLink(Sim->SerialLink()), NewPath);
  ASSERT_TRUE(Line.OpenPty(Sim->SerialLink(), C.OwnBaud, C.DataBits, C.Parity));
  EXPECT_EQ(Line.Exchange("B003"), STX + "B003" + C.Ident + ETX);
}

INSTANTIATE_TEST_SUITE_P(
    BothGenerations, SimSerialTest,
    ::testing::Values(TSerialCase{"NG_115200_8N1", TSimGeneration::NG, 115200, 9600, 8, 'N', "DF\xDC-Sim NG  "},
                      TSerialCase{"KVR_9600_7E1", TSimGeneration::KVR, 9600, 115200, 7, 'E', "DF\xDC-Sim KVR "}),
    [](const ::testing::TestParamInfo<TSerialCase>& I) { return std::string(I.param.Name); });

TEST(SimSerial, LinkIsRemovedWhenTheSimulatorStops)
{
  QTemporaryDir Dir;
  TSimOptions O;
  O.Serial = true;
  O.SerialCom = 7;
  O.PortDir = Dir.path().toStdString() + "/ports/deeper"; // made when missing
  std::string Link;
  {
    TUnitSimulator Sim(O);
    std::string Error;
    ASSERT_TRUE(Sim.Start(Error)) << Error;
    Link = Sim.SerialLink();
    EXPECT_FALSE(ReadLink(Link).empty());
  }
  EXPECT_EQ(access(Link.c_str(), F_OK), -1);
  O.SerialCom = 0;
  O.Serial = true;
  O.PortDir.clear();
  TUnitSimulator NoLink(O);
  std::string Error;
  ASSERT_TRUE(NoLink.Start(Error));
  EXPECT_TRUE(NoLink.SerialLink().empty());
}

// The port folder is the user's too: a link of theirs to a real port is never replaced (and so
// never removed at the stop), while a link a simulator left to a pseudo-terminal is renewed.
TEST(SimSerial, LinkToARealPortStaysAndALeftOverOneIsRenewed)
{
  QTemporaryDir Dir;
  const std::string Ports = Dir.path().toStdString();
  const std::string Link = Ports + "/com5";
  TSimOptions O;
  O.Serial = true;
  O.SerialCom = 5;
  O.PortDir = Ports;

  ASSERT_EQ(symlink("/dev/ttyUSB0", Link.c_str()), 0);
  {
    TUnitSimulator Sim(O);
    std::string Error;
    EXPECT_FALSE(Sim.Start(Error));
    EXPECT_NE(Error.find("/dev/ttyUSB0"), std::string::npos) << Error;
  }
  EXPECT_EQ(ReadLink(Link), "/dev/ttyUSB0");

  ASSERT_EQ(unlink(Link.c_str()), 0);
  ASSERT_EQ(symlink("/dev/pts/999999", Link.c_str()), 0);
  TUnitSimulator Sim(O);
  std::string Error;
  ASSERT_TRUE(Sim.Start(Error)) << Error;
  EXPECT_EQ(ReadLink(Link), Sim.SerialPath());
}
