// The time tab against the simulated unit: every way on both generations, with and without
// a GPRS modem, over TCP/IP; the telegrams, the result rows and the monitor lines; the polls
// on the virtual clock (no test waits 33 s); the failures and a lost line.
#include "tests/ui/support/sim_window_fixture.h"

#include "device/latin1_text.h"
#include "tests/support/shared_port_folder.h"
#include "tools/sim_profile.h"

#include <QApplication>

#include <fstream>
#include <unistd.h>

namespace
{
// Fixture for the time tab: helpers that read a unit onto the window, set the simulator's knobs,
// and read back the telegrams, result rows and monitor lines of one synchronisation run.
class TimeTabTest : public SimWindowTest
{
protected:
  // Reads a unit of the generation and device type, its time synchronisation set as asked.
  void ReadUnitOf(TSimGeneration AGen, const std::string& ADevTyp, const TSimTimeSyncKnobs& ATimeSync = {})
  {
    // The older generation needs a simulator started from its own default profile over TCP/IP; for
    // any other generation the fixture's running simulator is reused as it is.
    if (AGen == TSimGeneration::KVR)
    {
      Sim->Stop();
      TSimOptions Options;
      Options.Tcp = true;
      Options.ProfilePath = SimDefaultProfile(AGen);
      Sim = std::make_unique<TUnitSimulator>(Options);
      // Tying the new simulator to the fixture's virtual clock lets the synchronisation polls pass
      // without real waiting.
      Sim->FollowClock(&FClock);
      std::string Error;
      ASSERT_TRUE(Sim->Start(Error)) << Error;
    }
    // The unit is read first and the time-sync behaviour set afterwards, so the read itself runs
    // against the default knobs.
    ReadUnit(ADevTyp);
    SetTimeSync(ATimeSync);
  }

  // The unit refuses the commands that begin with ACmd with the mark AMark.
  void Refuse(char AMark, const char* ACmd) const
  {
    // Copy, change, write back: only the refusal knobs change and every other knob keeps its
    // current value.
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.RefuseWith = AMark;
    Knobs.RefuseFor = ACmd;
    Sim->SetKnobs(Knobs);
  }
  void SetTimeSync(const TSimTimeSyncKnobs& ATimeSync) const
  {
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.TimeSync = ATimeSync;
    Sim->SetKnobs(Knobs);
  }

