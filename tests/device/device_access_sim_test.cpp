// The device-access component against the simulated unit over all three routes, with the
// recording fake window in place of the main window.

#include "device/device_access.h"
#include "device/latin1_text.h"
#include "foundation/control_chars.h"
#include "link/com_log_file.h"
#include "link/serial.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_chatter.h"
#include "tests/support/sim_commands.h"
#include "tests/support/test_port_dir.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

const std::string Password = "1234567890123456";

const std::string& PortDir() { return TestPortDir(); }

class DeviceAccessSimTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    PortDir();
    ASSERT_TRUE(Dir.isValid());
    ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    IniFile = Dir.path().toStdString() + "/pendrix.ini";
  }
  void TearDown() override
  {
    Dev.reset();
    if (Sim) Sim->Stop();
  }

  // Starts the simulated unit and the component. Com numbers differ per route.
  void Start(TSimGeneration AGen, bool ATcp, bool ASerial, bool AModem, const std::string& AIni = {})
  {
    if (!AIni.empty()) std::ofstream(IniFile, std::ios::binary) << AIni;
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(AGen);
    O.Password = Password;
    O.Tcp = ATcp;
    O.Serial = ASerial;
    O.SerialCom = ASerial ? SerialCom : 0;
    O.Modem = AModem;
    O.ModemCom = AModem ? ModemCom : 0;
    O.PortDir = PortDir();
    Sim = std::make_unique<TUnitSimulator>(O);
    Sim->FollowClock(&VClock);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Dev = std::make_unique<TDeviceAccess>(Win, &ComLog, ExeDir, IniFile);
    Dev->FParamNr.Load(IniFile);
  }
  void StartTcp(TSimGeneration AGen = TSimGeneration::NG, const std::string& AIni = {})
  {
    Start(AGen, true, false, false, AIni);
    Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
  }
  void StartSerial(TSimGeneration AGen)
  {
    Start(AGen, false, true, false);
    Win.SelectSerial("COM" + std::to_string(SerialCom));
  }
  void StartModem(const std::string& APhone = "0531600")
  {
    Start(TSimGeneration::NG, false, false, true,
          "[Modem]\r\nCOM=" + std::to_string(ModemCom) + "\r\nModel=(Allgemein)\r\nDialMode=t\r\n");
    Win.SelectModem(APhone, Password);
  }
  std::string Param(int Nr) const { return Sim->ParameterValue(Nr); }

  // The program clock's time of the first log entry at or after index AFrom whose text holds
  // AText (for a telegram: the time of its send or receive heading); -1 when there is none.
  int64_t LoggedAt(const std::string& AText, size_t AFrom = 0, size_t* AIndex = nullptr) const
  {
    for (size_t I = AFrom; I < Log.size(); ++I) {
      if (Log[I].second.find(AText) == std::string::npos) continue;
      if (AIndex) *AIndex = I;
      return Log[I].first;
    }
    return -1;
  }
  // Time of the send heading of the telegram whose text ends with AEnd ("\nK<ETX>").
  int64_t SentAt(const std::string& AEnd, size_t* AIndex) const
  {
    for (size_t I = 1; I < Log.size(); ++I)
      if (Log[I].second.find(AEnd) != std::string::npos &&
          Log[I - 1].second.find("*** Sendedaten") != std::string::npos) {
        *AIndex = I;
        return Log[I - 1].first;
      }
    return -1;
  }

  TVirtualClock VClock{10};
  TClockScope Scope{VClock};
  // Every text of the communication log with the program clock's time.
  std::vector<std::pair<int64_t, std::string>> Log;
  TComLogFile ComLog{[this](const std::string& T) { Log.emplace_back(VClock.MonotonicMs(), T); }};
  QTemporaryDir Dir;
  std::string ExeDir, IniFile;
  int SerialCom = 40 + static_cast<int>(getpid() % 50);
  int ModemCom = 100 + static_cast<int>(getpid() % 50);
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

// ---------------------------------------------------------------------------------------
// TCP/IP

