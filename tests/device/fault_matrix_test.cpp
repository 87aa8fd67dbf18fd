// The fault matrix: an operation against the simulated unit over each route while the unit
// drops the line, falls silent or refuses at each of the operation's telegrams in turn. Every
// case must end with the message the technician is owed, inside its time-outs (on the virtual
// clock), with no second loss report, no hourglass left running and the program's files as
// they were.

#include "device/device_access.h"
#include "device/latin1_text.h"
#include "device/time_sync.h"
#include "platform/clock.h"
#include "tests/support/recording_window.h"
#include "tests/support/test_port_dir.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"
#include "ui/field_formats.h"
#include "ui/field_writer.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <unistd.h>

namespace {

const std::string Password = "1234567890123456";

enum class TRouteKind { Tcp, Serial, Modem };
const TRouteKind Routes[] = {TRouteKind::Tcp, TRouteKind::Serial, TRouteKind::Modem};
const TSimFault Faults[] = {TSimFault::Drop, TSimFault::Silent, TSimFault::Refuse};

const char* RouteName(TRouteKind R)
{
  switch (R) {
    case TRouteKind::Tcp: return "Tcp";
    case TRouteKind::Serial: return "Serial";
    case TRouteKind::Modem: return "Modem";
  }
  return "?";
}

const char* FaultName(TSimFault F)
{
  switch (F) {
    case TSimFault::Drop: return "Drop";
    case TSimFault::Silent: return "Silent";
    case TSimFault::Refuse: return "Refuse";
    case TSimFault::None: break;
  }
  return "None";
}

// How a case must end.
struct TOutcome
{
  bool Result = false;
  std::vector<std::string> Boxes; // texts as in the source (UTF-8), in order
  int LostReports = 0;
  // The time-outs the case waits out before it ends, virtual milliseconds.
  int64_t WaitMs = 0;
  // The pauses the operation keeps whatever the unit answers (polls), virtual milliseconds.
  int64_t PauseMs = 0;
};

// One telegram of an operation and how each fault there must end.
struct TFaultRow
{
  const char* Telegram; // the command, for the case's name
  bool LoginOnly;       // sent only where the route logs in (modem, TCP/IP)
  TOutcome Drop, Silent, Refuse;