  // Reads a unit of the generation and device type over the simulated modem, as the command
  // line "M" preselects it.
  void ReadUnitOverModem(TSimGeneration AGen, const std::string& ADevTyp, const TSimTimeSyncKnobs& ATimeSync = {})
  {
    // The port number lies in 200..249, taken from the process id; for example pid 12345 gives 200
    // + 45 = 245, so processes whose pids differ modulo 50 use different ports.
    const int ModemCom = 200 + static_cast<int>(getpid() % 50);
    Sim->Stop();
    TSimOptions Options;
    Options.ProfilePath = SimDefaultProfile(AGen);
    Options.Modem = true;
    Options.ModemCom = ModemCom;
    // The simulated modem's port is created in the shared port folder, where the window looks for
    // it.
    Options.PortDir = SharedPortFolder().Path();
    Sim = std::make_unique<TUnitSimulator>(Options);
    Sim->FollowClock(&FClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    // The device type is written into the simulated unit's parameter 61 before the window reads
    // it, so the read sees that type.
    ASSERT_TRUE(Sim->SetParameterValue(61, ADevTyp));
    // Binary mode keeps the explicit CRLF line ends exactly as written, and COM names the same
    // port the simulator's modem listens on.
    std::ofstream(IniFile, std::ios::binary)
        << "[Modem]\r\nCOM=" << ModemCom << "\r\nModel=(Allgemein)\r\nDialMode=t\r\n";
    Window = std::make_unique<TFormMainPendrix>(QStringList{"M", "Simulator", "0531600", "1234567890123456"}, IniFile);
    Window->BtnStartDevReadClick();
    // On failure the texts of any dialogs shown are printed, joined by '|', to give the reason.
    ASSERT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    SetTimeSync(ATimeSync);
    // Forgetting the telegrams of the read makes Commands() and the helpers below see only the
    // synchronisation run that follows.
    Sim->ClearRecords();
  }

  // The first four characters of each telegram up to the last time parameter, the re-read
  // after it left out.
  std::vector<std::string> Heads() const
  {
    // Each head is the command letter plus a three-character parameter number, e.g. "C024" from
    // "C024+00003".
    std::vector<std::string> Result;
    for (const std::string& Command : Commands())
    {
      Result.push_back(Command.substr(0, 4));
      // The raster parameter is the last one the run writes, so stopping here drops the unit's
      // re-read that follows it.
      if (Result.back() == "C" + Window->FDevice->FParamNr.DSfGGPRaster)
        break;
    }
    return Result;
  }
  std::string Sent(const std::string& ANr) const
  {
    for (const std::string& Command : Commands())
      if (Command.rfind("C" + ANr, 0) == 0)
        return Command.substr(4);
    return "<none>";
  }
  void Select(const char* ARadio) const { Window->SetControlChecked(ARadio, true); }
  // A substring search, so ALine may be any part of one monitor line.
  bool Monitor(const std::string& ALine) const
  {
    return Window->GetControlText("memoMonitor").find(ALine) != std::string::npos;
  }
  // A result row is checked in three places: the tick box, the panel text "OK" or "Fehler", and
  // the panel colour lime or red.
  void ExpectResult(const char* ABox, const char* APanel, bool AOk) const
  {
    EXPECT_EQ(Window->GetControlChecked(ABox), AOk) << ABox;
    EXPECT_EQ(Window->GetControlText(APanel), AOk ? "OK" : "Fehler");
    EXPECT_EQ(ColorOf(APanel), AOk ? TControlColor::clLime : TControlColor::clRed);
  }
  // After any run the page control must be usable again and no override cursor (such as a wait
  // cursor) may be left set.
  void ExpectWindowBack() const
  {
    EXPECT_TRUE(Window->PC()->isEnabled());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  }
};

// Builds an expected head list: the first heads, ATimes copies of the repeated poll, then the last
// heads. For example, ({"C071","C092","1B36"}, "1B39", 2, {"C072","C062","C024"}) gives 3 + 2 + 3
// = 8 entries.
std::vector<std::string> Expected(std::initializer_list<const char*> AFirst, const char* ARepeated, int ATimes,
                               std::initializer_list<const char*> ALast)
{
  std::vector<std::string> Result(AFirst.begin(), AFirst.end());
  Result.insert(Result.end(), static_cast<size_t>(ATimes), ARepeated);
  Result.insert(Result.end(), ALast.begin(), ALast.end());
  return Result;
}

// One way of synchronising: the generation and device type read, the radio button picked, the
// heads expected, the result row that must show "OK", and the monitor line that must appear.
struct TWayCase
{
  const char* Name;
  TSimGeneration Gen;
  const char* DevTyp;
  const char* Radio;
  std::vector<std::string> Heads;
  const char* ResultBox;
  const char* ResultPanel;
  // Converted with Latin1 before the search, since IPLine and the other monitor lines may hold
  // non-ASCII characters.
  const char* MonitorLine; // UTF-8
};

// Lets gtest print a failing case by its name rather than by its bytes.
void PrintTo(const TWayCase& C, std::ostream* Os) { *Os << C.Name; }

class TimeTabWay : public TimeTabTest, public ::testing::WithParamInterface<TWayCase>
{
};
} // namespace

// The unit succeeds at the second poll in every case.
TEST_P(TimeTabWay, SendsTheWaysTelegramsAndShowsTheResult)
{
  const TWayCase& Case = GetParam();
  // SucceedAfter 2 makes the unit report success at the second poll, which is why every case
  // expects exactly two repeated polls ("1B39" on the newer generation, "B058" on the older).
  ReadUnitOf(Case.Gen, Case.DevTyp, TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::SucceedAfter, 2));
  // A saved TCP-listen value of "+00003" is sent unchanged on the IP way (see
  // GprsTcpListenValues), so the GPRS cases write a known value.
  Window->FSavedTCPListen = "+00003";
  Select(Case.Radio);
  Click("BtnZeitsynch");

  EXPECT_EQ(Heads(), Case.Heads);
  ExpectResult(Case.ResultBox, Case.ResultPanel, true);
  EXPECT_TRUE(Monitor(Latin1(Case.MonitorLine))) << Case.MonitorLine;
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  // After a successful run the three time parameter fields turn lime.
  for (const char* Field : {"EGMTDiff", "eZyklusTime", "eRasterGP"})
    EXPECT_EQ(ColorOf(Field), TControlColor::clLime) << Field;
  ExpectWindowBack();
}