TEST_F(DeviceAccessSimTest, TcpReadOfNewerUnitLogsInAndPlacesEveryValue)
{
  StartTcp();
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, true));

  const auto T = SimInners(*Sim);
  ASSERT_GE(T.size(), 6u);
  EXPECT_EQ(T[0], "K");
  EXPECT_EQ(T[1], "I" + Password);
  EXPECT_EQ(T[2], "YWB003");
  EXPECT_EQ(T[3], "YWB");
  EXPECT_EQ(T[4], "YW1B00");
  ASSERT_EQ(T[5].size(), 2u + 1 + 8 + 1);
  EXPECT_EQ(T[5].substr(0, 3), "YWs");
  EXPECT_EQ(T[5].back(), 'a');

  EXPECT_TRUE(Win.Boxes.empty()) << Win.Boxes.front().Text;
  EXPECT_TRUE(Dev->FDeviceRead);
  EXPECT_FALSE(Dev->FOldGeneration);
  EXPECT_FALSE(Dev->FAnswerSa.empty());
  EXPECT_EQ(Win.Lamp, 1);
  EXPECT_EQ(Win.StatusConnection, "127.0.0.1:" + std::to_string(Sim->TcpPort()));
  EXPECT_FALSE(Win.Hourglass);
  EXPECT_GE(Win.UpdateControlsCalls, 1);
  EXPECT_EQ(Win.ShowAllTabsCalls, 1);
  EXPECT_TRUE(Win.HasMonitorLine("Verbindung hergestellt"));
  EXPECT_TRUE(Win.HasMonitorLine(" - Lese Parametersatz"));

  // Each value in its control, by its parameter number.
  const std::pair<int, const char*> Placed[] = {
    {3, "EKennung"}, {4, "pSwVersion"}, {64, "EIPAdr"}, {63, "EDevPort"}, {65, "ESubNetMask"},
    {66, "EGateWay"}, {67, "EServerAdr"}, {10, "EBusAdr"}, {54, "EPw1"}, {55, "EPW2"}, {56, "EPW3"},
    {57, "EPW4"}, {71, "EIPTime"}, {92, "ePortTime"}, {71, "eIPTimeZeitSynch"}, {92, "ePortTimeZeitSynch"},
    {52, "eRufNrTimeZeitSynch"}, {72, "EGMTDiff"}, {62, "eZyklusTime"}, {24, "eRasterGP"}, {82, "eAPNGPRS"},
    {83, "ePasswortGPRS"}, {84, "eUserGPRS"}, {85, "eServerGPRS"}, {86, "ePortGPRS"}, {88, "eTCPListenGPRS"},
    {35, "ePIN"}, {93, "eAutoIP1GPRS"}, {94, "eAutoIP2GPRS"}, {71, "eIPTimeGPRS"}, {92, "ePortTimeGPRS"}};
  for (const auto& [Nr, Control] : Placed) {
    SCOPED_TRACE(Control);
    EXPECT_FALSE(Param(Nr).empty());
    EXPECT_EQ(Win.GetControlText(Control), Param(Nr));
  }
  EXPECT_TRUE(Win.GetControlVisible("lPortTime"));
  EXPECT_TRUE(Win.GetControlVisible("ePortTimeZeitSynch"));
  EXPECT_EQ(Win.ItemIndex["cbDSfGBaudRate"], 1); // value 8
  EXPECT_EQ(Win.ItemIndex["cbModusGPRS"], 0);
  EXPECT_FALSE(Win.GetControlText("EDevZeitInfo").empty());

  // Ethernet unit (type 4) on a TCP/IP link; newer generation with NAT parameters.
  EXPECT_EQ(Win.GetControlText("pGeraeteTyp"), "Ethernet");
  EXPECT_EQ(Win.GetControlText("tsNetzwerk_DSfG"), "Netzwerk - DSfG");
  EXPECT_TRUE(Win.GetControlVisible("gbNetzwerk"));
  EXPECT_FALSE(Win.GetControlVisible("gbGPRS"));
  EXPECT_EQ(Win.Tag["rbZeitSynchIP"], 1);
  EXPECT_TRUE(Win.Enabled["rbZeitSynchIP"]);
  EXPECT_EQ(Win.Tag["rbZeitSynchAnruf"], 0);
  EXPECT_EQ(Win.Tag["LBEther"], 1);
  EXPECT_TRUE(Win.GetControlVisible("tsEthernetTest"));
  EXPECT_TRUE(Win.GetControlVisible("tsNATRouting"));
  EXPECT_TRUE(Win.GetControlVisible("tsFwUpdate"));
  EXPECT_TRUE(Win.GetControlVisible("btnDPTeilnehmerstatistik"));
  EXPECT_FALSE(Win.GetControlVisible("btnDPGPRSVerbAufb"));
  EXPECT_FALSE(Win.GetControlVisible("btnDPModemreset"));
  EXPECT_EQ(Win.GetControlText("pBetriebsart"), "NG (Ethernet)");

  // The stored answers parse as the newer generation's list.
  TDTarnikDfueParaList List;
  ASSERT_TRUE(Dev->ParseParameterTelegram(List, "", false));
  EXPECT_EQ(Dev->FTelegramType, "a");
  ASSERT_NE(List.FindByParaNr(3), nullptr);
  EXPECT_EQ(List.FindByParaNr(3)->Wert, Param(3));
  EXPECT_EQ(List.FindByParaNr(61)->Bezeichnung, Latin1("Gerätetyp Kommunikation"));
}

