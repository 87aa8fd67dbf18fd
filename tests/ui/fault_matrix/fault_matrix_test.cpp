// The fault matrix: an operation against the simulated unit over each route while the unit
// drops the line, falls silent or refuses at each of the operation's telegrams in turn. Every
// case must end with the message the technician is owed, inside its time-outs (on the virtual
// clock), with no second loss report, no hourglass left running, the page control enabled
// again and the program's files as they were.
//
// The device read and the write buttons whose fields are named controls run below the
// window, through the same calls and field lists the window's handlers use; the buttons
// that live in the window's own code (the forwarding table's cells, the parameter list's
// change, the NTY mask, the firmware update) are clicked in the real window.

#include "device/latin1_text.h"
#include "device/time_sync.h"
#include "foundation/control_chars.h"
#include "link/answer_checks.h"
#include "tests/support/fw_test_image.h"
#include "tests/ui/fault_matrix/fault_matrix_bench.h"
#include "tests/ui/support/grid_edit.h"
#include "tests/ui/support/modal_dialog.h"
#include "tests/ui/support/modal_helper.h"
#include "ui/shared/field_formats.h"
#include "ui/shared/field_writer.h"
#include "ui/shared/my_edit.h"
#include "ui/pages/nat/nat_grid.h"
#include "ui/dialogs/nty_dialog.h"
#include "ui/dialogs/para_eingabe_dlg.h"
#include "ui/shared/write_field_lists.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace
{

const TRouteKind Routes[] = {TRouteKind::Tcp, TRouteKind::Serial, TRouteKind::Modem};
const TSimFault Faults[] = {TSimFault::Drop, TSimFault::Silent, TSimFault::Refuse};

const char* FaultName(TSimFault F)
{
  switch (F)
  {
  case TSimFault::Drop: return "Drop";
  case TSimFault::Silent: return "Silent";
  case TSimFault::Refuse: return "Refuse";
  case TSimFault::Endless: return "Endless";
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
  // The firmware update's result panel (UTF-8); "%Loss%" stands for the route's text of a
  // lost line.
  std::string Panel = {};
};

// One telegram of an operation and how each fault there must end.
struct TFaultRow
{
  std::string Telegram; // the command, for the case's name
  bool LoginOnly;       // sent only where the route logs in (modem, TCP/IP)
  TOutcome Drop, Silent, Refuse;

  // On every route alike: the direct line has no carrier, but a device that is gone is
  // reported by the system (a hang-up), and that is a lost line as on the other routes.
  TOutcome For(TSimFault F) const { return F == TSimFault::Drop ? Drop : F == TSimFault::Silent ? Silent : Refuse; }
};

// A field a write button colours, and the colour it has before its write.
struct TColouredField
{
  std::string Name; // a named control, or "sgNATPara:<row>:<column>" for a forwarding cell
  TControlColor Before = TControlColor::clDefault;
};

// An operation of the program and its telegrams, in the order it sends them. Prepare reads
// the unit and sets up what the technician did before (before the fault is armed), Run
// presses the button.
struct TOperation
{
  const char* Name;
  bool ThroughWindow;
  std::function<void(TFaultMatrixBench&)> Prepare;
  std::function<bool(TFaultMatrixBench&)> Run;
  std::vector<TFaultRow> Rows;
  // A write button's fields, one per row: each is coloured by how its write went.
  std::vector<TColouredField> Coloured = {};
  // A file the operation may leave in the program folder, by name and content (none: the
  // folders must be as they were).
  bool (*MayLeave)(const std::string& AName, const std::string& AContent) = nullptr;
};

const char* const KennungFailed = "Fehler beim Lesen der Kennung";
const char* const PasswordWrong = "Login nicht möglich: Passwort falsch !";
const char* const LoginFailed = "Fehler beim Login";
const char* const SendFailed = "Fehler beim Senden";
const char* const LineLost = "Verbindung wurde unterbrochen";
const char* const ReadParametersFailed = "Fehler beim Lesen der Parameter";
const char* const TeilnehmerFailed = "Fehler beim Lesen der DSfG-Teilnehmerliste";
const char* const ChangeDone = "Parametrierung erfolgreich";
const char* const ChangeFailed = "Parametrierung fehlgeschlagen";
const char* const NTYDone = "NTY-Parametrierung erfolgreich";
const char* const NTYFailed = "NTY-Parametrierung fehlgeschlagen";
const char* const NTYReadFailed = "Fehler beim Lesen der NTY-Masken";
const char* const NotSupported = "Funktion wird vom Gerät nicht unterstützt !";

void ReadUnit(TFaultMatrixBench& B)
{
  B.ReadUnit();
}

// The general tab's button: the identification alone, without a pause.
std::vector<TFieldWrite> GeneralFields(const TParamNrMap& Nr, const TRecordingWindow*)
{
  return {{"EKennung", Nr.Kennung, IdentValue}};
}

// The network tab's button as the window builds it for the simulated newer unit: a network
// interface with its NTP port, no GPRS. The baud-rate list is a window control; below the
// window it holds the index the read selected.
const TNetworkWriteGroups SimNetworkGroups{true, true, false};

std::vector<TFieldWrite> NetworkFields(const TParamNrMap& Nr, const TRecordingWindow* AWin)
{
  // The groups assumed are the ones the read showed.
  if (AWin != nullptr)
  {
    EXPECT_TRUE(AWin->Visible.count("ePortTime") != 0 && AWin->Visible.at("ePortTime"));
  }
  return NetworkWriteFields(Nr, SimNetworkGroups, {},
                            [AWin](const std::string&)
                            {
                              int Index = -1;
                              if (AWin != nullptr && AWin->ItemIndex.count("cbDSfGBaudRate") != 0)
                                Index = AWin->ItemIndex.at("cbDSfGBaudRate");
                              return DSfGBaudRateCode(Index);
                            });
}

// The NAT tab's button with no cell of the forwarding table changed: the interface fields
// alone.
std::vector<TFieldWrite> NatFields(const TParamNrMap& Nr, const TRecordingWindow*)
{
  return NATInterfaceWriteFields(Nr);
}

// A write button's fields; the window below which they are written, or none when only their
// names and numbers are asked for.
using TFieldList = std::vector<TFieldWrite> (*)(const TParamNrMap&, const TRecordingWindow*);

std::function<bool(TFaultMatrixBench&)> PressWriteButton(TFieldList AFields, uint32_t APauseMs)
{
  return [AFields, APauseMs](TFaultMatrixBench& B)
  {
    const auto* Win = dynamic_cast<const TRecordingWindow*>(&B.WindowOps());
    return WriteFields(B.Device(), B.WindowOps(), AFields(B.Device().FParamNr, Win), APauseMs);
  };
}

std::vector<TColouredField> ColouredFields(TFieldList AFields)
{
  std::vector<TColouredField> Coloured;
  for (const TFieldWrite& Field : AFields(TParamNrMap(), nullptr))
    Coloured.push_back({Field.Control});
  return Coloured;
}

// The time tab: the PC's date and time written, then the unit's own synchronisation.
bool WriteTime(TFaultMatrixBench& B)
{
  return WriteDeviceDateTime(B.Device(), B.WindowOps(), EncodeDateTime(2024, 5, 17, 10, 20, 30, 0)).Ok;
}

// The service tab's modem reset: one command through the generic sender.
bool ResetModem(TFaultMatrixBench& B)
{
  std::string Answer;
  return B.Device().SendCommand("1B211", Answer);
}

bool StartTimeSync(TFaultMatrixBench& B)
{
  return StartTimeSyncNewGeneration(B.Device(), false).Ok;
}

// The rows of a write whose telegrams are ACommands, one field each. A refused value leaves
// its field red without a message; a unit that falls silent stays silent, so every field from
// there on waits out the sender's time-out, and the write still ends without a word; a lost
// line is reported once and nothing more is sent.
std::vector<TFaultRow> FieldRows(const std::vector<std::string>& ACommands)
{
  std::vector<TFaultRow> Rows;
  const auto Count = static_cast<int64_t>(ACommands.size());
  for (int64_t I = 0; I < Count; ++I)
    Rows.push_back({ACommands[size_t(I)], false, {false, {LineLost}, 1}, {true, {}, 0, (Count - I) * 5000}, {true, {}}});
  return Rows;
}

// The "C" commands of a write button's fields, in order.
std::vector<std::string> FieldCommands(TFieldList AFields)
{
  std::vector<std::string> Commands;
  for (const TFieldWrite& Field : AFields(TParamNrMap(), nullptr))
    Commands.push_back("C" + Field.Nr);
  return Commands;
}

std::vector<TFaultRow> FieldRows(TFieldList AFields)
{
  return FieldRows(FieldCommands(AFields));
}

// ---- Through the window ---------------------------------------------------------------------

void EnterPage(TFaultMatrixBench& B, const char* ASheet)
{
  B.Window().show();
  B.Window().PC()->setCurrentWidget(B.Window().Control<QWidget>(ASheet));
}

void Click(TFaultMatrixBench& B, const char* AButton)
{
  auto* Button = B.Window().Control<QAbstractButton>(AButton);
  ASSERT_NE(Button, nullptr) << AButton;
  Button->click();
}

bool LineStands(TFaultMatrixBench& B)
{
  return !B.Device().FLineGone;
}

// A write button of the window; the result is whether the line still stands.
std::function<bool(TFaultMatrixBench&)> ClickButton(const char* AButton)
{
  return [AButton](TFaultMatrixBench& B)
  {
    Click(B, AButton);
    return LineStands(B);
  };
}

// The forwarding table: two cells edited by the technician, written after the interface's
// fields in the grid's order.
const int CellRowA = 1, CellColA = 4, CellRowB = 3, CellColB = 2;

std::string CellNumber(int ARow, int ACol)
{
  return std::to_string(NATFirstNr + (ARow - 1) * 4 + (ACol - 1));
}

std::string CellName(int ARow, int ACol)
{
  return "sgNATPara:" + std::to_string(ARow) + ":" + std::to_string(ACol);
}

void EditNATCells(TFaultMatrixBench& B)
{
  B.ReadUnit();
  EnterPage(B, "tsNATRouting");
  auto* Grid = B.Window().Control<QTableWidget>("sgNATPara");
  ASSERT_NE(Grid, nullptr);
  EditCell(Grid, CellRowA, CellColA, QStringLiteral("8080"));
  EditCell(Grid, CellRowB, CellColB, QStringLiteral("Neu"));
}

std::vector<TFaultRow> NATTableRows()
{
  std::vector<std::string> Commands = FieldCommands(NatFields);
  Commands.push_back("C" + CellNumber(CellRowA, CellColA));
  Commands.push_back("C" + CellNumber(CellRowB, CellColB));
  return FieldRows(Commands);
}

std::vector<TColouredField> NATTableColoured()
{
  std::vector<TColouredField> Coloured = ColouredFields(NatFields);
  Coloured.push_back({CellName(CellRowA, CellColA), TControlColor::clWindow});
  Coloured.push_back({CellName(CellRowB, CellColB), TControlColor::clWindow});
  return Coloured;
}

// Reads the unit, enters the page and selects the list's row whose first column reads AKey.
void SelectRow(TFaultMatrixBench& B, const char* ASheet, const char* AList, const char* AKey)
{
  B.ReadUnit();
  EnterPage(B, ASheet);
  auto* List = B.Window().Control<QTreeWidget>(AList);
  ASSERT_NE(List, nullptr);
  for (int I = 0; I < List->topLevelItemCount(); ++I)
    if (List->topLevelItem(I)->text(0) == QLatin1String(AKey))
      List->setCurrentItem(List->topLevelItem(I));
  ASSERT_NE(List->currentItem(), nullptr) << AKey;
}

// The parameter list: the identification (parameter 3) changed through its dialog.
void SelectIdentification(TFaultMatrixBench& B)
{
  SelectRow(B, "tsParameterliste", "lvParameter", "3");
}

bool ChangeIdentification(TFaultMatrixBench& B)
{
  OnNextModal<TParaEingabeDlg>(
      [](TParaEingabeDlg& ADialog)
      {
        ADialog.eWert->setText(QStringLiteral("NEU"));
        ADialog.bbtnUebertragen->click();
      });
  Click(B, "btnParaAendern");
  return LineStands(B);
}

// The NTY page: alarms (the first type) added to the mask of bus address C.
void SelectNTYAddress(TFaultMatrixBench& B)
{
  SelectRow(B, "tsNTYMasken", "lvNTY", "C");
}

bool SendNTYMask(TFaultMatrixBench& B)
{
  bool Seen = false;
  OnNextDialog<TFormDlgNTY>(
      [](TFormDlgNTY& ADialog)
      {
        ADialog.Control<QListWidget>("clbNTY")->item(0)->setCheckState(Qt::Checked);
        ADialog.Control<QPushButton>("bbtnUebertragen")->click();
      },
      Seen);
  Click(B, "btnNTYAendern");
  EXPECT_TRUE(Seen);
  return LineStands(B);
}

// The firmware update tab: a newer image of the unit's type in the chosen folder, the
// question answered with yes.
void ChooseFirmware(TFaultMatrixBench& B)
{
  B.ReadUnit();
  EnterPage(B, "tsFwUpdate");
  const std::string Folder = B.ScratchDir() + "fw/";
  ASSERT_TRUE(std::filesystem::create_directory(Folder));
  WriteFwTestImage(Folder, MakeFwTestImage());
  B.Window().SetControlText("eFwUpdBinVerz", Folder);
}

bool UpdateFirmware(TFaultMatrixBench& B)
{
  Click(B, "btnFwUpdate");
  return B.Window().GetControlText("pFwUpdErgebnis") == "Firmware-Update erfolgreich";
}

// The update keeps, beside the program, its action log, and the parameter backup once the
// unit's parameters were read whole: a complete parameter file, never a piece of one.
bool FirmwareFileMayStay(const std::string& AName, const std::string& AContent)
{
  const std::string Log = "_FwUpdate.log";
  if (AName.rfind("program/", 0) == 0 && AName.size() > Log.size() &&
      AName.compare(AName.size() - Log.size(), Log.size(), Log) == 0)
    return true;
  if (AName.rfind("program/ParaSave_FwUpd_", 0) != 0)
    return false;
  return !AContent.empty() && AContent.back() == ETX && AnswerBodyBeginsWith(AContent, 'b');
}

// The firmware update's telegrams before the transfer: identification, fabrication data,
// clock, parameter backup and the start command. Every fault ends the update with its
// error in the result panel, the unit never started.
std::vector<TFaultRow> FirmwareRows()
{
  const char* const Question = "Firmwareupdate wirklich durchführen ?";
  const char* const Timeout = "Kommunikationsfehler: Timeout beim Warten auf Daten";
  const char* const NotSupportedByUnit =
      "DSfG-DFÜ-Fehlermeldung: Befehl wird vom Gerät nicht unterstützt (evtl. Format inkompatibel)";
  auto Row = [&](const char* ATelegram, const char* ARefused)
  {
    TFaultRow R{ATelegram, false, {false, {Question}}, {false, {Question}, 0, 10000}, {false, {Question}}};
    R.Drop.Panel = "%Loss%";
    R.Silent.Panel = Timeout;
    R.Refuse.Panel = ARefused;
    return R;
  };
  // A refused identification reads on and misses the serial number.
  return {Row("B322", "Firmware-Update: Fabriknummer fehlt in der Geräte-Antwort"), Row("B320", NotSupportedByUnit),
          Row("1B59", NotSupportedByUnit),  Row("1B41", NotSupportedByUnit),
          Row("1B00", NotSupportedByUnit),  Row("s", NotSupportedByUnit),
          Row("1", NotSupportedByUnit)};
}

// What the result panel shows for a line lost on the route.
std::string LossPanel(TRouteKind ARoute)
{
  switch (ARoute)
  {
  case TRouteKind::Tcp: return "TCP/IP-Fehler: Verbindung wurde unterbrochen";
  case TRouteKind::Modem: return "Modemfehler: Verbindung wurde unterbrochen";
  case TRouteKind::Serial: break;
  }
  return "Allgemeiner Schnittstellenfehler: Input/output error";
}

const std::vector<TOperation>& Operations()
{
  static const std::vector<TOperation> Ops = {
      {"DeviceRead",
       false,
       {},
       [](TFaultMatrixBench& B) { return B.Device().ReadDeviceData(false, true, true); },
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
           {"sa", false, {false, {LineLost}, 1}, {true, {ReadParametersFailed}, 0, 5000}, {true, {ReadParametersFailed}}},
       }},
      // The general tab's button in the window: its write scope is the one every write button
      // keeps, so the page control is seen enabled again here as well.
      {"General", true, ReadUnit, ClickButton("BtnParaAllg"), FieldRows(GeneralFields), ColouredFields(GeneralFields)},
      {"Network", false, ReadUnit, PressWriteButton(NetworkFields, FieldPauseMs), FieldRows(NetworkFields),
       ColouredFields(NetworkFields)},
      {"NAT", false, ReadUnit, PressWriteButton(NatFields, FieldPauseMs), FieldRows(NatFields), ColouredFields(NatFields)},
      {"Time",
       false,
       ReadUnit,
       WriteTime,
       {{"C002", false, {false, {LineLost}, 1}, {false, {}, 0, 10000}, {false, {}}},
        {"C001", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}}}},
      {"ServiceModemReset",
       false,
       ReadUnit,
       ResetModem,
       {{"1B211", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}}}},
      {"TimeSync",
       false,
       ReadUnit,
       StartTimeSync,
       {{"1B36T", false, {false, {LineLost}, 1}, {false, {}, 0, 5000}, {false, {}}},
        // A unit silent from the first poll on is asked 31 times, a second apart, and the
        // synchronisation ends unconfirmed without a word.
        {"1B39", false, {false, {LineLost}, 1}, {false, {}, 0, TimeSyncPolls * 5000, TimeSyncPolls * 1000}, {true, {}}}}},
      // The NAT button with two edited cells of the forwarding table.
      {"NATTable", true, EditNATCells, ClickButton("BtnParaNAT"), NATTableRows(), NATTableColoured()},
      // The parameter list's change: the value, then the unit read again. A refused value is
      // tried once more as it stands, and that second attempt finds the unit willing again.
      {"ParameterChange",
       true,
       SelectIdentification,
       ChangeIdentification,
       {{"C003", false, {false, {LineLost, ChangeFailed}, 1}, {true, {ChangeFailed, SendFailed}, 0, 15000}, {true, {ChangeDone}}},
        // From here on the change was confirmed; the read after it fails as the device read
        // does at the same telegram (a refused participant list counts as an empty one).
        {"B003", false, {false, {ChangeDone, LineLost}, 1}, {true, {ChangeDone, SendFailed}, 0, 5000}, {true, {ChangeDone, SendFailed}}},
        {"T", false, {false, {ChangeDone, LineLost}, 1}, {true, {ChangeDone, TeilnehmerFailed}, 0, 10000}, {true, {ChangeDone}}},
        {"B", false, {false, {ChangeDone, LineLost}, 1}, {true, {ChangeDone}, 0, 5000}, {true, {ChangeDone}}},
        {"1B00", false, {false, {ChangeDone, LineLost}, 1}, {true, {ChangeDone}, 0, 5000}, {true, {ChangeDone}}},
        {"sa", false, {false, {ChangeDone, LineLost}, 1}, {true, {ChangeDone, ReadParametersFailed}, 0, 5000},
         {true, {ChangeDone, ReadParametersFailed}}}}},
      // The NTY page's change: the mask, then the participants and the masks read again.
      {"NTYMask",
       true,
       SelectNTYAddress,
       SendNTYMask,
       {{"A1C", false, {false, {LineLost, NTYFailed}, 1}, {true, {NTYFailed, TeilnehmerFailed}, 0, 10000}, {true, {NTYFailed}}},
        {"T", false, {false, {NTYDone, LineLost}, 1}, {true, {NTYDone, TeilnehmerFailed}, 0, 5000}, {true, {NTYDone}}},
        // The mask read does not look at the line: a line lost there gets the read's own
        // message, and the loss is told by the next exchange.
        {"A1", false, {false, {NTYDone, NTYReadFailed}, 0}, {true, {NTYDone, NTYReadFailed}, 0, 5000},
         {true, {NTYDone, NotSupported}}}}},
      {"FirmwareUpdate", true, ChooseFirmware, UpdateFirmware, FirmwareRows(), {}, FirmwareFileMayStay},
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
          for (TSimFault F : Faults)
            Cases.push_back({&Op, R, static_cast<int>(T), F});
  return Cases;
}