const char* const PCLine = " - Starte Zeitsynchronisation mit PC-Zeit";
const char* const IPLine = " - Starte Zeitsynchronisation über IP-Server";
const char* const CallLine = " - Starte Zeitsynchronisation über Server-Anruf";

// The name generator uses each case's Name, so test names read e.g.
// "Ways/TimeTabWay.SendsTheWaysTelegramsAndShowsTheResult/IpNewerGprs".
INSTANTIATE_TEST_SUITE_P(
    Ways, TimeTabWay,
    ::testing::Values(
        TWayCase{"PcNewerEthernet", TSimGeneration::NG, "4", "rbZeitSynchPC",
                 {"C002", "C001", "C072", "C062", "C024"}, "cbpc", "pZeitSynchPCResult", PCLine},
        TWayCase{"PcOlderLandline", TSimGeneration::KVR, "1", "rbZeitSynchPC",
                 {"C002", "C001", "C072", "C062", "C024"}, "cbpc", "pZeitSynchPCResult", PCLine},
        TWayCase{"IpNewerEthernet", TSimGeneration::NG, "4", "rbZeitSynchIP",
                 Expected({"C071", "C092", "1B36"}, "1B39", 2, {"C072", "C062", "C024"}), "cbip", "pZeitSynchIPResult",
                 IPLine},
        TWayCase{"IpNewerGprs", TSimGeneration::NG, "8", "rbZeitSynchIP",
                 Expected({"C088", "C071", "C092", "1B36"}, "1B39", 2, {"C072", "C062", "C024"}), "cbip",
                 "pZeitSynchIPResult", IPLine},
        TWayCase{"CallNewerGprs", TSimGeneration::NG, "8", "rbZeitSynchAnruf",
                 Expected({"C088", "C052", "1B36"}, "1B39", 2, {"C072", "C062", "C024"}), "cbAnruf",
                 "pZeitSynchAnrufResult", CallLine},
        TWayCase{"CallNewerGsm", TSimGeneration::NG, "3", "rbZeitSynchAnruf",
                 Expected({"C052", "1B36"}, "1B39", 2, {"C072", "C062", "C024"}), "cbAnruf", "pZeitSynchAnrufResult",
                 CallLine},
        TWayCase{"IpOlderEthernet", TSimGeneration::KVR, "4", "rbZeitSynchIP",
                 Expected({"C071", "C001", "B058", "1B10"}, "B058", 2, {"C072", "C062", "C024"}), "cbip",
                 "pZeitSynchIPResult", IPLine},
        // The older generation knows no TCP-listen mode, GPRS or not.
        TWayCase{"IpOlderGprs", TSimGeneration::KVR, "8", "rbZeitSynchIP",
                 Expected({"C071", "C001", "B058", "1B10"}, "B058", 2, {"C072", "C062", "C024"}), "cbip",
                 "pZeitSynchIPResult", IPLine},
        TWayCase{"CallOlderLandline", TSimGeneration::KVR, "1", "rbZeitSynchAnruf",
                 Expected({"C052", "C001", "B058", "1B10"}, "B058", 2, {"C072", "C062", "C024"}), "cbAnruf",
                 "pZeitSynchAnrufResult", CallLine}),
    [](const ::testing::TestParamInfo<TWayCase>& AInfo) { return std::string(AInfo.param.Name); });

// The clock is set to 2027-01-02 03:04:05, so the date goes out as YYMMDD "270102" and the time as
// HHMMSS "030405", both taken from one reading of the clock.
TEST_F(TimeTabTest, PcTimeIsReadOnceForDateAndTime)
{
  ReadUnitOf(TSimGeneration::NG, "4");
  FClock.SetDate(EncodeDateTime(2027, 1, 2, 3, 4, 5, 0));
  Click("BtnZeitsynch");
  EXPECT_EQ(Sent("002"), "270102");
  EXPECT_EQ(Sent("001"), "030405"); // not moved on by the pause after the date
}