TEST_F(DeviceAccessSimTest, TcpWrongPasswordRefusedOrDropped)
{
  for (TSimWrongPassword Mode : {TSimWrongPassword::Refuse, TSimWrongPassword::DropLine}) {
    SCOPED_TRACE(static_cast<int>(Mode));
    if (!Sim) StartTcp();
    Win.Boxes.clear();
    TSimKnobs K = Sim->Knobs();
    K.WrongPassword = Mode;
    Sim->SetKnobs(K);
    Win.Text["eStartPasswort"] = "12345";
    Sim->ClearRecords();
    EXPECT_FALSE(Dev->ReadDeviceData(false, true, true));
    const auto T = SimInners(*Sim);
    ASSERT_GE(T.size(), 2u);
    EXPECT_EQ(T[1], "I12345           "); // padded to 16
    EXPECT_EQ(T.size(), 2u);             // nothing after a failed login
    ASSERT_EQ(Win.Boxes.size(), 1u);
    EXPECT_EQ(Win.Boxes[0].Text, Latin1("Login nicht möglich: Passwort falsch !"));
    EXPECT_EQ(Win.Boxes[0].Buttons, TMsgButtons::Abbrechen);
    EXPECT_EQ(Win.Boxes[0].Type, TMsgType::Fehler);
    EXPECT_FALSE(Win.HourglassDuringBox);
    EXPECT_FALSE(Dev->FDeviceRead);
  }
}

TEST_F(DeviceAccessSimTest, TcpConnectFailureIsReportedWithHostAndPort)
{
  StartTcp();
  // A port nobody listens on: the simulator's port after it stopped.
  const int Port = Sim->TcpPort();
  Sim->Stop();
  EXPECT_FALSE(Dev->Connect());
  const std::string Text = "Es konnte keine Verbindung zu 127.0.0.1:" + std::to_string(Port) + " hergestellt werden !";
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Text, Text);
  EXPECT_EQ(Win.Boxes[0].Buttons, TMsgButtons::Abbrechen);
  EXPECT_TRUE(Win.HasMonitorLine("Starte Verbindung zu 127.0.0.1:" + std::to_string(Port)));
  EXPECT_TRUE(Win.HasMonitorLine(Text));
  // A failed Connect leaves no sender working on a dead link.
  Dev->Disconnect();
  std::string V;
  EXPECT_FALSE(Dev->ReadSingleParameter("003", V));
}

TEST_F(DeviceAccessSimTest, TcpLineLostBeforeTheIdentifierIsReported)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  K.DropAfterTelegrams = 2; // "K" and "I" answered, then the line goes
  Sim->SetKnobs(K);
  EXPECT_FALSE(Dev->ReadDeviceData(false, true, true));
  EXPECT_EQ(Win.ConnectionLostReports, 1);
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Verbindung wurde unterbrochen"});
  EXPECT_TRUE(Dev->FLineGone);
  EXPECT_FALSE(Dev->FDeviceRead);
  EXPECT_EQ(Win.Lamp, 0); // neither green nor red while the line is gone
  // The next sender sees the lost line again; Disconnect frees the link without hanging up.
  int Err = 0;
  std::string V = "x";
  EXPECT_FALSE(Dev->WriteParameter("003", V, Err));
  EXPECT_EQ(Win.ConnectionLostReports, 2);
  Dev->Disconnect();
  EXPECT_EQ(Dev->FCommObj, nullptr);
}

TEST_F(DeviceAccessSimTest, TcpLineLostDuringParameterSetIsReportedOnceAtTheEnd)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  K.DropAfterTelegrams = 3; // the line goes after the identifier
  Sim->SetKnobs(K);
  EXPECT_FALSE(Dev->ReadDeviceData(false, true, true));
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Verbindung wurde unterbrochen"});
  EXPECT_FALSE(Dev->FDeviceRead);
  EXPECT_TRUE(Dev->FLineGone);
  EXPECT_EQ(Win.GetControlText("EKennung"), Param(3));
  EXPECT_EQ(Win.GetControlText("EIPAdr"), ""); // the parameter set never came
}

TEST_F(DeviceAccessSimTest, TcpDropMidAnswerOfParameterSet)
{
  StartTcp();
  ASSERT_TRUE(Dev->Connect());
  std::string Answer;
  TSimKnobs K = Sim->Knobs();
  K.DropMidAnswer = true;
  Sim->SetKnobs(K);
  EXPECT_FALSE(Dev->SendCommand("B", Answer));
  EXPECT_EQ(Win.ConnectionLostReports, 1);
  EXPECT_TRUE(Answer.empty());
}

