// The device read from the Start tab against a unit that answers and then never falls quiet:
// the real window and the simulated unit over TCP/IP. The next command never goes out, and the
// technician learns why from the box and the monitor: after "B003" the read fails with it,
// after "B" the reading of the unit's clock that precedes "sa" fails with it instead of
// silently.
#include "foundation/error_catalog.h"
#include "link/comm_obj.h"
#include "tests/support/sim_commands.h"
#include "tests/support/sim_long_answer.h"
#include "tests/ui/support/sim_window_fixture.h"

#include <ostream>

namespace
{

struct TKeepsSendingCase
{
  const char* Name;
  int After;                         // the telegram the unit answers before it keeps sending
  std::vector<std::string> Commands; // all the unit got
  bool DeviceRead;                   // the parameter set was read
};

void PrintTo(const TKeepsSendingCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class ReadKeepsSendingTest : public SimWindowTest, public ::testing::WithParamInterface<TKeepsSendingCase>
{
};

TEST_P(ReadKeepsSendingTest, TheNextCommandIsNotSentAndTheTechnicianIsToldWhy)
{
  const TKeepsSendingCase& C = GetParam();
  // More than the wait before a command drops: it gives up on the unit, the next wait drops
  // the rest.
  SimArmAnswerThenFlood(*Sim, C.After, TCommObj::QuietDropLimit + 1024 * 1024);
  OpenWindow();
  Window->BtnStartDevReadClick();

  const std::vector<std::string> Got = SimCommands(*Sim);
  ASSERT_GE(Got.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(Got.begin() + 2, Got.end()), C.Commands) << "after the connection and login";
  const QString KeepsSending = QString::fromLatin1(ErrorCodeText(4, 9));
  EXPECT_EQ(Dialogs.Texts(), QStringList{KeepsSending});
  EXPECT_NE(Window->GetControlText("memoMonitor").find(ErrorCodeText(4, 9)), std::string::npos);
  EXPECT_EQ(Window->DeviceRead(), C.DeviceRead);
  EXPECT_FALSE(Window->FDevice->FLineGone) << "a talking unit is no lost line";
  EXPECT_TRUE(Window->PC()->isEnabled());
}

// "K" and the login come first: "B003" is the third telegram, "B" the fourth.
INSTANTIATE_TEST_SUITE_P(
    Steps, ReadKeepsSendingTest,
    ::testing::Values(TKeepsSendingCase{"AfterTheIdentification", 3, {"B003"}, false},
                      TKeepsSendingCase{"AfterTheParameterSet", 4, {"B003", "B"}, true}),
    [](const auto& Info) { return std::string(Info.param.Name); });

} // namespace
