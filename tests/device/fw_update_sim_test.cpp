// The firmware update and its parameter backup and restore against the simulated unit, over
// TCP/IP and the direct line, with the recording fake window.

#include "device/abruf.h"
#include "device/device_access.h"
#include "device/fw_records.h"
#include "foundation/control_chars.h"
#include "foundation/delay.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/latin1_text.h"
#include "link/serial_comm_obj.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/data_files.h"
#include "tests/support/fw_test_image.h"
#include "tests/support/recording_window.h"
#include "tests/support/sim_commands.h"
#include "tests/support/test_port_dir.h"
#include "tools/sim_profile.h"
#include "tools/unit_simulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <unistd.h>

namespace {

// The one password the simulated unit is started with and the window hands over when the TCP/IP or
// modem route is selected; the direct line is selected without it.
const std::string Password = "1234567890123456";

// Each test first calls Start, which brings up the simulator, connects through TDeviceAccess and
// builds the update object. The helpers below then run the update and read back what the simulator
// recorded and what the action log holds.
class FwUpdateSimTest : public ::testing::Test
{
protected:
  // Folder ends in a slash because every path below is formed by appending a name to it, e.g.
  // Folder + "pendrix.ini". The update object also gets Folder as both of its folders.
  void SetUp() override
  {
    // The result is not kept here; Start later passes the same call's result to the simulator as
    // its PortDir.
    TestPortDir();
    ASSERT_TRUE(Dir.isValid());
    Folder = Dir.path().toStdString() + "/";
    ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
    // The action log and DDfuPara.dat live in the log folder: a copy per test.
    CopyDataFile("DDfuPara.dat", Folder);
    // Timeouts must be filled here, before MakeAbruf passes them to the update object.
    InitAbrufTimeouts(Timeouts);
  }
  // The update object goes first because it was given a raw pointer to Dev's comm object. The
  // simulator stops last. Sim is null only when a test never reached Start.
  void TearDown() override
  {
    Abruf.reset();
    Dev.reset();
    if (Sim) Sim->Stop();
  }