TEST_F(DeviceAccessSimTest, TcpSendersWriteReadAndRefusals)
{
  StartTcp();
  ASSERT_TRUE(Dev->Connect());
  Sim->ClearRecords();
  int Err = -1;
  std::string V = "NEUE-ID";
  EXPECT_TRUE(Dev->WriteParameter("003", V, Err));
  EXPECT_EQ(Err, 0);
  EXPECT_EQ(V, "NEUE-ID");
  EXPECT_EQ(Param(3), "NEUE-ID");
  std::string R = "old";
  EXPECT_TRUE(Dev->ReadSingleParameter("003", R));
  EXPECT_EQ(R, "NEUE-ID");

  // Refusals: '!' (write-protected 004), '=' (452), '?' (unknown number) -- never a success.
  V = "";
  EXPECT_FALSE(Dev->WriteParameter("004", V, Err));
  EXPECT_EQ(Err, 23);
  V = "5";
  EXPECT_FALSE(Dev->WriteParameter("452", V, Err));
  EXPECT_EQ(Err, 24);
  V = "";
  EXPECT_FALSE(Dev->WriteParameter("999", V, Err));
  EXPECT_EQ(Err, 21);
  TSimKnobs K = Sim->Knobs();
  K.RefuseWith = '#';
  K.RefuseFor = "C";
  K.RefuseCount = 1;
  Sim->SetKnobs(K);
  V = "";
  EXPECT_FALSE(Dev->WriteParameter("010", V, Err));
  EXPECT_EQ(Err, 22);

  // A refused single read is no success, even with an empty value.
  R = "";
  EXPECT_FALSE(Dev->ReadSingleParameter("999", R));
  EXPECT_EQ(R, "");
  R = "keep";
  EXPECT_FALSE(Dev->ReadSingleParameter("999", R));
  EXPECT_EQ(R, "keep");

  std::string T = "120000";
  EXPECT_TRUE(Dev->WriteTimeParameter("001", T));
  std::string Answer;
  EXPECT_TRUE(Dev->SendCommand("T", Answer));
  EXPECT_EQ(Answer, "TACFW");
  EXPECT_FALSE(Dev->SendCommand("X", Answer));
  EXPECT_EQ(Answer, "?");
  EXPECT_TRUE(Dev->SendCommandShortEcho("A1XYZ"));

  for (const auto& Inner : SimInners(*Sim)) EXPECT_EQ(Inner.substr(0, 2), "YW") << Inner;
  EXPECT_EQ(Win.ConnectionLostReports, 0);
}

TEST_F(DeviceAccessSimTest, SendersAfterDisconnectFailWithoutTransport)
{
  StartTcp();
  ASSERT_TRUE(Dev->Connect());
  Dev->Disconnect();
  EXPECT_TRUE(Dev->FLineGone);
  EXPECT_EQ(Dev->FCommObj, nullptr);
  Sim->ClearRecords();
  int Err = 0;
  std::string V = "", Answer;
  EXPECT_FALSE(Dev->WriteParameter("003", V, Err));
  EXPECT_FALSE(Dev->WriteTimeParameter("001", V));
  EXPECT_FALSE(Dev->ReadSingleParameter("003", V));
  EXPECT_FALSE(Dev->SendCommand("T", Answer));
  EXPECT_FALSE(Dev->SendCommandShortEcho("T"));
  EXPECT_FALSE(Dev->ReadNTYMasken());
  EXPECT_FALSE(Dev->ReadDeviceData(false, false, false));
  EXPECT_TRUE(Sim->Telegrams().empty());
}

TEST_F(DeviceAccessSimTest, RefusedSaKeepsOlderGeneration)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  K.RefuseWith = '?';
  K.RefuseFor = "s";
  Sim->SetKnobs(K);
  EXPECT_TRUE(Dev->ReadDeviceData(false, true, true));
  EXPECT_TRUE(Dev->FOldGeneration);
  EXPECT_TRUE(Dev->FAnswerSa.empty());
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Fehler beim Lesen der Parameter"});
  EXPECT_EQ(Win.GetControlText("pBetriebsart"), "KVR (Ethernet)");
  EXPECT_FALSE(Win.GetControlVisible("tsFwUpdate"));
  EXPECT_FALSE(Win.GetControlVisible("tsNATRouting"));
  EXPECT_EQ(Win.Lamp, 1);
}