  TOutcome For(TSimFault F, TRouteKind R) const
  {
    if (F == TSimFault::Drop && R == TRouteKind::Serial) {
      // The direct line has no carrier: a dead line cannot be told from a silent unit and
      // gets the same messages, only sooner (the port reports a line error at once).
      TOutcome O = Silent;
      O.WaitMs = 0;
      return O;
    }
    return F == TSimFault::Drop ? Drop : F == TSimFault::Silent ? Silent : Refuse;
  }
};

// An operation of the program and its telegrams, in the order it sends them. The write
// buttons of the tabs join as operations of their own: Prepare connects and reads the unit
// (before the fault is armed), Run presses the button.
struct TOperation
{
  const char* Name;
  std::function<void(TDeviceAccess&)> Prepare;
  std::function<bool(TDeviceAccess&, IWindowOps&)> Run;
  std::vector<TFaultRow> Rows;
  // A write button's fields, one per row: each is coloured by how its write went.
  std::vector<TFieldWrite> (*Fields)(const TParamNrMap&) = nullptr;
};

const char* const KennungFailed = "Fehler beim Lesen der Kennung";
const char* const PasswordWrong = "Login nicht möglich: Passwort falsch !";
const char* const LoginFailed = "Fehler beim Login";
const char* const SendFailed = "Fehler beim Senden";
const char* const LineLost = "Verbindung wurde unterbrochen";
const char* const ReadParametersFailed = "Fehler beim Lesen der Parameter";

// The write buttons start from a unit that has been read, its values in the fields.
void ReadUnit(TDeviceAccess& D)
{
  ASSERT_TRUE(D.ReadDeviceData(false, true, true));
}

// The general tab's button: the identification alone, without a pause.
std::vector<TFieldWrite> GeneralFields(const TParamNrMap& Nr)
{
  return {{"EKennung", Nr.Kennung, IdentValue}};
}

TFieldWrite::TFormat PortOf(int AWidth)
{
  return [AWidth](const std::string& AText) { return PortValue(AText, AWidth); };
}

// The network tab's button for a unit with a network interface, in the tab's order (the
// baud-rate list, a window control only, is left out).
std::vector<TFieldWrite> NetworkFields(const TParamNrMap& Nr)
{
  return {{"EIPAdr", Nr.IPAdr, MaskedIPValue},     {"ESubNetMask", Nr.Subnet, MaskedIPValue},
          {"EGateWay", Nr.Gateway, MaskedIPValue}, {"EServerAdr", Nr.ServerAdr, MaskedIPValue},
          {"EDevPort", Nr.DevPort, PortOf(4)},     {"EIPTime", Nr.IPTim, MaskedIPValue},
          {"EBusAdr", Nr.DSfGBusAdr},              {"EPw1", Nr.Pw1, PasswordValue},
          {"EPW2", Nr.Pw2, PasswordValue},         {"EPW3", Nr.Pw3, PasswordValue},
          {"EPW4", Nr.Pw4, PasswordValue}};
}

// The NAT tab's button with no cell of the forwarding table changed: the port-forwarding
// fields alone.
std::vector<TFieldWrite> NatFields(const TParamNrMap& Nr)
{
  return {{"eNATXP_IPAdr", Nr.XPIPAdr}, {"eNATXP_NWMaske", Nr.XPNWMaske}, {"eNATXP_Gateway", Nr.XPGateway},
          {"eNATXP_Port", Nr.XPPort, PortOf(5)}, {"eNATXP_Rings", Nr.XPRings}};
}

using TFieldList = std::vector<TFieldWrite> (*)(const TParamNrMap&);

std::function<bool(TDeviceAccess&, IWindowOps&)> PressWriteButton(TFieldList AFields, uint32_t APauseMs)
{
  return [AFields, APauseMs](TDeviceAccess& D, IWindowOps& W) { return WriteFields(D, W, AFields(D.FParamNr), APauseMs); };
}

// The time tab: the PC's date and time written, then the unit's own synchronisation.
bool WriteTime(TDeviceAccess& D, IWindowOps& W)
{
  return WriteDeviceDateTime(D, W, EncodeDateTime(2024, 5, 17, 10, 20, 30, 0)).Ok;
}

// The service tab's modem reset: one command through the generic sender.
bool ResetModem(TDeviceAccess& D, IWindowOps&)
{
  std::string Answer;
  return D.SendCommand("1B211", Answer);
}

bool StartTimeSync(TDeviceAccess& D, IWindowOps&)
{
  return StartTimeSyncNewGeneration(D, false).Ok;
}

// One row per field of a write button. A unit that falls silent stays silent, so every field
// from there on waits out the sender's time-out; the write still ends without a word.
std::vector<TFaultRow> FieldRows(TFieldList AFields)
{
  static std::vector<std::string> Names; // the rows keep pointers to their telegrams' names
  std::vector<TFaultRow> Rows;
  const std::vector<TFieldWrite> Fields = AFields(TParamNrMap());
  const auto Count = static_cast<int64_t>(Fields.size());
  Names.reserve(64);
  for (int64_t I = 0; I < Count; ++I)
  {
    Names.push_back("C" + Fields[size_t(I)].Nr);
    Rows.push_back({Names.back().c_str(), false, {false, {LineLost}, 1}, {true, {}, 0, (Count - I) * 5000}, {true, {}}});
  }
  return Rows;
}

const std::vector<TOperation>& Operations()
{
  static const std::vector<TOperation> Ops = {
    {"DeviceRead",
     {},
     [](TDeviceAccess& D, IWindowOps&) { return D.ReadDeviceData(false, true, true); },
     {
       // The identifier request's answer is not examined: a refusal there changes nothing.
       {"K", true, {false, {KennungFailed}}, {false, {KennungFailed}, 0, 10000}, {true, {}}},
       {"I", true, {false, {PasswordWrong}}, {false, {LoginFailed}, 0, 10000}, {false, {PasswordWrong}}},
       // A refused identifier or parameter set is a failed read.
       {"B003", false, {false, {LineLost}, 1}, {false, {SendFailed}, 0, 5000}, {false, {SendFailed}}},
       {"B", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}},
       // Without the unit's clock the generation stays the older one, silently; a line lost
       // there or at "sa" is reported once, at the end, and the read leads nowhere.
       {"1B00", false, {false, {LineLost}, 1}, {true, {}, 0, 5000}, {true, {}}},
       {"sa", false, {false, {LineLost}, 1}, {true, {ReadParametersFailed}, 0, 5000},
        {true, {ReadParametersFailed}}},
     }},
    // A refused value leaves its field red without a message; a silent unit costs the
    // sender's time-out and its message, and the write goes on with the next field; a lost
    // line is reported once and nothing more is sent.
    {"General", ReadUnit, PressWriteButton(GeneralFields, 0), FieldRows(GeneralFields), GeneralFields},
    {"Network", ReadUnit, PressWriteButton(NetworkFields, FieldPauseMs), FieldRows(NetworkFields), NetworkFields},
    // The simulated unit's profile refuses the ring count ("="), so its field is red whatever
    // the fault: the colours of this button are not compared.
    {"NAT", ReadUnit, PressWriteButton(NatFields, FieldPauseMs), FieldRows(NatFields)},
    {"Time", ReadUnit, WriteTime,
     {{"C002", false, {false, {LineLost}, 1}, {false, {}, 0, 10000}, {false, {}}},
      {"C001", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}}}},
    {"ServiceModemReset", ReadUnit, ResetModem,
     {{"1B211", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}}}},
    {"TimeSync", ReadUnit, StartTimeSync,
     {{"1B36T", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}},
      // A unit silent from the first poll on is asked 31 times, a second apart, and the
      // synchronisation ends unconfirmed without a word.
      {"1B39", false, {false, {LineLost}, 1}, {false, {}, 0, TimeSyncPolls * 5000, TimeSyncPolls * 1000}, {true, {}}}}},
  };
  return Ops;
}