std::string CaseName(const ::testing::TestParamInfo<TMatrixCase>& Info)
{
  return CaseText(Info.param);
}

class FaultMatrixTest : public ::testing::TestWithParam<TMatrixCase>
{
protected:
  void SetUp() override { Bench.Start(GetParam().Route, GetParam().Op->ThroughWindow); }

  // The fault for the operation's telegram of this case, counted from now on; returns the
  // telegram's number.
  int ArmFault()
  {
    const TMatrixCase& C = GetParam();
    int Number = 0;
    for (int T = 0; T <= C.Telegram; ++T)
      if (C.Route != TRouteKind::Serial || !C.Op->Rows[size_t(T)].LoginOnly)
        ++Number;
    TSimKnobs K = Bench.Sim().Knobs();
    K.Fault = C.Fault;
    K.FaultAt = Number;
    Bench.Sim().SetKnobs(K);
    return Number;
  }

  TFaultMatrixBench Bench;
};

TEST_P(FaultMatrixTest, EndsWithItsMessageInTime)
{
  const TMatrixCase& C = GetParam();
  const TOutcome Want = C.Op->Rows[size_t(C.Telegram)].For(C.Fault);
  if (C.Op->Prepare)
    C.Op->Prepare(Bench);
  if (HasFatalFailure())
    return;
  const auto FilesBefore = Bench.Files();
  const size_t BoxesBefore = Bench.BoxTexts().size();
  const int LostBefore = Bench.LostReports();
  const size_t TelegramsBefore = Bench.Sim().Telegrams().size();
  const int FaultAt = ArmFault();

  const int64_t Start = Bench.Clock().MonotonicMs();
  const bool Result = C.Op->Run(Bench);
  const int64_t Elapsed = Bench.Clock().MonotonicMs() - Start;

  EXPECT_EQ(Result, Want.Result);
  const std::vector<std::string> All = Bench.BoxTexts();
  const std::vector<std::string> Texts(All.begin() + static_cast<long>(BoxesBefore), All.end());
  std::vector<std::string> WantTexts;
  for (const std::string& T : Want.Boxes)
    WantTexts.push_back(Latin1(T));
  EXPECT_EQ(Texts, WantTexts);
  EXPECT_EQ(Bench.LostReports() - LostBefore, Want.LostReports);
  EXPECT_FALSE(Bench.HourglassShown());
  EXPECT_FALSE(Bench.HourglassDuringBox());
  EXPECT_TRUE(Bench.PageControlEnabled());
  // It waited out the time-out it had to, and little more: logging in, pauses and the other
  // telegrams' answers take a few virtual seconds.
  EXPECT_GE(Elapsed, Want.WaitMs);
  EXPECT_LE(Elapsed, Want.WaitMs * 2 + Want.PauseMs + 8000);
  // The fault was met: a silent unit was asked and stayed silent, a refusal was sent.
  EXPECT_EQ(Bench.Sim().Knobs().Fault, TSimFault::None);

  if (!Want.Panel.empty())
  {
    const std::string Panel = Want.Panel == "%Loss%" ? LossPanel(C.Route) : Want.Panel;
    EXPECT_EQ(Bench.Window().GetControlText("pFwUpdErgebnis"), Latin1(Panel));
  }

  // A write button's fields: green before the fault, red at it, and after it green when the
  // unit refused only that one, red when it stays silent, as they were when the line was lost.
  const bool Lost = Want.LostReports > 0;
  for (size_t I = 0; I < C.Op->Coloured.size(); ++I)
  {
    const TColouredField& Field = C.Op->Coloured[I];
    const TControlColor Color = int(I) < C.Telegram            ? TControlColor::clLime
                                : int(I) == C.Telegram         ? TControlColor::clRed
                                : Lost                         ? Field.Before
                                : C.Fault == TSimFault::Refuse ? TControlColor::clLime
                                                               : TControlColor::clRed;
    EXPECT_EQ(Bench.Color(Field.Name), Color) << Field.Name;
  }

  // Leaving the line reports no loss a second time, and no file was touched.
  Bench.Device().Disconnect();
  EXPECT_EQ(Bench.LostReports() - LostBefore, Want.LostReports);
  // Nothing is sent after the line was lost.
  if (Lost)
  {
    EXPECT_LE(Bench.Sim().Telegrams().size() - TelegramsBefore, size_t(FaultAt));
  }
  std::map<std::string, std::string> FilesAfter = Bench.Files();
  if (C.Op->MayLeave != nullptr)
    std::erase_if(FilesAfter,
                  [&](const auto& AFile)
                  { return FilesBefore.count(AFile.first) == 0 && C.Op->MayLeave(AFile.first, AFile.second); });
  EXPECT_EQ(FilesAfter, FilesBefore);
}

INSTANTIATE_TEST_SUITE_P(Matrix, FaultMatrixTest, ::testing::ValuesIn(AllCases()), CaseName);

} // namespace