TEST_F(DeviceAccessSimTest, NoSerialFallbackOverTcp)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  K.SilentFor = "B003";
  Sim->SetKnobs(K);
  EXPECT_FALSE(Dev->ReadDeviceData(false, true, true));
  EXPECT_EQ(SimInners(*Sim), (std::vector<std::string>{"K", "I" + Password, "YWB003"}));
  EXPECT_EQ(Dev->FBaudrate, 115200);
  EXPECT_EQ(Win.StatusPortSettings, "");
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Fehler beim Senden"});
  EXPECT_EQ(Win.Lamp, 2);
}

TEST_F(DeviceAccessSimTest, NatPageFollowsTheMappedPortNumber)
{
  // The unit has no parameter 999: the NAT page stays hidden although "sa" was answered.
  StartTcp(TSimGeneration::NG, "[Params]\r\nXP-Port=999\r\n");
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, true));
  EXPECT_FALSE(Dev->FOldGeneration);
  EXPECT_FALSE(Win.GetControlVisible("tsNATRouting"));
}

TEST_F(DeviceAccessSimTest, ConnectWithoutRouteMakesNoTransport)
{
  StartTcp();
  Win.Checked["rbStartOnlineNetzwerk"] = false;
  EXPECT_FALSE(Dev->Connect());
  EXPECT_EQ(Dev->FCommObj, nullptr);
  EXPECT_TRUE(Dev->FLineGone);
  std::string V;
  EXPECT_FALSE(Dev->ReadSingleParameter("003", V));
  EXPECT_EQ(Sim->TcpConnections(), 0);
}

TEST_F(DeviceAccessSimTest, TimeCodeRefusedOnceIsRepeatedAndAccepted)
{
  StartTcp();
  TSimKnobs K = Sim->Knobs();
  K.RefuseTimeCodeOnce = true;
  Sim->SetKnobs(K);
  EXPECT_TRUE(Dev->ReadDeviceData(false, true, true));
  EXPECT_FALSE(Dev->FOldGeneration);
  EXPECT_TRUE(Win.Boxes.empty());
}

TEST_F(DeviceAccessSimTest, UnreadableDateIsReplacedByPcDateAndTime)
{
  // "Datum" mapped to the bus address parameter, whose value "W" is no date.
  StartTcp(TSimGeneration::NG, "[Params]\r\nDatum=010\r\n");
  EXPECT_TRUE(Dev->ReadDeviceData(false, true, true));
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Type, TMsgType::Informationen);
  EXPECT_EQ(Win.Boxes[0].Text, Latin1(" Systemzeit der DFÜ-Einheit wird auf PC Zeit synchronisiert !"));
  EXPECT_FALSE(Win.HourglassDuringBox);
  const auto T = SimInners(*Sim);
  size_t I = 0;
  while (I < T.size() && T[I].rfind("YWC010", 0) != 0) ++I;
  ASSERT_LT(I + 1, T.size());
  EXPECT_EQ(T[I].size(), 6u + 6);
  EXPECT_EQ(T[I + 1].substr(0, 6), "YWC001");
  EXPECT_EQ(T[I + 1].size(), 6u + 6);
  EXPECT_EQ(Win.GetControlText("EDevZeitInfo"), ""); // no device date taken
}

TEST_F(DeviceAccessSimTest, DateBoxClosedWithoutOkWritesNothing)
{
  StartTcp(TSimGeneration::NG, "[Params]\r\nDatum=010\r\n");
  Win.BoxAnswers.push_back(TMsgResult::None);
  EXPECT_TRUE(Dev->ReadDeviceData(false, true, true));
  for (const auto& Inner : SimInners(*Sim)) EXPECT_NE(Inner.substr(0, 3), "YWC") << Inner;
}

TEST_F(DeviceAccessSimTest, ReadersOfParticipantsMasksAndRawTelegrams)
{
  StartTcp();
  ASSERT_TRUE(Dev->ReadDeviceData(true, true, true));
  EXPECT_EQ(Dev->FTeilnehmer, "ACFW");
  Win.Text["EBusAdrNr_NTY"] = "1";
  ASSERT_TRUE(Dev->ReadNTYMasken());
  EXPECT_EQ(Dev->FAnswerA.substr(0, 3), std::string(1, STX) + "A1");
  EXPECT_TRUE(Win.HasMonitorLine(" - Lese NTY-Masken zu Busadresse Nr. 1"));
  std::string B, SB;
  ASSERT_TRUE(Dev->ReadParameterTelegramB(B));
  EXPECT_EQ(B.substr(0, 2), std::string(1, STX) + "B");
  ASSERT_TRUE(Dev->ReadParameterTelegramSB(SB));
  EXPECT_EQ(SB.substr(0, 2), std::string(1, STX) + "b");
  TDTarnikDfueParaList List;
  ASSERT_TRUE(Dev->ParseParameterTelegram(List, SB, false));
  EXPECT_EQ(Dev->FTelegramType, "b");
  std::string V;
  ASSERT_TRUE(Dev->GetParameterFromAnswer(V, "003"));
  EXPECT_EQ(V, Param(3));
  EXPECT_FALSE(Dev->GetParameterFromAnswer(V, "998"));
  EXPECT_EQ(V, "");
}