  // ASerial selects the direct line and AModem the modem. With both false the route is TCP/IP, and
  // only the chosen route's COM number is set; the other stays 0.
  void Start(bool ASerial, bool AModem = false)
  {
    TSimOptions O;
    O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
    O.Password = Password;
    O.Tcp = !ASerial && !AModem;
    O.Serial = ASerial;
    O.SerialCom = ASerial ? SerialCom : 0;
    O.Modem = AModem;
    O.ModemCom = AModem ? ModemCom : 0;
    O.PortDir = TestPortDir();
    Sim = std::make_unique<TUnitSimulator>(O);
    // The simulator's timing follows VClock, so delays on the test clock drive the unit's answers.
    Sim->FollowClock(&VClock);
    std::string Error;
    // ASSERT_TRUE inside a helper returns from Start alone, not from the test that called it.
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    // The settings file must exist before TDeviceAccess is built on it, so the modem route writes
    // it first with the modem's COM number.
    if (AModem)
      std::ofstream(Folder + "pendrix.ini", std::ios::binary)
        << "[Modem]\r\nCOM=" + std::to_string(ModemCom) + "\r\nModel=(Allgemein)\r\nDialMode=t\r\n";
    Dev = std::make_unique<TDeviceAccess>(Win, nullptr, ExeDir, Folder + "pendrix.ini");
    Dev->FParamNr.Load(Folder + "pendrix.ini");
    // The modem is checked before the direct line, so when both flags are set the modem route
    // wins.
    if (AModem)
      Win.SelectModem("0531600", Password);
    else if (ASerial)
      Win.SelectSerial("COM" + std::to_string(SerialCom));
    else
      Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password);
    ASSERT_TRUE(Dev->Connect());
    // Clearing after Connect means that Inners and Sent see only the commands of the update, not
    // those of the login.
    Sim->ClearRecords();
    MakeAbruf();
  }
  // The first argument is -1 for TCP/IP, otherwise the COM number of the route in use. The step
  // callback collects each reported step in Steps. The info callback keeps the last three texts in
  // order in Info, e.g. "4", "02.31" and "20240312103000" in the first test.
  void MakeAbruf()
  {
    Abruf = std::make_unique<TDSfGAbruf_FwUpdate>(
      Dev->FRoute == TDeviceAccess::TRoute::Tcp ? -1 : Dev->FRoute == TDeviceAccess::TRoute::Modem ? ModemCom : SerialCom,
      Dev->FCommObj.get(), Timeouts, Folder, Folder,
      [this](int S) { Steps.push_back(S); },
      [this](const std::string& T, const std::string& V, const std::string& B) { Info = {T, V, B}; }, &Win);
  }
  // Only Boot is replaced; every other knob already set on the simulator is kept.
  void SetBoot(const TSimBootKnobs& B)
  {
    TSimKnobs K = Sim->Knobs();
    K.Boot = B;
    Sim->SetKnobs(K);
  }
  // The pair compares directly with std::make_pair(group, code); the answer cases expect (0, 0)
  // after a successful update.
  std::pair<int32_t, int32_t> Fehler() const
  {
    int32_t G = 0, C = 0;
    Abruf->GetFehler(G, C);
    return {G, C};
  }
  // The image as the unit must hold it: the test image with the unit's fabrication data.
  std::string Patched(const std::string& AImage) const
  {
    // The fabrication data is taken from the simulator's current firmware state, so a test that
    // changed the serial number or year sees its own values patched in.
    const TSimFirmware F = Sim->Firmware();
    TFwFabrikationsdaten_NG D;
    // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
    // value; on failure the image is still returned.
    EXPECT_EQ(MakeFwFabrikationsdaten(F.FabrikNr, F.Baujahr, F.Info1, F.Info2, D), 0);
    std::string I = AImage;
    EXPECT_TRUE(SetFwFabrikationsdaten(D, I));
    return I;
  }
  std::vector<std::string> Inners() const { return SimInners(*Sim); }
  // This is a prefix match over every inner command recorded since the last ClearRecords.
  bool Sent(const std::string& APrefix) const
  {
    for (const auto& I : Inners())
      if (I.compare(0, APrefix.size(), APrefix) == 0) return true;
    return false;
  }
  std::string Log() const { return ReadFileToString(Abruf->FwUpdateLogFileName(), false); }
  // The image is written to Folder as the update file, which the log shows as ZTK_4.BIN. Steps is
  // cleared so that each run's steps stand alone, and the update then fills SaveFile and Result.
  bool Run(const std::string& AImage)
  {
    WriteFwTestImage(Folder, AImage);
    Steps.clear();
    return Abruf->DoFirmwareUpdate(SaveFile, Result);
  }

  // VClock is declared before Scope, so it is built before the scope that installs it and
  // destroyed after it.
  TVirtualClock VClock{10};
  TClockScope Scope{VClock};
  // Dir must be declared before SaveFile, whose initialiser reads Dir.path().
  QTemporaryDir Dir;
  std::string Folder, ExeDir;
  // The serial ports fall in 200 to 224 and the modem ports in 225 to 249, so the two routes never
  // collide. For pid 1037 the remainder is 12, which gives COM212 and COM237.
  int SerialCom = 200 + static_cast<int>(getpid() % 25);
  int ModemCom = 225 + static_cast<int>(getpid() % 25);
  TAbrufTimeouts Timeouts{};
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
  std::unique_ptr<TDSfGAbruf_FwUpdate> Abruf;
  std::vector<int> Steps;
  std::array<std::string, 3> Info;
  TFwUpdateInfoData Result;
  std::string SaveFile = Dir.path().toStdString() + "/ParaSave.tmp";
};

// ---------------------------------------------------------------------------------------
// The whole update

