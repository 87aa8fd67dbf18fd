// The senders and the device read judged on exact answers, played by a scripted transport
// (answer forms the simulated unit never sends: short answers, missing US, odd echoes).

#include "device/device_access.h"
#include "device/time_sync.h"
#include "foundation/control_chars.h"
#include "tests/support/virtual_clock.h"
#include "link/modem_comm_obj.h"
#include "tests/support/fake_serial_line.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_transport.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

const std::string S1(1, STX), E1(1, ETX), U1(1, US);

std::string Framed(const std::string& AInner) { return S1 + AInner + E1; }

class DeviceAnswersTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    Dev.FPrefix = "YW";
    Plug(TDeviceAccess::TRoute::Tcp);
  }
  // Puts a scripted transport in place of a connected link.
  void Plug(TDeviceAccess::TRoute ARoute)
  {
    auto T = std::make_unique<TScriptedTransport>(std::string(), nullptr, "YW");
    Line = T.get();
    Dev.FCommObj = std::move(T);
    Dev.FRoute = ARoute;
    Dev.FLineGone = false;
  }
  void Answer(const std::string& ABytes) { Line->QueueAnswer({TScriptStep::Piece(5, ABytes)}); }
  void Silence() { Line->QueueAnswer({}); }

  TVirtualClock VClock{1000};
  TClockScope Scope{VClock};
  TRecordingWindow Win;
  TDeviceAccess Dev{Win, nullptr, "/nonexistent/", "/nonexistent/pendrix.ini"};
  TScriptedTransport* Line = nullptr;
};