// ---------------------------------------------------------------------------------------
// Direct serial line (pseudo-terminal)

TEST_F(DeviceAccessSimTest, SerialReadOfNewerUnitHasNoLoginAndNoPrefix)
{
  StartSerial(TSimGeneration::NG);
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, true));
  const auto T = SimInners(*Sim);
  ASSERT_GE(T.size(), 4u);
  EXPECT_EQ(T[0], "B003");
  EXPECT_EQ(T[1], "B");
  EXPECT_EQ(T[2], "1B00");
  EXPECT_EQ(T[3].substr(0, 1), "s");
  EXPECT_EQ(T[3].back(), 'a');
  EXPECT_TRUE(Dev->FPrefix.empty());
  EXPECT_EQ(Win.StatusConnection, "COM" + std::to_string(SerialCom));
  EXPECT_EQ(Win.StatusPortSettings, SerialParamsText(115200, 4, 0, 0));
  EXPECT_EQ(Win.GetControlText("pBetriebsart"), "NG (Seriell, 115200 Bd)");
  EXPECT_TRUE(Win.HasMonitorLine(Latin1("Starte Verbindung über COM") + std::to_string(SerialCom)));
  EXPECT_EQ(Win.Lamp, 1);
  EXPECT_TRUE(Win.Boxes.empty());
}

TEST_F(DeviceAccessSimTest, SerialFallbackTo9600ForOlderUnitAndKeptForNextConnection)
{
  StartSerial(TSimGeneration::KVR);
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, true));
  const auto Tel = Sim->Telegrams();
  ASSERT_GE(Tel.size(), 3u);
  // The first identifier request came at 115200 8N1 and was not understood.
  EXPECT_FALSE(Tel[0].LineMatched);
  EXPECT_TRUE(Tel[1].LineMatched);
  EXPECT_EQ(Tel[1].Inner, "B003");
  EXPECT_EQ(Dev->FBaudrate, 9600);
  EXPECT_EQ(Dev->FDataBits, 3);
  EXPECT_EQ(Dev->FParity, 2);
  EXPECT_EQ(Win.StatusPortSettings, SerialParamsText(9600, 3, 2, 0));
  // The older unit is silent to the clock read: no "sa", no message.
  EXPECT_EQ(Tel.back().Inner, "1B00");
  EXPECT_TRUE(Win.Boxes.empty());
  EXPECT_TRUE(Dev->FOldGeneration);
  EXPECT_EQ(Win.GetControlText("pBetriebsart"), "KVR (Seriell, 9600 Bd)");
  EXPECT_FALSE(Win.GetControlVisible("tsFwUpdate"));
  EXPECT_FALSE(Win.GetControlVisible("btnDPVerbStatus"));
  EXPECT_EQ(Win.GetControlText("pGeraeteTyp"), "Festnetz Modem"); // type 1
  EXPECT_EQ(Win.Tag["rbZeitSynchAnruf"], 1);
  EXPECT_TRUE(Win.GetControlVisible("btnDPModemreset"));
  EXPECT_EQ(Win.GetControlText("EKennung"), Param(3));

  // The next connection opens at 9600 7E1 at once.
  Sim->ClearRecords();
  ASSERT_TRUE(Dev->ReadDeviceData(false, false, true));
  ASSERT_FALSE(Sim->Telegrams().empty());
  EXPECT_TRUE(Sim->Telegrams()[0].LineMatched);

  // A re-read without connecting never switches the line.
  Sim->ClearRecords();
  EXPECT_TRUE(Dev->ReadDeviceData(false, false, false));
  EXPECT_EQ(Dev->FBaudrate, 9600);
}