TEST_F(FwUpdateSimTest, TcpUpdateFlashesThePatchedImageByteForByteAndLogsEveryStep)
{
  Start(false);
  const std::string Image = MakeFwTestImage();
  ASSERT_TRUE(Run(Image)) << Fehler().first << "/" << Fehler().second;

  // All four steps are reported in order.
  EXPECT_EQ(Steps, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(Info[0], "4");
  EXPECT_EQ(Info[1], "02.31");
  EXPECT_EQ(Info[2], "20240312103000");
  EXPECT_EQ(Result.Version, "01.02");
  EXPECT_EQ(Result.BuildDate, "20250301123000");

  const TSimFirmware F = Sim->Firmware();
  EXPECT_EQ(F.StartCommand, "1FcF00100" + std::string(1, US) + "FFE08D");
  const std::string Expected = Patched(Image);
  EXPECT_EQ(F.Flash, Expected); // byte for byte, fabrication data included
  // The records the unit received must be exactly those BuildFwRecords makes from the patched
  // image, not from the raw one.
  EXPECT_EQ(F.Records, BuildFwRecords(Expected, 0x100));
  // The restarted unit runs the new version and kept its serial number.
  EXPECT_EQ(F.Restarts, 1);
  EXPECT_EQ(F.Version, "01.02");
  EXPECT_EQ(F.FabrikNr, "4711000815");
  EXPECT_EQ(F.Baujahr, "2019");

  // Order of the unit's commands up to the start.
  const auto T = Inners();
  // Checked first because T[0] to T[6] are indexed below.
  ASSERT_GE(T.size(), 7u);
  EXPECT_EQ(T[0], "YWB322323");
  EXPECT_EQ(T[1], "YWB320");
  EXPECT_EQ(T[2], "YW1B59");
  EXPECT_EQ(T[3], "YW1B41");
  EXPECT_EQ(T[4], "YW1B00");
  EXPECT_EQ(T[5].substr(0, 3), "YWs");
  EXPECT_EQ(T[5].back(), 'b');
  EXPECT_EQ(T[6].substr(0, 3), "YW1");
  EXPECT_EQ(T[6].substr(11), "\x01" "FcF00100" + std::string(1, US) + "FFE08D"); // time code before SOH

  // The backup is the raw "sb" answer.
  const std::string Backup = ReadFileToString(SaveFile, false);
  // At least STX, 'b' and ETX must be present before the first two and the last character are
  // compared.
  ASSERT_GE(Backup.size(), 3u);
  EXPECT_EQ(Backup.substr(0, 2), std::string(1, STX) + "b");
  EXPECT_EQ(Backup.back(), ETX);

  const std::string L = Log();
  // The first CRLF-ended line of the log is its column header.
  EXPECT_EQ(L.substr(0, L.find("\r\n")), "Datum\tZeit\tAbruflinie\tAktion\tErgebnis");
  EXPECT_NE(L.find(Latin1("\tIP1\tGeräteinformation der DSfG-DFÜ: Gerätetyp 4, Version 02.31, erstellt am "
                          "12.03.2024 10:30:00\tOK\r\n")),
            std::string::npos);
  EXPECT_NE(L.find("Firmware-Updatedatei: " + Folder + "ZTK_4.BIN\tOK"), std::string::npos);
  EXPECT_NE(L.find(Latin1("Parameter der DSfG-DFÜ gespeichert in ") + SaveFile + "\tOK"), std::string::npos);
  EXPECT_NE(L.find(Latin1("Firmware-Update durchgeführt: Version 01.02, erstellt am 01.03.2025 12:30:00\tOK")),
            std::string::npos);
  // Not a single step of a successful run is logged as an error.
  EXPECT_EQ(L.find("Fehler"), std::string::npos);
}

TEST_F(FwUpdateSimTest, DirectLineSwitchesToTheAnnouncedRateAndBackAfterTheTransfer)
{
  Start(true);
  TSimBootKnobs B;
  B.BaudCode = '3'; // 38400
  SetBoot(B);
  const std::string Image = MakeFwTestImage();
  ASSERT_TRUE(Run(Image)) << Fehler().first << "/" << Fehler().second;
  const TSimFirmware F = Sim->Firmware();
  EXPECT_EQ(F.Flash, Patched(Image));
  // Every record answered at 38400 (at another rate the boot loader hears nothing).
  EXPECT_EQ(F.Records.size(), 6u);
  auto* Line = dynamic_cast<TDSfGSerialCommObj*>(Dev->FCommObj.get());
  ASSERT_NE(Line, nullptr);
  // After the transfer the line is back at 115200, not at the 38400 used for the records.
  EXPECT_EQ(Line->Serial->Baudrate(), TSerial::BaudrateFromValue(115200));
  EXPECT_TRUE(Log().find("\tCOM" + std::to_string(SerialCom) + "\t") != std::string::npos);
  // The unit talks at its own rate again.
  std::string Answer;
  // This only succeeds if the line rate matches the unit's again after the update.
  EXPECT_TRUE(Dev->SendCommand("B003", Answer)) << Answer;
}

TEST_F(FwUpdateSimTest, ModemUpdateSendsTheRecordsThroughTheCall)
{
  Start(false, true);
  const std::string Image = MakeFwTestImage();
  ASSERT_TRUE(Run(Image)) << Fehler().first << "/" << Fehler().second;
  const TSimFirmware F = Sim->Firmware();
  EXPECT_EQ(F.Flash, Patched(Image));
  EXPECT_EQ(F.Restarts, 1);
  EXPECT_NE(Log().find("\tCOM" + std::to_string(ModemCom) + "\t"), std::string::npos);
  // The restarted unit ends the call a moment after its last answer, on the test clock it
  // follows: the clock moves while the program waits.
  Delay(1000);
  EXPECT_TRUE(Sim->WaitForModemData(false, 5000));
}

// With the unit's own build date the update is not needed: only step 1 runs, no parameters are
// saved and nothing is sent to the boot loader.
TEST_F(FwUpdateSimTest, CurrentFirmwareEndsAfterTheCheckWithoutTouchingTheUnit)
{
  Start(false);
  TFwTestImageSpec S;
  S.BuildDate = "120320241030"; // the unit's own
  ASSERT_TRUE(Run(MakeFwTestImage(S)));
  EXPECT_TRUE(Result.Version.empty());
  EXPECT_EQ(Steps, (std::vector<int>{1}));
  EXPECT_FALSE(Sent("YW1B00"));
  EXPECT_FALSE(Sent("YWs"));
  EXPECT_FALSE(FileExists(SaveFile));
  EXPECT_NE(Log().find(Latin1("Firmware in der DSfG-DFÜ ist aktuell\tOK")), std::string::npos);
}

// A "B320" answer holding CR, LF and TAB cannot add a line or a column to the action log: the
// characters are written by name, so the log keeps its one entry per step.
TEST_F(FwUpdateSimTest, UnitTextWithLineAndFieldBreaksCannotForgeALogEntry)
{
  Start(false);
  TSimFirmware F = Sim->Firmware();
  F.Version = "02.31\r\n01.01.2030\t12:00:00\tIP1\t" + Latin1("Firmware-Update durchgeführt") + "\tOK";
  Sim->SetFirmware(F);
  ASSERT_TRUE(Abruf->ReadGeraeteInfo());

  const std::string L = Log();
  ASSERT_GE(L.size(), 2u);
  // This guarantees that the loop below finds a CRLF after every entry, including the last.
  EXPECT_EQ(L.substr(L.size() - 2), "\r\n");
  std::vector<std::string> Entries;
  for (size_t At = 0; At < L.size();) {
    const size_t End = L.find("\r\n", At);
    Entries.push_back(L.substr(At, End - At));
    At = End + 2;
  }
  ASSERT_EQ(Entries.size(), 2u) << L; // the header and the one entry
  // Four tabs give the header's five columns, so the unit's TAB characters added none.
  EXPECT_EQ(std::count(Entries[1].begin(), Entries[1].end(), '\t'), 4) << Entries[1];
  EXPECT_NE(Entries[1].find("Version 02.31<CR><LF>01.01.2030<HT>12:00:00<HT>IP1<HT>" +
                            Latin1("Firmware-Update durchgeführt") + "<HT>OK, erstellt am"),
            std::string::npos)
    << Entries[1];
  // This checks only the first line feed, which must belong to a CRLF.
  EXPECT_EQ(L.find('\n'), L.find("\r\n") + 1) << "no bare line feed";
}

TEST_F(FwUpdateSimTest, OlderImageAsksAndNoLeavesTheUnitAlone)
{
  Start(false);
  TFwTestImageSpec S;
  S.BuildDate = "010120201200";
  // The queued answer "Nein" is given to the single question box the update shows.
  Win.BoxAnswers.push_back(TMsgResult::Nein);
  EXPECT_FALSE(Run(MakeFwTestImage(S)));
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, FwUpdError::OlderVersion));
  ASSERT_EQ(Win.Boxes.size(), 1u);
  EXPECT_EQ(Win.Boxes[0].Text, Latin1("Firmware-Updatedatei enthält ältere Version als Gerät. Trotzdem updaten ?"));
  EXPECT_FALSE(Sent("YWs"));
  EXPECT_NE(Log().find(Latin1("Firmware-Binärdatendatei auf Gültigkeit prüfen\tFehler")), std::string::npos);
}