// A typed time goes out in the same YYMMDD/HHMMSS form; 31 February is rejected in the window,
// before anything is sent.
TEST_F(TimeTabTest, TypedTimeIsWrittenAndAnUnreadableOneStopsBeforeAnyWrite)
{
  ReadUnitOf(TSimGeneration::NG, "4");
  Select("rbZeitSynchGeraet");
  SetText("EDevZeitInfo", "02.01.2027 03:04:05");
  Click("BtnZeitsynch");
  EXPECT_EQ(Sent("002"), "270102");
  EXPECT_EQ(Sent("001"), "030405");
  ExpectResult("cbGer", "pZeitSynchGeraetResult", true);
  EXPECT_TRUE(Monitor(Latin1(" - Starte Zeitsynchronisation mit Geräte-Zeit")));

  // Forgetting the first run's telegrams makes the empty check below cover only the second click.
  Sim->ClearRecords();
  SetText("EDevZeitInfo", "31.02.2027 03:04:05");
  Click("BtnZeitsynch");
  EXPECT_TRUE(Commands().empty());
  EXPECT_EQ(Dialogs.Texts(), QStringList{QString::fromUtf8("'31.02.2027 03:04:05' ist keine gültige Datums- und "
                                                           "Uhrzeitangabe")});
  EXPECT_EQ(Window->GetControlText("pZeitSynchGeraetResult"), ""); // cleared, no result
  ExpectWindowBack();
}

TEST_F(TimeTabTest, RefusedDateShowsFehler)
{
  ReadUnitOf(TSimGeneration::NG, "4");
  // Only the date write is refused; the heads show that the time and the time parameters are still
  // written, yet the row shows "Fehler".
  Refuse('!', "C002");
  Click("BtnZeitsynch");
  ExpectResult("cbpc", "pZeitSynchPCResult", false);
  EXPECT_EQ(Heads(), (std::vector<std::string>{"C002", "C001", "C072", "C062", "C024"}));
}

TEST_F(TimeTabTest, NoSuccessUntilTheLastPollShowsFehler)
{
  // Never makes every poll fail, so the run goes through all of its polls.
  ReadUnitOf(TSimGeneration::NG, "4", TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  Select("rbZeitSynchIP");
  const int64_t Start = FClock.MonotonicMs();
  Click("BtnZeitsynch");
  // 31 polls of "1B39" before the time parameters are written.
  EXPECT_EQ(Heads(), Expected({"C071", "C092", "1B36"}, "1B39", 31, {"C072", "C062", "C024"}));
  // At least 33 s pass, counted on the virtual clock only.
  EXPECT_GE(FClock.MonotonicMs() - Start, 33000);
  ExpectResult("cbip", "pZeitSynchIPResult", false);
}

TEST_F(TimeTabTest, RefusedStartShowsFehlerWithoutPolls)
{
  // With the start refused, no "1B39" poll follows "1B36"; the run goes straight on to the time
  // parameters.
  ReadUnitOf(TSimGeneration::NG, "3", TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Refuse));
  Select("rbZeitSynchAnruf");
  Click("BtnZeitsynch");
  EXPECT_EQ(Heads(), (std::vector<std::string>{"C052", "1B36", "C072", "C062", "C024"}));
  ExpectResult("cbAnruf", "pZeitSynchAnrufResult", false);
}

TEST_F(TimeTabTest, LineLostDuringPollingIsReportedOnceAndEndsTheRun)
{
  ReadUnitOf(TSimGeneration::NG, "4", TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Never));
  Select("rbZeitSynchIP");
  TSimKnobs Knobs = Sim->Knobs();
  // The line drops after 5 telegrams: the IP address, the port, the start and two polls.
  Knobs.DropAfterTelegrams = 5; // IP address, port, start and two polls
  Sim->SetKnobs(Knobs);
  Click("BtnZeitsynch");
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  ExpectResult("cbip", "pZeitSynchIPResult", false);
  // At most one more telegram, the poll that found the line gone.
  EXPECT_LE(Commands().size(), 6u); // nothing after the poll that found the line gone
  // The time parameters are never written after the loss.
  EXPECT_EQ(Sent(Window->FDevice->FParamNr.GMTDiff), "<none>");
  ExpectWindowBack();
}

TEST_F(TimeTabTest, LineLostAtAWayWriteEndsWithoutResult)
{
  ReadUnitOf(TSimGeneration::NG, "4");
  Select("rbZeitSynchIP");
  // Lines drop before the click, so the first write of the IP way fails: its field turns red, the
  // row stays empty, and only one loss dialog is shown.
  Sim->DropLines();
  Click("BtnZeitsynch");
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")});
  EXPECT_EQ(ColorOf("eIPTimeZeitSynch"), TControlColor::clRed);
  EXPECT_EQ(Window->GetControlText("pZeitSynchIPResult"), "");
  ExpectWindowBack();
}