TEST_F(DeviceAccessSimTest, SerialMissingPort)
{
  Start(TSimGeneration::NG, true, false, false);
  Win.SelectSerial("COM251");
  EXPECT_FALSE(Dev->Connect());
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Text, "Schnittstelle COM251 nicht vorhanden.");
  EXPECT_EQ(Win.Boxes[0].Buttons, TMsgButtons::Abbrechen);
  Win.Boxes.clear();
  Win.SelectSerial("COMx");
  EXPECT_FALSE(Dev->Connect());
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Schnittstelle COMx nicht vorhanden."});

  // A port that is there but is no serial line cannot be opened.
  const std::string NoLine = "/dev/null";
  const int Com = 200 + static_cast<int>(getpid() % 50);
  const std::string Link = PortDir() + "/com" + std::to_string(Com);
  ASSERT_EQ(symlink(NoLine.c_str(), Link.c_str()), 0);
  Win.Boxes.clear();
  Win.MonitorLines.clear();
  Win.SelectSerial("COM" + std::to_string(Com));
  EXPECT_FALSE(Dev->Connect());
  const std::string Text = "Schnittstelle COM" + std::to_string(Com) + Latin1(" kann nicht geöffnet werden.");
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{Text});
  EXPECT_TRUE(Win.HasMonitorLine(Text));
  unlink(Link.c_str());
}

// ---------------------------------------------------------------------------------------
// Modem (pseudo-terminal behind a simulated modem)

TEST_F(DeviceAccessSimTest, ModemReadDialsLogsInAndHangsUp)
{
  StartModem("0531600");
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, true)) << (Win.Boxes.empty() ? "" : Win.Boxes[0].Text);
  const auto T = SimInners(*Sim);
  ASSERT_GE(T.size(), 4u);
  EXPECT_EQ(T[0], "K");
  EXPECT_EQ(T[1], "I" + Password);
  EXPECT_EQ(T[2], "YWB003");
  bool Dialled = false;
  for (const auto& C : Sim->ModemCommands())
    if (C.find("atdt0531600") != std::string::npos) Dialled = true;
  EXPECT_TRUE(Dialled);
  EXPECT_EQ(Win.StatusConnection, "0531600");
  EXPECT_EQ(Win.GetControlText("pBetriebsart"), "NG (Modem)");
  // An Ethernet unit reached over a modem: no Ethernet test page.
  EXPECT_EQ(Win.GetControlText("pGeraeteTyp"), "Ethernet");
  EXPECT_FALSE(Win.GetControlVisible("tsEthernetTest"));
  EXPECT_TRUE(Win.HasMonitorLine(Latin1("Starte Verbindung zu 0531600 über Modem an COM") +
                                 std::to_string(ModemCom)));
  Dev->Disconnect();
  EXPECT_TRUE(Sim->WaitForModemData(false, 3000));
}

// The pauses of the connection, on the program clock: after the TCP/IP connection opened
// (200 ms) or the modem connected (1500 ms) before "K", after the answer to "K" and after
// the answer to "I" (500 ms each).
TEST_F(DeviceAccessSimTest, ConnectPausesBeforeAndAfterTheLogin)
{
  const std::string Received = "*** Empfangsdaten";
  for (const bool Modem : {false, true}) {
    SCOPED_TRACE(Modem ? "modem" : "TCP/IP");
    if (Modem)
      StartModem();
    else
      StartTcp();
    Log.clear();
    ASSERT_TRUE(Dev->Connect()) << (Win.Boxes.empty() ? "" : Win.Boxes[0].Text);
    size_t K = 0, I = 0, B = 0, AnswerK = 0, AnswerI = 0;
    const int64_t SentK = SentAt("\nK<ETX>", &K);
    ASSERT_GE(SentK, 0);
    // The link stood: the socket opened, or the modem's CONNECT came (the last answer before "K").
    int64_t LinkUp = -1;
    for (size_t J = 0; J < K; ++J)
      if (Log[J].second.find(Modem ? Received : std::string("TCP/IP-Verbindung ist ge\xF6" "ffnet")) !=
          std::string::npos)
        LinkUp = Log[J].first;
    ASSERT_GE(LinkUp, 0);
    // To the millisecond on the clock the unit follows: the pause, and on the modem's serial
    // line its 30 ms before every send and, before "K", the quiet gap that completes the
    // modem's CONNECT answer (500 ms, and the wait step of 50 ms that sees it over).
    const int64_t SendPause = Modem ? 30 : 0;
    EXPECT_EQ(SentK - LinkUp, Modem ? 500 + 50 + 1500 + SendPause : 200);
    const int64_t KAnswered = LoggedAt(Received, K, &AnswerK);
    const int64_t SentI = SentAt(Password + "<ETX>", &I);
    ASSERT_GE(KAnswered, 0);
    ASSERT_GT(I, AnswerK);
    EXPECT_EQ(SentI - KAnswered, 500 + SendPause);
    const int64_t IAnswered = LoggedAt(Received, I, &AnswerI);
    ASSERT_GE(IAnswered, 0);
    // The first telegram after the login waits for the second pause.
    std::string Answer;
    Dev->SendCommand("B003", Answer);
    const int64_t SentB = SentAt("YWB003<ETX>", &B);
    ASSERT_GT(B, AnswerI);
    EXPECT_EQ(SentB - IAnswered, 500 + SendPause);
    Dev->Disconnect();
    Dev.reset();
    Sim->Stop();
  }
}