struct TMatrixCase
{
  const TOperation* Op;
  TRouteKind Route;
  int Telegram; // index of the row, which is the (Telegram+1)-th telegram only with login
  TSimFault Fault;
};

std::string CaseText(const TMatrixCase& C)
{
  return std::string(C.Op->Name) + "_" + RouteName(C.Route) + "_" + C.Op->Rows[size_t(C.Telegram)].Telegram + "_" +
         FaultName(C.Fault);
}

// The case as gtest shows it in failures and in the test list.
[[maybe_unused]] void PrintTo(const TMatrixCase& C, std::ostream* Os)
{
  *Os << CaseText(C);
}

std::vector<TMatrixCase> AllCases()
{
  std::vector<TMatrixCase> Cases;
  for (const TOperation& Op : Operations())
    for (TRouteKind R : Routes)
      for (size_t T = 0; T < Op.Rows.size(); ++T)
        if (R != TRouteKind::Serial || !Op.Rows[T].LoginOnly)
          for (TSimFault F : Faults) Cases.push_back({&Op, R, static_cast<int>(T), F});
  return Cases;
}

std::string CaseName(const ::testing::TestParamInfo<TMatrixCase>& Info)
{
  return CaseText(Info.param);
}

// Every file of a folder with its content.
std::map<std::string, std::string> Snapshot(const std::string& ADir)
{
  std::map<std::string, std::string> Files;
  for (const auto& E : std::filesystem::directory_iterator(ADir)) {
    std::ifstream In(E.path(), std::ios::binary);
    Files[E.path().filename().string()] =
      std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }
  return Files;
}

class FaultMatrixTest : public ::testing::TestWithParam<TMatrixCase>
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(ExeDir.isValid() && WorkDir.isValid());
    // The program folder holds what the read may consult; nothing may be left there after.
    const std::string Bin = QCoreApplication::applicationDirPath().toStdString() + "/";
    for (const char* F : {"MODEM.INI", "DDfuPara.dat"})
      std::filesystem::copy_file(Bin + F, Path(ExeDir) + F);
    IniFile = Path(WorkDir) + "pendrix.ini";

    const TRouteKind Route = GetParam().Route;
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
    O.Password = Password;
    O.Tcp = Route == TRouteKind::Tcp;
    O.Serial = Route == TRouteKind::Serial;
    O.SerialCom = O.Serial ? 40 + static_cast<int>(getpid() % 50) : 0;
    O.Modem = Route == TRouteKind::Modem;
    O.ModemCom = O.Modem ? 100 + static_cast<int>(getpid() % 50) : 0;
    O.PortDir = TestPortDir();
    if (O.Modem)
      std::ofstream(IniFile, std::ios::binary)
        << "[Modem]\r\nCOM=" << O.ModemCom << "\r\nModel=(Allgemein)\r\nDialMode=t\r\n";
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    switch (Route) {
      case TRouteKind::Tcp: Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password); break;
      case TRouteKind::Serial: Win.SelectSerial("COM" + std::to_string(O.SerialCom)); break;
      case TRouteKind::Modem: Win.SelectModem("0531600", Password); break;
    }
    Dev = std::make_unique<TDeviceAccess>(Win, nullptr, Path(ExeDir), IniFile);
    Dev->FParamNr.Load(IniFile);
  }
  void TearDown() override
  {
    Dev.reset();
    if (Sim) Sim->Stop();
  }
  static std::string Path(const QTemporaryDir& D) { return D.path().toStdString() + "/"; }

  // The fault for the operation's telegram of this case, counted from now on; returns the
  // telegram's number.
  int ArmFault()
  {
    const TMatrixCase& C = GetParam();
    int Number = 0;
    for (int T = 0; T <= C.Telegram; ++T)
      if (C.Route != TRouteKind::Serial || !C.Op->Rows[size_t(T)].LoginOnly) ++Number;
    TSimKnobs K = Sim->Knobs();
    K.Fault = C.Fault;
    K.FaultAt = Number;
    Sim->SetKnobs(K);
    return Number;
  }

  TVirtualClock VClock{20};
  TClockScope Scope{VClock};
  QTemporaryDir ExeDir, WorkDir;
  std::string IniFile;
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};