// On the IP way, a saved TCP-listen value of "+00000", "-00001" or empty is sent as "+00001",
// while "+00003" is sent as is; the call way always sends "+00000".
TEST_F(TimeTabTest, GprsTcpListenValues)
{
  struct TCase
  {
    const char* Saved;
    const char* Radio;
    const char* Sent;
  };
  ReadUnitOf(TSimGeneration::NG, "8");
  for (const TCase& C : {TCase{"+00003", "rbZeitSynchIP", "+00003"}, TCase{"+00000", "rbZeitSynchIP", "+00001"},
                         TCase{"-00001", "rbZeitSynchIP", "+00001"}, TCase{"", "rbZeitSynchIP", "+00001"},
                         TCase{"+00003", "rbZeitSynchAnruf", "+00000"}})
  {
    // Each case clears the telegrams, so Sent finds only this click's TCP-listen write.
    Sim->ClearRecords();
    Window->FSavedTCPListen = C.Saved;
    Select(C.Radio);
    Click("BtnZeitsynch");
    EXPECT_EQ(Sent(Window->FDevice->FParamNr.GPRSTCPListen), C.Sent) << C.Saved << " " << C.Radio;
  }
}

TEST_F(TimeTabTest, RefusedTcpListenIsShownAndTheRunGoesOn)
{
  ReadUnitOf(TSimGeneration::NG, "8");
  // A refused TCP-listen write shows its own dialog, yet the call still runs and ends in "OK".
  Refuse('?', "C088");
  Select("rbZeitSynchAnruf");
  Click("BtnZeitsynch");
  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Fehler beim Setzen des Parameters \"TCP-Listen\"")});
  ExpectResult("cbAnruf", "pZeitSynchAnrufResult", true);
}

TEST_F(TimeTabTest, WithoutSynchronisationOnlyTheTimeParametersAreWritten)
{
  // With synchronisation switched off, the button's caption changes and all four way radios are
  // disabled.
  ReadUnitOf(TSimGeneration::NG, "6");
  Click("chbZeitSync");
  EXPECT_EQ(Window->GetControlText("BtnZeitsynch"), Latin1("Gerät parametrieren"));
  for (const char* Radio : {"rbZeitSynchPC", "rbZeitSynchGeraet", "rbZeitSynchIP", "rbZeitSynchAnruf"})
    EXPECT_FALSE(Window->Control<QWidget>(Radio)->isEnabled()) << Radio;
  Click("BtnZeitsynch");
  // Only the three time parameters are written, and no result row is filled.
  EXPECT_EQ(Heads(), (std::vector<std::string>{"C072", "C062", "C024"}));
  EXPECT_TRUE(Monitor(" - Zeiteinstellung: Parametrierung"));
  for (const char* Panel : {"pZeitSynchPCResult", "pZeitSynchIPResult"})
    EXPECT_EQ(Window->GetControlText(Panel), "");
  // The unit is read again afterwards.
  EXPECT_GT(Commands().size(), 3u);

  // Switching back restores the caption; which radios are enabled then depends on the device type
  // read (type 6 allows IP but not the call).
  Click("chbZeitSync");
  EXPECT_EQ(Window->GetControlText("BtnZeitsynch"), "Zeit synchronisieren");
  EXPECT_TRUE(Window->Control<QWidget>("rbZeitSynchIP")->isEnabled()); // type 6 offers the IP way
  EXPECT_FALSE(Window->Control<QWidget>("rbZeitSynchAnruf")->isEnabled());
}

TEST_F(TimeTabTest, EtherLabelShowsForEthernetUnitsOnly)
{
  // The LBEther label is shown on the IP way for type 4 but not for type 8.
  ReadUnitOf(TSimGeneration::NG, "4");
  Select("rbZeitSynchIP");
  EXPECT_TRUE(Window->IsShown("pZeitSynchIP"));
  EXPECT_TRUE(Window->IsShown("LBEther"));
  ReadUnitOf(TSimGeneration::NG, "8");
  Select("rbZeitSynchIP");
  EXPECT_TRUE(Window->IsShown("pZeitSynchIP"));
  EXPECT_FALSE(Window->IsShown("LBEther"));
}

// ---- The time-server call over a modem: the unit calls once this connection has ended -------

// The box shows each CR of the text as a line break.
const char* const DeferredQuestion = "Der Zeitserver-Anruf wurde im Gerät aktiviert und erfolgt nach Beenden der "
                                     "momentan bestehenden Modem-Verbindung.\n\nModem-Verbindung jetzt beenden ?";