// ---------------------------------------------------------------------------------------
// Refusals before the start command

struct TRefusalCase
{
  // Name is used both as the printed case and as the generated test name.
  const char* Name;
  // Unit breaks exactly one fabrication value of the simulated firmware before the run.
  std::function<void(TSimFirmware&)> Unit;
  // Code is the code expected within FwUpdErrorGroup.
  int32_t Code;
};

// Shown by name in the test list, not as a dump of bytes.
void PrintTo(const TRefusalCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class FwUpdateRefusalTest : public FwUpdateSimTest, public ::testing::WithParamInterface<TRefusalCase>
{};

TEST_P(FwUpdateRefusalTest, NothingIsSavedOrStartedAndTheUnitKeepsItsSerialNumber)
{
  Start(false);
  TSimFirmware F = Sim->Firmware();
  GetParam().Unit(F);
  Sim->SetFirmware(F);
  EXPECT_FALSE(Run(MakeFwTestImage()));
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, GetParam().Code));
  EXPECT_FALSE(Sent("YWs"));
  // The start command, which would begin with YW1 and SOH, was never sent.
  EXPECT_FALSE(Sent("YW1\x01"));
  EXPECT_TRUE(Sim->Firmware().StartCommand.empty());
  EXPECT_FALSE(FileExists(SaveFile));
}