TEST_F(DeviceAnswersTest, WriteParameterEchoes)
{
  struct TCase
  {
    const char* Name;
    std::string Value;
    std::string Reply; // empty: no answer at all
    bool Ok;
    int Err;
  };
  const std::vector<TCase> Cases = {
    {"echo equal", "ABC", Framed("C003" + U1 + "old" + U1 + "ABC"), true, 0},
    {"leading zeros", "15", Framed("C003" + U1 + "7" + U1 + "0015"), true, 0},
    {"numbers differ", "15", Framed("C003" + U1 + "7" + U1 + "0016"), false, 0},
    {"answer to another number", "15", Framed("C015" + U1 + "7" + U1 + "15"), false, 0},
    {"text differs", "ABC", Framed("C003" + U1 + "ABD"), false, 0},
    {"no US", "", Framed("C003"), false, 0},
    {"one character", "", S1, false, 0},
    {"US last", "", S1 + "C003" + U1, false, 0},
    {"refused ?", "", Framed("?"), false, 21},
    {"refused #", "", Framed("#"), false, 22},
    {"refused !", "", Framed("!"), false, 23},
    {"refused =", "", Framed("="), false, 24},
    {"no answer", "", "", false, 0},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    if (C.Reply.empty())
      Silence();
    else
      Answer(C.Reply);
    std::string V = C.Value;
    int Err = -1;
    EXPECT_EQ(Dev.WriteParameter("003", V, Err), C.Ok);
    EXPECT_EQ(Err, C.Err);
    EXPECT_EQ(V, C.Value);
    EXPECT_EQ(Line->Sent.back(), Framed("YWC003" + C.Value));
  }
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(DeviceAnswersTest, WriteTimeParameterNeedsSixCharacterEcho)
{
  struct TCase
  {
    const char* Name;
    std::string Reply;
    bool Ok;
  };
  // Only the length of the echo counts, not its value: exactly six characters.
  const std::vector<TCase> Cases = {
    {"six", Framed("C002" + U1 + "250101"), true},
    {"six of another value", Framed("C002" + U1 + "991231"), true},
    {"five", Framed("C002" + U1 + "25010"), false},
    {"seven", Framed("C002" + U1 + "2501011"), false},
    {"eight", Framed("C002" + U1 + "25010112"), false},
    {"refused", Framed("?"), false},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    Answer(C.Reply);
    std::string V = "250101";
    EXPECT_EQ(Dev.WriteTimeParameter("002", V), C.Ok);
    EXPECT_EQ(Line->Sent.back(), Framed("YWC002250101"));
  }
}

TEST_F(DeviceAnswersTest, ReadSingleParameterForms)
{
  std::string V;
  Answer(Framed("B039ab"));
  EXPECT_TRUE(Dev.ReadSingleParameter("039", V));
  EXPECT_EQ(V, "ab");
  EXPECT_EQ(Line->Sent.back(), Framed("YWB039"));
  V = "x";
  Answer(Framed("B039"));
  EXPECT_TRUE(Dev.ReadSingleParameter("039", V));
  EXPECT_EQ(V, "");
  // Refused: never a success, value kept.
  V = "";
  Answer(Framed("?"));
  EXPECT_FALSE(Dev.ReadSingleParameter("039", V));
  V = "kept";
  Answer(Framed("!"));
  EXPECT_FALSE(Dev.ReadSingleParameter("039", V));
  EXPECT_EQ(V, "kept");
  // The answer to another number (or command) is no value of this one.
  Answer(Framed("B040ab"));
  EXPECT_FALSE(Dev.ReadSingleParameter("039", V));
  Answer(Framed("C039ab"));
  EXPECT_FALSE(Dev.ReadSingleParameter("039", V));
  EXPECT_EQ(V, "kept");
  Silence();
  EXPECT_FALSE(Dev.ReadSingleParameter("039", V));
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(DeviceAnswersTest, SendCommandComparesOverCommandLength)
{
  std::string A;
  Answer(Framed("T12ABC"));
  EXPECT_TRUE(Dev.SendCommand("T12", A));
  EXPECT_EQ(A, "T12ABC");
  Answer(Framed("T1"));
  EXPECT_FALSE(Dev.SendCommand("T12", A));
  EXPECT_EQ(A, "T1");
  Silence();
  EXPECT_FALSE(Dev.SendCommand("T", A));
  EXPECT_EQ(A, "");
  Answer(Framed("A1"));
  EXPECT_TRUE(Dev.SendCommandShortEcho("A1BXYZ"));
  Answer(Framed("A"));
  EXPECT_FALSE(Dev.SendCommandShortEcho("A1BXYZ"));
  // The first two characters of each: a one-letter command needs a one-letter answer.
  Answer(Framed("AB"));
  EXPECT_FALSE(Dev.SendCommandShortEcho("A"));
  Answer(Framed("A"));
  EXPECT_TRUE(Dev.SendCommandShortEcho("A"));
}

// An exchange that ends without its whole answer hands nothing out, however well the part
// that came begins: cut by the size limit, cut by the idle time-out.
TEST_F(DeviceAnswersTest, CutAnswerIsNoAnswer)
{
  const std::string Half(TCommObj::MaxAnswerSize / 2 + 1, 'x');
  struct TCase
  {
    const char* Name;
    TScript Steps;
  };
  const std::vector<TCase> Cases = {
    {"past the size limit", {TScriptStep::Piece(5, S1 + "_T_1_" + Half), TScriptStep::Piece(5, Half + E1)}},
    {"idle time-out", {TScriptStep::Piece(5, S1 + "_T_1_01.11.2026")}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::string A = "stale";
    Line->QueueAnswer(C.Steps);
    EXPECT_FALSE(Dev.SendCommand("_T", A));
    EXPECT_EQ(A, "");
    Line->QueueAnswer(C.Steps);
    EXPECT_FALSE(Dev.SendCommandShortEcho("_T"));
  }
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

// The older generation's time synchronisation polls `NrZeitsynch` in a loop: a unit that
// answers the start in full and then sends a byte every 200 ms, never a whole second of quiet,
// gets no poll and shows no more messages than a unit that leaves the polls unanswered (no box
// per poll). The time write, the read before the start and the start are answered.
TEST_F(DeviceAnswersTest, OldGenerationPollsShowNoMoreMessagesForAUnitThatNeverFallsQuiet)
{
  const auto StartAnswered = [this](TScript AStartAnswer) {
    Line->Sent.clear();
    Win.Boxes.clear();
    Answer(Framed("C001" + U1 + "120000" + U1 + "120000"));
    Answer(Framed("B0580"));
    Line->QueueAnswer(std::move(AStartAnswer));
    const TTimeSyncOutcome Out = StartTimeSyncOldGeneration(Dev, Win, false);
    EXPECT_FALSE(Out.Ok);
    EXPECT_FALSE(Out.LineLost);
  };
  StartAnswered({TScriptStep::Piece(5, Framed("1B10"))});
  EXPECT_EQ(Line->Sent.size(), 3u + TimeSyncPolls) << "every poll went out, none answered";
  const size_t SilentBoxes = Win.Boxes.size();

  // Longer than 31 polls with their pauses and time-outs.
  TScript Chatter{TScriptStep::Piece(5, Framed("1B10"))};
  Chatter.insert(Chatter.end(), 1200, TScriptStep::Piece(200, "x"));
  StartAnswered(Chatter);
  EXPECT_EQ(Line->Sent.size(), 3u) << "no poll went out";
  EXPECT_EQ(Win.Boxes.size(), SilentBoxes) << (Win.Boxes.empty() ? "" : Win.Boxes.front().Text);
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(DeviceAnswersTest, LineLossDuringSendersIsReportedOnce)
{
  Win.Hourglass = true;
  Line->QueueAnswer({TScriptStep::Drop(5)});
  std::string V = "1";
  int Err = 0;
  EXPECT_FALSE(Dev.WriteParameter("003", V, Err));
  EXPECT_EQ(Win.ConnectionLostReports, 1);
  EXPECT_FALSE(Win.Hourglass);
  // WriteTimeParameter never reports.
  EXPECT_FALSE(Dev.WriteTimeParameter("001", V));
  EXPECT_EQ(Win.ConnectionLostReports, 1);
  EXPECT_FALSE(Dev.ReadSingleParameter("003", V));
  EXPECT_EQ(Win.ConnectionLostReports, 2);
  EXPECT_EQ(Win.Boxes.size(), 2u);
}

TEST_F(DeviceAnswersTest, DisconnectAfterALossFreesTheLinkWithoutAHangUpAttempt)
{
  // A modem link on a scripted line: its hang-up would drop DTR.
  TFakeLineScope Fake;
  ASSERT_TRUE(Fake.AddPort(9));
  auto PlugModem = [&] {
    auto Modem = std::make_unique<TDSfGModemCommObj>(std::string(), nullptr);
    ASSERT_EQ(Modem->OpenPort(9, 9600, db_8, none, sb_1), 0);
    Dev.FCommObj = std::move(Modem);
    Dev.FRoute = TDeviceAccess::TRoute::Modem;
  };
  PlugModem();
  Dev.FLineGone = true; // as a transport leaves it when it finds the line gone
  Dev.Disconnect();
  EXPECT_EQ(Dev.FCommObj, nullptr);
  EXPECT_EQ(Fake.State->DtrDrops, 0);
  EXPECT_TRUE(Fake.State->Written.empty());
  // The same link while it stands is hung up.
  PlugModem();
  Dev.FLineGone = false;
  Dev.Disconnect();
  EXPECT_EQ(Dev.FCommObj, nullptr);
  EXPECT_EQ(Fake.State->DtrDrops, 1);
}

// The device read on a "B" answer made for the case; "1B00" stays unanswered.
class DeviceReadAnswersTest : public DeviceAnswersTest
{
protected:
  void Read(const std::map<std::string, std::string>& AValues, bool AInitTabs = true)
  {
    std::string B = "B";
    bool First = true;
    for (const auto& [Nr, V] : AValues) {
      if (!First) B += U1;
      First = false;
      B += Nr + V;
    }
    Line->Responder = [B](const std::string& T) -> TScript {
      if (T == Framed("YWB003")) return {TScriptStep::Piece(1, Framed("B003ID"))};
      if (T == Framed("YWB")) return {TScriptStep::Piece(1, Framed(B))};
      return {};
    };
    Win = TRecordingWindow{};
    Result = Dev.ReadDeviceData(false, AInitTabs, false);
  }
  bool Result = false;
};

TEST_F(DeviceReadAnswersTest, DeviceTypeTable)
{
  struct TCase
  {
    std::string Value;
    TDeviceAccess::TRoute Route;
    const char* Text; // nullptr: unchanged
    const char* Visible;
    const char* Hidden;
  };
  const std::vector<TCase> Cases = {
    {"-1", TDeviceAccess::TRoute::Tcp, "undef. Kommunikationsschnittstelle", nullptr, "btnDPModemreset"},
    {"x", TDeviceAccess::TRoute::Tcp, "undef. Kommunikationsschnittstelle", nullptr, "gbNetzwerk"},
    {"0", TDeviceAccess::TRoute::Tcp, "ohne Kommunikationsschnittstelle", nullptr, "btnDPModemreset"},
    {"2", TDeviceAccess::TRoute::Tcp, "Festnetz Modem", "btnDPModemreset", "btnDPPIN_FehlerzaehlerLesen"},
    {"5", TDeviceAccess::TRoute::Tcp, "GSM Modem", "btnDPPIN_FehlerzaehlerLoeschen", "gbGPRS"},
    {"6", TDeviceAccess::TRoute::Modem, "Ethernet", "gbNetzwerk", "tsEthernetTest"},
    {"6", TDeviceAccess::TRoute::Serial, "Ethernet", "tsEthernetTest", "gbGPRS"},
    {"8", TDeviceAccess::TRoute::Tcp, "GPRS Modem", "gbGPRS", "gbNetzwerk"},
    {"9", TDeviceAccess::TRoute::Tcp, nullptr, nullptr, "btnDPModemreset"},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Value + " route " + std::to_string(static_cast<int>(C.Route)));
    Plug(C.Route);
    Read({{"061", C.Value}});
    EXPECT_TRUE(Result);
    // "1B00" unanswered: the older generation; the serial text follows it, not the line's rate.
    const std::map<TDeviceAccess::TRoute, std::string> Mode = {{TDeviceAccess::TRoute::Tcp, "KVR (Ethernet)"},
                                                               {TDeviceAccess::TRoute::Modem, "KVR (Modem)"},
                                                               {TDeviceAccess::TRoute::Serial,
                                                                "KVR (Seriell, 9600 Bd)"}};
    EXPECT_EQ(Win.GetControlText("pBetriebsart"), Mode.at(C.Route));
    if (C.Text) {
      EXPECT_EQ(Win.GetControlText("pGeraeteTyp"), C.Text);
    } else {
      EXPECT_EQ(Win.Text.count("pGeraeteTyp"), 0u);
    }
    if (C.Visible) {
      EXPECT_TRUE(Win.GetControlVisible(C.Visible));
    }
    EXPECT_FALSE(Win.GetControlVisible(C.Hidden));
  }
  // GPRS unit: both time-sync ways offered, GPRS buttons tagged (shown only for the newer units).
  EXPECT_EQ(Win.Tag["rbZeitSynchAnruf"], 0);
  Plug(TDeviceAccess::TRoute::Tcp);
  Read({{"061", "8"}});
  EXPECT_EQ(Win.Tag["rbZeitSynchIP"], 1);
  EXPECT_EQ(Win.Tag["rbZeitSynchAnruf"], 1);
  EXPECT_EQ(Win.Tag["btnDPGPRSVerbAufb"], 1);
  EXPECT_FALSE(Win.GetControlVisible("btnDPGPRSVerbAufb")); // older generation here
  EXPECT_EQ(Win.GetControlText("tsNetzwerk_DSfG"), "GSM/GPRS - DSfG");
  // Without tab initialisation only the text changes.
  Read({{"061", "8"}}, false);
  EXPECT_EQ(Win.GetControlText("pGeraeteTyp"), "GPRS Modem");
  EXPECT_EQ(Win.Tag.count("btnDPGPRSVerbAufb"), 0u);
}

TEST_F(DeviceReadAnswersTest, DeviceTypeIsAppliedInItsRowsPosition)
{
  Read({{"067", "10.0.0.9"}, {"061", "6"}, {"010", "7"}});
  auto At = [&](const std::string& ACall) {
    return std::find(Win.Calls.begin(), Win.Calls.end(), ACall) - Win.Calls.begin();
  };
  const auto Server = At("SetText EServerAdr=10.0.0.9");
  const auto Type = At("SetText pGeraeteTyp=Ethernet");
  const auto Bus = At("SetText EBusAdr=7");
  ASSERT_LT(Bus, static_cast<long>(Win.Calls.size()));
  EXPECT_LT(Server, Type);
  EXPECT_LT(Type, Bus);
}

TEST_F(DeviceReadAnswersTest, ListSelectionsAndOptionalPort)
{
  const std::pair<std::string, int> Rates[] = {{"7", 0}, {"8", 1}, {"0", 2}, {"1", 3}, {"2", 4}, {"5", -1}};
  for (const auto& [V, Index] : Rates) {
    SCOPED_TRACE(V);
    Read({{"015", V}, {"080", "1"}, {"092", "123"}});
    EXPECT_EQ(Win.ItemIndex["cbDSfGBaudRate"], Index);
    EXPECT_EQ(Win.ItemIndex["cbModusGPRS"], 1);
    EXPECT_TRUE(Win.GetControlVisible("ePortTime"));
    EXPECT_EQ(Win.GetControlText("ePortTimeGPRS"), "123");
  }
  // Not a number: no selection, as for an unknown number; absent NTP port: its fields hidden.
  Read({{"015", "x"}, {"080", "7"}});
  ASSERT_EQ(Win.ItemIndex.count("cbDSfGBaudRate"), 1u) << "the selection of the unit read before stays";
  EXPECT_EQ(Win.ItemIndex["cbDSfGBaudRate"], -1);
  EXPECT_EQ(Win.ItemIndex["cbModusGPRS"], -1);
  Read({{"015", "8"}, {"080", "-"}});
  ASSERT_EQ(Win.ItemIndex.count("cbModusGPRS"), 1u) << "the selection of the unit read before stays";
  EXPECT_EQ(Win.ItemIndex["cbModusGPRS"], -1);
  EXPECT_FALSE(Win.GetControlVisible("ePortTime"));
  EXPECT_FALSE(Win.GetControlVisible("lPortTimeZeitSynch"));
}

TEST_F(DeviceReadAnswersTest, DeviceDateAndTime)
{
  Read({{"001", "134501"}, {"002", "250228"}});
  EXPECT_EQ(Win.GetControlText("EDevZeitInfo"), "28.02.2025 13:45:01");
  EXPECT_TRUE(Win.Boxes.empty());
  for (const char* Bad : {"000000", "251301", "2502", "25A228"}) {
    SCOPED_TRACE(Bad);
    Read({{"001", "134501"}, {"002", Bad}});
    ASSERT_EQ(Win.Boxes.size(), 1u);
    EXPECT_EQ(Win.Boxes[0].Type, TMsgType::Informationen);
    EXPECT_EQ(Win.Text.count("EDevZeitInfo"), 0u);
  }
  // A bad time beside a good date leaves the field alone.
  Read({{"001", "256101"}, {"002", "250228"}});
  EXPECT_EQ(Win.Text.count("EDevZeitInfo"), 0u);
}

TEST_F(DeviceReadAnswersTest, IdentifierFailureAndParameterFailure)
{
  Line->Responder = [](const std::string&) -> TScript { return {}; };
  EXPECT_FALSE(Dev.ReadDeviceData(false, true, false));
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Fehler beim Senden"});
  EXPECT_EQ(Win.Lamp, 2);
  EXPECT_FALSE(Win.Hourglass);
  EXPECT_FALSE(Win.HourglassDuringBox);

  Win = TRecordingWindow{};
  Line->Responder = [](const std::string& T) -> TScript {
    if (T == Framed("YWB003")) return {TScriptStep::Piece(1, Framed("B003ID-1"))};
    return {};
  };
  EXPECT_FALSE(Dev.ReadDeviceData(false, true, false));
  EXPECT_TRUE(Win.Boxes.empty()); // "B" unanswered: no message
  EXPECT_EQ(Win.GetControlText("EKennung"), "ID-1");
  EXPECT_EQ(Win.Lamp, 2);
  EXPECT_FALSE(Dev.FDeviceRead);
}

TEST_F(DeviceReadAnswersTest, RefusedIdentifierOrParameterSetIsAFailedRead)
{
  // A unit that refuses both: the identifier request takes the failure path with its box.
  Line->Responder = [](const std::string&) -> TScript { return {TScriptStep::Piece(1, Framed("?"))}; };
  EXPECT_FALSE(Dev.ReadDeviceData(false, true, false));
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Fehler beim Senden"});
  EXPECT_EQ(Win.Lamp, 2);
  EXPECT_FALSE(Dev.FDeviceRead);
  EXPECT_EQ(Win.Text.count("EKennung"), 0u);
  EXPECT_TRUE(Dev.FAnswerB.empty());

  // The identifier is given, the parameter set refused: no message, nothing placed.
  Win = TRecordingWindow{};
  Line->Responder = [](const std::string& T) -> TScript {
    if (T == Framed("YWB003")) return {TScriptStep::Piece(1, Framed("B003ID-1"))};
    return {TScriptStep::Piece(1, Framed("!"))};
  };
  EXPECT_FALSE(Dev.ReadDeviceData(false, true, false));
  EXPECT_TRUE(Win.Boxes.empty());
  EXPECT_EQ(Win.Lamp, 2);
  EXPECT_FALSE(Dev.FDeviceRead);
  EXPECT_EQ(Win.Text.count("pBetriebsart"), 0u);
}

TEST_F(DeviceReadAnswersTest, LineLostLateInTheReadIsReportedOnceAndFailsTheRead)
{
  // The line goes while "1B00" and then while "sa" waits for its answer.
  for (const char* LostAt : {"1B00", "sa"}) {
    SCOPED_TRACE(LostAt);
    Plug(TDeviceAccess::TRoute::Tcp);
    const std::string Where = LostAt;
    Line->Responder = [Where](const std::string& T) -> TScript {
      if (T == Framed("YWB003")) return {TScriptStep::Piece(1, Framed("B003ID"))};
      if (T == Framed("YWB")) return {TScriptStep::Piece(1, Framed("B0610"))};
      if (T == Framed("YW1B00"))
        return Where == "1B00" ? TScript{TScriptStep::Drop(5)}
                               : TScript{TScriptStep::Piece(1, Framed("1B00" + std::string("5F5E1000")))};
      return {TScriptStep::Drop(5)};
    };
    Win = TRecordingWindow{};
    Win.Hourglass = true;
    EXPECT_FALSE(Dev.ReadDeviceData(false, true, false)) << "no next page over a dead line";
    EXPECT_EQ(Win.ConnectionLostReports, 1);
    EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Verbindung wurde unterbrochen"});
    EXPECT_NE(Win.Lamp, 1);
    EXPECT_FALSE(Win.Hourglass);
  }
}

TEST_F(DeviceReadAnswersTest, UnreadableDateWritesPcDateThenPcTime)
{
  for (const char* Bad : {"000000", "251301"}) {
    SCOPED_TRACE(Bad);
    Plug(TDeviceAccess::TRoute::Tcp);
    const std::string B = "B001134501" + U1 + "002" + Bad;
    Line->Responder = [this, B](const std::string& T) -> TScript {
      if (T == Framed("YWB003")) return {TScriptStep::Piece(1, Framed("B003ID"))};
      // The PC clock stands at 2025-12-09 12:00 when the parameter set arrives.
      if (T == Framed("YWB")) return {TScriptStep::Piece(1, Framed(B), [this] { VClock.SetDate(46000.5); })};
      if (T.size() > 6 && T.compare(0, 4, S1 + "YWC") == 0)
        return {TScriptStep::Piece(1, Framed(T.substr(3, 4) + U1 + T.substr(7, T.size() - 8)))};
      return {};
    };
    Win = TRecordingWindow{};
    Win.Hourglass = true;
    EXPECT_TRUE(Dev.ReadDeviceData(false, false, false));
    ASSERT_EQ(Win.Boxes.size(), 1u);
    EXPECT_EQ(Win.Boxes[0].Type, TMsgType::Informationen);
    EXPECT_EQ(Win.Boxes[0].Buttons, TMsgButtons::Ok);
    EXPECT_FALSE(Win.HourglassDuringBox);
    // Date, then time, directly one after the other.
    size_t I = 0;
    while (I < Line->Sent.size() && Line->Sent[I] != Framed("YWC002251209")) ++I;
    ASSERT_LT(I + 1, Line->Sent.size());
    EXPECT_EQ(Line->Sent[I + 1].substr(0, 9), S1 + "YWC00112");
    EXPECT_EQ(Line->Sent[I + 1].size(), 1u + 6 + 6 + 1);
    EXPECT_EQ(Win.Text.count("EDevZeitInfo"), 0u);
  }
}

TEST_F(DeviceReadAnswersTest, NoSerialFallbackOnReRead)
{
  // A re-read over the direct line whose identifier request goes unanswered keeps the line.
  Plug(TDeviceAccess::TRoute::Serial);
  Line->Responder = [](const std::string&) -> TScript { return {}; };
  EXPECT_FALSE(Dev.ReadDeviceData(false, false, false));
  EXPECT_EQ(Line->Sent, std::vector<std::string>{Framed("YWB003")});
  EXPECT_EQ(Dev.FBaudrate, 115200);
  EXPECT_EQ(Dev.FDataBits, 4);
  EXPECT_EQ(Dev.FParity, 0);
  for (const auto& Call : Win.Calls) EXPECT_NE(Call.rfind("SetStatusPortSettings", 0), 0u) << Call;
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Fehler beim Senden"});
}

TEST_F(DeviceReadAnswersTest, GetParameterFromAnswerSearch)
{
  Dev.FAnswerB = Framed("B003ID" + U1 + "0610" + U1 + "0612" + U1 + "010W");
  std::string V;
  EXPECT_TRUE(Dev.GetParameterFromAnswer(V, "003"));
  EXPECT_EQ(V, "ID");
  EXPECT_TRUE(Dev.GetParameterFromAnswer(V, "061"));
  EXPECT_EQ(V, "0"); // first match
  EXPECT_TRUE(Dev.GetParameterFromAnswer(V, "01"));
  EXPECT_EQ(V, "0W"); // a shorter number matches the start of a longer one
  EXPECT_FALSE(Dev.GetParameterFromAnswer(V, ""));
  Dev.FAnswerB = S1 + "B003open-ended";
  EXPECT_TRUE(Dev.GetParameterFromAnswer(V, "003"));
  EXPECT_EQ(V, "open-ended");
  Dev.FAnswerB = S1;
  EXPECT_FALSE(Dev.GetParameterFromAnswer(V, "003"));
  EXPECT_EQ(V, "");
}

} // namespace