TEST_F(TimeTabTest, DeferredCallOverAModemIsStartedNotPolledAndEndsTheConnectionOnYes)
{
  // Over a modem, the call way sends its start but no polls, asks whether to end the connection,
  // and on "Ja" disconnects.
  ReadUnitOverModem(TSimGeneration::NG, "3");
  Select("rbZeitSynchAnruf");
  Dialogs.QueueAnswer(TMsgResult::Ja);
  Click("BtnZeitsynch");
  EXPECT_EQ(Heads(), (std::vector<std::string>{"C052", "1B36", "C072", "C062", "C024"}));
  EXPECT_EQ(Dialogs.Texts(), QStringList{QString::fromUtf8(DeferredQuestion)});
  EXPECT_EQ(Window->GetControlText("pZeitSynchAnrufResult"), ""); // no result for a deferred call
  EXPECT_FALSE(Window->GetControlChecked("cbAnruf"));
  EXPECT_FALSE(Window->DeviceRead()); // disconnected
  // Waits up to 3000 ms for the simulated modem's data state to become false.
  EXPECT_TRUE(Sim->WaitForModemData(false, 3000));
  ExpectWindowBack();
}

TEST_F(TimeTabTest, DeferredCallKeepsTheConnectionOnNo)
{
  // On "Nein" the older generation keeps the line: the window stays read and the modem stays in
  // data mode.
  ReadUnitOverModem(TSimGeneration::KVR, "1");
  Select("rbZeitSynchAnruf");
  Dialogs.QueueAnswer(TMsgResult::Nein);
  Click("BtnZeitsynch");
  EXPECT_EQ(Heads(), (std::vector<std::string>{"C052", "C001", "B058", "1B10", "C072", "C062", "C024"}));
  EXPECT_EQ(Dialogs.Texts(), QStringList{QString::fromUtf8(DeferredQuestion)});
  EXPECT_TRUE(Window->DeviceRead());
  EXPECT_TRUE(Sim->ModemInDataMode());
}

TEST_F(TimeTabTest, UnconfirmedDeferredCallShowsFehlerAndNoQuestion)
{
  // A refused start is no deferred call: no question is asked, the row shows "Fehler", and the
  // connection stays.
  ReadUnitOverModem(TSimGeneration::NG, "3", TSimTimeSyncKnobs::With(TSimTimeSyncKnobs::Refuse));
  Select("rbZeitSynchAnruf");
  Click("BtnZeitsynch");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  ExpectResult("cbAnruf", "pZeitSynchAnrufResult", false);
  EXPECT_TRUE(Window->DeviceRead());
}

// The older generation's deferred call: the answer to "1B10" decides nothing unless it is a
// refusal, which shows "Fehler" and is never announced as a call to come.
TEST_F(TimeTabTest, OlderDeferredCallIsAnnouncedUnlessRefused)
{
  ReadUnitOverModem(TSimGeneration::KVR, "1");
  Select("rbZeitSynchAnruf");
  // "1B10" goes unanswered once; that silence is no refusal, so the question still comes.
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.SilentFor = "1B10";
  Knobs.SilentCount = 1;
  Sim->SetKnobs(Knobs);
  Dialogs.QueueAnswer(TMsgResult::Nein);
  Click("BtnZeitsynch");
  EXPECT_EQ(Dialogs.Texts(), QStringList{QString::fromUtf8(DeferredQuestion)});
  EXPECT_EQ(Window->GetControlText("pZeitSynchAnrufResult"), "");

  // Clearing the dialogs makes the check below cover only the second click.
  Dialogs.Shown.clear();
  Refuse('?', "1B10");
  Click("BtnZeitsynch");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  ExpectResult("cbAnruf", "pZeitSynchAnrufResult", false);
  EXPECT_TRUE(Window->DeviceRead());
  ExpectWindowBack();
}

TEST_F(TimeTabTest, PcTimeOverAModemIsNoDeferredCall)
{
  // The PC way does not rely on the unit calling back, so over a modem it ends with "OK" and asks
  // no question.
  ReadUnitOverModem(TSimGeneration::NG, "3");
  Click("BtnZeitsynch");
  ExpectResult("cbpc", "pZeitSynchPCResult", true);
  EXPECT_TRUE(Dialogs.Shown.empty());
}