// The name generator returns Name, so each Name must be unique and usable as a test name.
INSTANTIATE_TEST_SUITE_P(
  FabricationData, FwUpdateRefusalTest,
  ::testing::Values(TRefusalCase{"EmptySerialNumber", [](TSimFirmware& F) { F.FabrikNr.clear(); },
                                 FwUpdError::SerialNumberMissing},
                    TRefusalCase{"YearNotANumber", [](TSimFirmware& F) { F.Baujahr = "20x9"; }, FwUpdError::YearInvalid},
                    TRefusalCase{"YearMissing", [](TSimFirmware& F) { F.Baujahr.clear(); }, FwUpdError::YearInvalid},
                    TRefusalCase{"NoInfoValues",
                                 [](TSimFirmware& F) {
                                   F.Info1.clear();
                                   F.Info2.clear();
                                 },
                                 FwUpdError::InfoAnswerMissing},
                    TRefusalCase{"InfoOutOfRange", [](TSimFirmware& F) { F.Info1 = "70000"; },
                                 FwUpdError::FabDataOutOfRange},
                    TRefusalCase{"DeviceTypeNotANumber", [](TSimFirmware& F) { F.DeviceType = "../4"; },
                                 FwUpdError::DeviceTypeInvalid}),
  [](const ::testing::TestParamInfo<TRefusalCase>& I) { return std::string(I.param.Name); });

TEST_F(FwUpdateSimTest, SevenDataBitsAreRefusedBeforeTheStart)
{
  Start(true);
  auto* Line = dynamic_cast<TDSfGSerialCommObj*>(Dev->FCommObj.get());
  ASSERT_NE(Line, nullptr);
  // The data bits are changed only after Start has connected, so the refusal comes from the update
  // itself.
  Line->Serial->SetDataBits(db_7);
  EXPECT_FALSE(Run(MakeFwTestImage()));
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, FwUpdError::SevenDataBits));
  EXPECT_FALSE(Sent("s"));
  EXPECT_TRUE(Sim->Firmware().StartCommand.empty());
}

TEST_F(FwUpdateSimTest, MissingImageFileAndRefusedStart)
{
  Start(false);
  // Steps is cleared by hand because Run, which would also write the image, is not used here.
  Steps.clear();
  EXPECT_FALSE(Abruf->DoFirmwareUpdate(SaveFile, Result)); // no ZTK_4.BIN yet
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, FwUpdError::FileMissing));
  EXPECT_NE(Log().find(Latin1("Firmware-Binärdatendatei prüfen\tFehler")), std::string::npos);

  TSimBootKnobs B;
  B.StartRefusal = '1';
  SetBoot(B);
  EXPECT_FALSE(Run(MakeFwTestImage()));
  // A refused start gives code 2 of FwUpdErrorGroup.
  EXPECT_EQ(Fehler(), std::make_pair(FwUpdErrorGroup, 2));
  EXPECT_NE(Log().find(Latin1("Antwort auf Firmware-Update-Initialisierung prüfen\tFehler")), std::string::npos);
  EXPECT_TRUE(Sim->Firmware().Records.empty());
}