TEST_P(FaultMatrixTest, EndsWithItsMessageInTime)
{
  const TMatrixCase& C = GetParam();
  const TOutcome Want = C.Op->Rows[size_t(C.Telegram)].For(C.Fault, C.Route);
  if (C.Op->Prepare) C.Op->Prepare(*Dev);
  const auto ExeFiles = Snapshot(Path(ExeDir));
  const auto WorkFiles = Snapshot(Path(WorkDir));
  const size_t BoxesBefore = Win.Boxes.size();
  const int LostBefore = Win.ConnectionLostReports;
  const size_t TelegramsBefore = Sim->Telegrams().size();
  const int FaultAt = ArmFault();

  const int64_t Start = VClock.MonotonicMs();
  const bool Result = C.Op->Run(*Dev, Win);
  const int64_t Elapsed = VClock.MonotonicMs() - Start;

  EXPECT_EQ(Result, Want.Result);
  const std::vector<std::string> All = Win.BoxTexts();
  const std::vector<std::string> Texts(All.begin() + static_cast<long>(BoxesBefore), All.end());
  std::vector<std::string> WantTexts;
  for (const std::string& T : Want.Boxes) WantTexts.push_back(Latin1(T));
  EXPECT_EQ(Texts, WantTexts);
  EXPECT_EQ(Win.ConnectionLostReports - LostBefore, Want.LostReports);
  EXPECT_FALSE(Win.Hourglass);
  EXPECT_FALSE(Win.HourglassDuringBox);
  // It waited out the time-out it had to, and little more: logging in, pauses and the other
  // telegrams' answers take a few virtual seconds.
  EXPECT_GE(Elapsed, Want.WaitMs);
  EXPECT_LE(Elapsed, Want.WaitMs * 2 + Want.PauseMs + 8000);
  // The fault was met: a silent unit was asked and stayed silent, a refusal was sent.
  EXPECT_EQ(Sim->Knobs().Fault, TSimFault::None);

  // A write button's fields: green before the fault, red at it, and after it green when the
  // unit refused only that one, red when it stays silent, untouched when the line was lost.
  if (C.Op->Fields)
  {
    const std::vector<TFieldWrite> Fields = C.Op->Fields(Dev->FParamNr);
    const bool Lost = Want.LostReports > 0;
    for (size_t I = 0; I < Fields.size(); ++I)
    {
      const TControlColor Color = int(I) < C.Telegram    ? TControlColor::clLime
                                  : int(I) == C.Telegram ? TControlColor::clRed
                                  : Lost                 ? TControlColor::clDefault
                                  : C.Fault == TSimFault::Refuse ? TControlColor::clLime
                                                                 : TControlColor::clRed;
      EXPECT_EQ(Win.Color[Fields[I].Control], Color) << Fields[I].Control;
    }
  }

  // Leaving the line reports no loss a second time, and no file was touched.
  Dev->Disconnect();
  EXPECT_EQ(Win.ConnectionLostReports - LostBefore, Want.LostReports);
  // Nothing is sent after the line was lost.
  if (Want.LostReports > 0) EXPECT_LE(Sim->Telegrams().size() - TelegramsBefore, size_t(FaultAt));
  EXPECT_EQ(Snapshot(Path(ExeDir)), ExeFiles);
  EXPECT_EQ(Snapshot(Path(WorkDir)), WorkFiles);
}

INSTANTIATE_TEST_SUITE_P(Matrix, FaultMatrixTest, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace
