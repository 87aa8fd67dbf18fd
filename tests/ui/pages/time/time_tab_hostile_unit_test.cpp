// The time tab's synchronisation against a unit that misbehaves, the real window and the
// simulated unit over TCP/IP: a poll answered only in part is no report of success, and a unit
// that does not fall quiet before the start command gets none, nothing is polled and the run
// shows its failure.
#include "foundation/error_catalog.h"
#include "link/comm_obj.h"
#include "tests/support/sim_long_answer.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tools/sim_profile.h"

#include <algorithm>

namespace
{
class TimeTabHostileUnitTest : public SimWindowTest
{
protected:
  // Reads an older unit with an Ethernet interface whose synchronisation never reports done.
  void ReadOlderUnit()
  {
    Sim->Stop();
    TSimOptions Options;
    Options.Tcp = true;
    Options.ProfilePath = SimDefaultProfile(TSimGeneration::KVR);
    Sim = std::make_unique<TUnitSimulator>(Options);
    Sim->FollowClock(&FClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    ReadUnit("4");
    TSimKnobs K = Sim->Knobs();
    K.TimeSync = TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never);
    Sim->SetKnobs(K);
  }
  void ExpectFehler(const char* ABox, const char* APanel) const
  {
    EXPECT_FALSE(Window->GetControlChecked(ABox));
    EXPECT_EQ(Window->GetControlText(APanel), "Fehler");
    EXPECT_EQ(ColorOf(APanel), TControlColor::clRed);
    EXPECT_TRUE(Window->PC()->isEnabled());
  }
  size_t CountOf(const std::string& ACommand) const
  {
    const std::vector<std::string> Got = Commands();
    return size_t(std::count(Got.begin(), Got.end(), ACommand));
  }
};

// The older generation polls its parameter NrZeitsynch; the last of the 31 polls is answered
// with STX, the echo and "1" (done), then nothing more.
TEST_F(TimeTabHostileUnitTest, APollCutBeforeItsEtxIsNoSuccess)
{
  ReadOlderUnit();
  const std::string Poll = "B" + Window->FDevice->FParamNr.NrZeitsynch;
  // The time, the read before the start, "1B10", then the polls.
  SimArmCutAnswer(*Sim, 3 + 31 + 1, Poll, '1');
  Window->SetControlChecked("rbZeitSynchIP", true);
  Click("BtnZeitsynch");

  EXPECT_EQ(CountOf(Poll), 1u + 31u);
  ExpectFehler("cbip", "pZeitSynchIPResult");
}

// The newer generation: the unit answers the port write of the IP way with its echo and then
// floods the line with more than the wait before a command drops. "1B36T" never goes out, the
// technician gets the reason, and the result row shows the failure.
TEST_F(TimeTabHostileUnitTest, AStartCommandThatCannotGoOutShowsFehler)
{
  ReadUnit("4");
  SimArmAnswerThenFlood(*Sim, 2, TCommObj::QuietDropLimit + 1024 * 1024);
  Window->SetControlChecked("rbZeitSynchIP", true);
  Click("BtnZeitsynch");

  EXPECT_EQ(CountOf("1B36T"), 0u) << "no start went out";
  EXPECT_EQ(CountOf("1B39"), 0u) << "nothing polled";
  EXPECT_TRUE(Dialogs.Texts().contains(QString::fromLatin1(ErrorCodeText(4, 9))))
      << Dialogs.Texts().join('|').toStdString();
  ExpectFehler("cbip", "pZeitSynchIPResult");
}

// The older generation's start "1B10" counts unless refused. One that never went out, because
// the unit did not fall quiet after the read before it, has started nothing either: nothing is
// polled, and the row shows "Fehler".
TEST_F(TimeTabHostileUnitTest, AnOlderStartThatCannotGoOutIsNotPolled)
{
  ReadOlderUnit();
  const std::string Poll = "B" + Window->FDevice->FParamNr.NrZeitsynch;
  // The address, the time, then the read before the start: its answer is followed by the flood.
  SimArmAnswerThenFlood(*Sim, 3, TCommObj::QuietDropLimit + 1024 * 1024);
  Window->SetControlChecked("rbZeitSynchIP", true);
  Click("BtnZeitsynch");

  EXPECT_EQ(CountOf("1B10"), 0u);
  EXPECT_EQ(CountOf(Poll), 1u) << "the read before the start, no poll";
  EXPECT_TRUE(Dialogs.Texts().contains(QString::fromLatin1(ErrorCodeText(4, 9))));
  ExpectFehler("cbip", "pZeitSynchIPResult");
}

} // namespace