// ---------------------------------------------------------------------------------------
// The boot loader's answers

struct TAnswerCase
{
  const char* Name;
  // AtRecord is the 1-based record that gets Answer; 0 in the flash cases, where only EndAnswer
  // differs.
  int AtRecord;
  std::string Answer;
  // Count is how many times that record is answered with Answer.
  int Count;
  // EndAnswer is the boot loader's answer after the last record.
  char EndAnswer;
  int32_t Group, Code; // (0, 0): the update succeeds
};

void PrintTo(const TAnswerCase& C, std::ostream* Os)
{
  *Os << C.Name;
}

class FwUpdateAnswerTest : public FwUpdateSimTest, public ::testing::WithParamInterface<TAnswerCase>
{};

TEST_P(FwUpdateAnswerTest, RecordAndEndAnswersGiveTheirPairs)
{
  const TAnswerCase& P = GetParam();
  Start(false);
  TSimBootKnobs B;
  B.AnswerAtRecord = P.AtRecord;
  B.RecordAnswer = P.Answer;
  B.RecordAnswerCount = P.Count;
  B.EndAnswer = P.EndAnswer;
  SetBoot(B);
  const bool Ok = Run(MakeFwTestImage());
  EXPECT_EQ(Ok, P.Group == 0);
  EXPECT_EQ(Fehler(), std::make_pair(P.Group, P.Code));
  const TSimFirmware F = Sim->Firmware();
  if (P.Group == 0) {
    EXPECT_EQ(Steps, (std::vector<int>{1, 2, 3, 4}));
    // The rejected record went again, unchanged.
    const auto Want = BuildFwRecords(Patched(MakeFwTestImage()), 0x100);
    // Each rejected record goes again. For NakNakAck, two NAKs on record 2 give 6 + 2 = 8 records
    // received, and record 2 at index 1 must equal its repeat at index 2.
    ASSERT_EQ(F.Records.size(), Want.size() + P.Count);
    EXPECT_EQ(F.Records[P.AtRecord - 1], F.Records[P.AtRecord]);
  } else {
    std::string Text;
    // Every expected failure pair must have a text in the error catalogue.
    GetErrorCodeText(P.Group, P.Code, Text);
    EXPECT_FALSE(Text.empty());
    EXPECT_NE(Log().find(Latin1("Firmware-Binärdaten übertragen\tFehler")), std::string::npos);
  }
}

// Two NAKs on one record are overcome by repeating it, while a third ends the update with
// RecordNak.
INSTANTIATE_TEST_SUITE_P(
  BootLoader, FwUpdateAnswerTest,
  ::testing::Values(TAnswerCase{"NakNakAck", 2, "\x15", 2, 'r', 0, 0},
                    TAnswerCase{"ThirdNak", 2, "\x15", 3, 'r', FwUpdErrorGroup, FwUpdError::RecordNak},
                    TAnswerCase{"Can", 3, "\x18", 1, 'r', FwUpdErrorGroup, FwUpdError::RecordCan},
                    TAnswerCase{"Enq", 1, "\x05", 1, 'r', FwUpdErrorGroup, FwUpdError::RecordEnq},
                    TAnswerCase{"X", 6, "X", 1, 'r', FwUpdErrorGroup, FwUpdError::RecordX},
                    TAnswerCase{"Other", 4, "#\x06", 1, 'r', FwUpdErrorGroup, FwUpdError::RecordUndefined},
                    TAnswerCase{"EraseFailed", 0, "", 1, 'E', FwUpdErrorGroup, FwUpdError::FlashErase},
                    TAnswerCase{"ProgramFailed", 0, "", 1, 'P', FwUpdErrorGroup, FwUpdError::FlashProgram}),
  [](const ::testing::TestParamInfo<TAnswerCase>& I) { return std::string(I.param.Name); });

} // namespace