// The read pressed again while the unit sends a byte every 200 ms and the modem passes the
// bytes on after its hang-up: the hang-up's listen ends at its 10 s plus the modem's gap, the
// port opened anew gets no "ATZ" into the bytes (each of the three rounds ends at the command's
// 3 s plus the gap, then the reset's 1 s), and the failure is shown. On the program's clock the
// read costs no more than those bounds and pauses.
TEST_F(DeviceAccessSimTest, ModemReadAgainstANeverQuietUnitEndsInItsBoundsWithAMessage)
{
  StartModem();
  ASSERT_TRUE(Dev->ReadDeviceData(false, true, true)) << (Win.Boxes.empty() ? "" : Win.Boxes[0].Text);
  SimArmChatter(*Sim, 200);
  TSimModemKnobs MK = Sim->ModemKnobs();
  MK.PassesOnAfterHangUp = true;
  Sim->SetModemKnobs(MK);
  std::string Answer;
  ASSERT_TRUE(Dev->SendCommand("B003", Answer));
  Sim->ClearRecords();
  Win.Boxes.clear();
  const int64_t Pressed = VClock.MonotonicMs();
  EXPECT_FALSE(Dev->ReadDeviceData(false, true, true));
  const int64_t Took = VClock.MonotonicMs() - Pressed;
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Modem kann nicht initialisiert werden."});
  EXPECT_TRUE(Sim->ModemCommands().empty()) << Sim->ModemCommands()[0];
  EXPECT_TRUE(Sim->Telegrams().empty());
  constexpr int64_t GapMs = 500, StepMs = 50;
  // Every wait ran to its own bound, and none past it.
  EXPECT_GE(Took, 10000 + GapMs + 3 * (3000 + GapMs + 1000));
  EXPECT_LE(Took, 10000 + GapMs + StepMs + 3 * (3000 + GapMs + StepMs + 1000));
}

TEST_F(DeviceAccessSimTest, ModemDialFailureShowsResultText)
{
  StartModem("0815");
  TSimModemKnobs K = Sim->ModemKnobs();
  K.DialResult = "NO CARRIER";
  Sim->SetModemKnobs(K);
  EXPECT_FALSE(Dev->Connect());
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Text,
            "Es konnte keine Verbindung zu 0815 hergestellt werden !\r\rVerbindung nicht zustandegekommen oder "
            "unterbrochen");
  EXPECT_EQ(Win.Boxes[0].Buttons, TMsgButtons::Abbrechen);
}

TEST_F(DeviceAccessSimTest, ModemPinFailuresHaveTheirTexts)
{
  struct TCase
  {
    const char* PinStatus;
    std::string Text;
  };
  const TCase Cases[] = {
    {"SIM PIN", "GSM-Modem: PIN ist falsch\r\rAchtung: Nach 3-maligem Verbindungsversuch mit falscher PIN wird die "
                "SIM-Karte gesperrt !"},
    {"SIM PUK", Latin1("GSM-Modem: Login ist über PIN nicht möglich (Entsperren mit PUK)")},
  };
  Start(TSimGeneration::NG, false, false, true,
        "[Modem]\r\nCOM=" + std::to_string(ModemCom) + "\r\nModel=GSM-Modem\r\nPIN=9999\r\n");
  Win.SelectModem("0531600", Password);
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.PinStatus);
    TSimModemKnobs K = Sim->ModemKnobs();
    K.PinStatus = C.PinStatus;
    Sim->SetModemKnobs(K);
    Win.Boxes.clear();
    EXPECT_FALSE(Dev->Connect());
    ASSERT_EQ(Win.Boxes.size(), 1u);
    EXPECT_EQ(Win.Boxes[0].Text, C.Text);
    EXPECT_EQ(Win.Boxes[0].Buttons, TMsgButtons::Abbrechen);
  }
  // A modem that answers nothing cannot be initialised.
  TSimModemKnobs K = Sim->ModemKnobs();
  K.Responsive = false;
  Sim->SetModemKnobs(K);
  Win.Boxes.clear();
  EXPECT_FALSE(Dev->Connect());
  EXPECT_EQ(Win.BoxTexts(), std::vector<std::string>{"Modem kann nicht initialisiert werden."});
}

} // namespace
