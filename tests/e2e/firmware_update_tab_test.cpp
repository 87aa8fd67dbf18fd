// The firmware update tab in the real window against the simulated unit: the steps, the
// countdown and the new connection on the replaceable clock, the memory-test watch on the
// direct line, the restore and the coloured result (the page's own logic without the unit:
// tests/ui/pages/firmware/firmware_page_test.cpp).
#include "device/abruf.h"
#include "device/device_access.h"
#include "foundation/error_catalog.h"
#include "foundation/file_helpers.h"
#include "foundation/file_path_text.h"
#include "foundation/latin1_text.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/shared_port_folder.h"
#include "tests/e2e/sim_window_start.h"
#include "tests/support/data_files.h"
#include "tests/support/fw_test_image.h"
#include "tests/ui/support/dialog_recorder.h"
#include "tests/ui/support/disabled_look.h"
#include "tests/ui/support/pdf_text.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"
#include "ui/pages/pages.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <climits>
#include <set>

namespace
{
class FirmwareUpdateTabTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    SharedPortFolder();
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(FwDir.isValid());
    Folder = Dir.path().toStdString() + "/";
    IniFile = Folder + "pendrix.ini";
    CopyDataFile("DDfuPara.dat", Folder);
  }
  void TearDown() override
  {
    Window.reset();
    if (Sim)
      Sim->Stop();
  }

  // Starts the unit, opens the window preselected for it and reads the unit.
  void OpenAndRead(bool ASerial, const std::function<void()>& ABeforeRead = {})
  {
    TSimOptions Options;
    Options.Tcp = !ASerial;
    Options.Serial = ASerial;
    Options.PortDir = SharedPortFolder().Path();
    Sim = std::make_unique<TUnitSimulator>(Options);
    Sim->FollowClock(&VClock);
    std::string Error;
    const QStringList Args = StartSimForWindow(*Sim, ASerial, Error);
    ASSERT_FALSE(Args.isEmpty()) << Error;
    if (ABeforeRead)
      ABeforeRead();
    Window = std::make_unique<TFormMainPendrix>(Args, IniFile);
    // The program's folder of this test: backup, result file and action log go here.
    Window->FExeDir = Folder;
    Window->Control<QAbstractButton>("BtnStartDevRead")->click();
    ASSERT_TRUE(Window->DeviceRead()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
    ASSERT_TRUE(Window->IsTabVisible("tsFwUpdate"));
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsFwUpdate"));
    Window->SetControlText("eFwUpdBinVerz", FwDir.path().toStdString());
    Sim->ClearRecords();
    Dialogs.Shown.clear();
  }
  void SetBoot(const TSimBootKnobs& ABoot)
  {
    TSimKnobs K = Sim->Knobs();
    K.Boot = ABoot;
    Sim->SetKnobs(K);
  }
  // Clicks "Firmware updaten" while a fast timer notes what the countdown label shows.
  void ClickUpdate(const std::function<void()>& AWhileWaiting = {})
  {
    QTimer Watch;
    Watch.setInterval(1);
    QObject::connect(&Watch, &QTimer::timeout,
                     [&]
                     {
                       const std::string Shown = Window->GetControlText("lFwUpdNeueVerbindung");
                       Countdowns.insert(Shown);
                       if (Window->FReconnectDeadline > 0 && FirstCountdown.empty())
                         FirstCountdown = Shown;
                       if (Window->FReconnectDeadline > 0 && AWhileWaiting)
                         AWhileWaiting();
                     });
    Watch.start();
    Window->Control<QAbstractButton>("btnFwUpdate")->click();
  }
  // A successful update, then "Datenblatt drucken ..." of the end page with a PDF file as the
  // printer; the file's name (empty when the unit could not be read).
  QString UpdateAndPrintDataSheet(bool ASerial)
  {
    OpenAndRead(ASerial);
    if (!Window || !Window->DeviceRead())
      return {};
    WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
    ClickUpdate();
    EXPECT_EQ(Result(), "Firmware-Update erfolgreich");
    const QString Pdf = Dir.filePath(QStringLiteral("Datenblatt.pdf"));
    Dialogs.Shown.clear();
    Dialogs.QueuePrinterFile(Pdf);
    Window->btnEndeDatenblattClick();
    return Pdf;
  }
  std::string Result() const { return Window->GetControlText("pFwUpdErgebnis"); }
  bool Checked(const char* AName) const { return Window->GetControlChecked(AName); }
  bool Bold(const char* AName) const { return Window->Control<QLabel>(AName)->font().bold(); }
  int Count(const std::string& APrefix) const
  {
    int N = 0;
    for (const auto& T : Sim->Telegrams())
      N += T.Inner.compare(0, APrefix.size(), APrefix) == 0;
    return N;
  }
  QStringList Files(const char* AMask) const { return QDir(Dir.path()).entryList({AMask}, QDir::Files); }

  // 25 times real time: the restart waits of 90 s and 180 s take 3.6 s and 7.2 s, while
  // every answer of the unit still has 200 ms of real time on a loaded machine (much
  // faster, a 5 s answer time-out would leave its thread a few milliseconds).
  TVirtualClock VClock{25};
  TClockScope Scope{VClock};
  QTemporaryDir Dir;
  QTemporaryDir FwDir;
  std::string Folder, IniFile;
  TDialogRecorder Dialogs;
  std::unique_ptr<TUnitSimulator> Sim;
  std::unique_ptr<TFormMainPendrix> Window;
  std::set<std::string> Countdowns;
  std::string FirstCountdown; // what the label showed when the wait began
};

TEST_F(FirmwareUpdateTabTest, TcpUpdateWaitsReconnectsRestoresAndShowsGreen)
{
  OpenAndRead(false);
  TSimBootKnobs B;
  B.ValuesAfterRestart = {{64, "010.000.000.009"}};
  SetBoot(B);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  const int Connections = Sim->TcpConnections();
  ClickUpdate();

  ASSERT_EQ(Dialogs.Shown.size(), 1u) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Dialogs.Shown[0].Text, Txt("Firmwareupdate wirklich durchführen ?"));
  EXPECT_EQ(Result(), "Firmware-Update erfolgreich");
  EXPECT_EQ(Window->FwUpdResultColor(), QColor(0, 255, 0));
  for (const char* Box : {"cbFwUpdStarten", "cbFwUpdAktVersionLesen", "cbFwUpdParaSichern", "cbFwUpdUebertragen",
                          "cbFwUpdFlashen", "cbFwUpdNeueVerbindung", "cbFwUpdParaRestore"})
    EXPECT_TRUE(Checked(Box)) << Box;
  EXPECT_FALSE(Window->IsShown("cbFwUpdSpeichertest"));
  EXPECT_FALSE(Bold("lFwUpdParaRestore"));
  EXPECT_EQ(Window->GetControlText("pFwUpdTyp"), "4");
  EXPECT_EQ(Window->GetControlText("pFwUpdVersion"), "02.31");
  EXPECT_EQ(Window->GetControlText("pFwUpdBuild"), "12.03.2024 10:30:00");
  EXPECT_TRUE(Window->IsShown("pFwUpdFirmwareNeu"));
  EXPECT_EQ(Window->GetControlText("pFwUpdTypNeu"), "4");
  EXPECT_EQ(Window->GetControlText("pFwUpdVersionNeu"), "01.02");
  EXPECT_EQ(Window->GetControlText("pFwUpdBuildNeu"), "01.03.2025 12:30:00");

  // An Ethernet unit: 90 s, counted down on the replaceable clock; cleared afterwards.
  EXPECT_TRUE(Countdowns.count("Verbindung neu herstellen in 90 s")) << *Countdowns.begin();
  EXPECT_EQ(Window->FReconnectDeadline, 0);
  EXPECT_EQ(Window->GetControlText("lFwUpdNeueVerbindung").substr(0, 25), "Verbindung neu herstellen");
  EXPECT_GT(Sim->TcpConnections(), Connections);
  // The restore put the address back; backup and result file are gone after the success.
  EXPECT_EQ(Sim->ParameterValue(64), "192.168.001.050");
  EXPECT_TRUE(Files("ParaSave_FwUpd_*.tmp").isEmpty());
  EXPECT_TRUE(Files("ParaRestoreResult_FwUpd_*").isEmpty());
  EXPECT_FALSE(ReadFileToString(Folder + "test_e2e_FwUpdate.log", false).empty());
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_TRUE(Window->Control<QWidget>("btnFwUpdate")->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
  EXPECT_FALSE(Window->FFwUpdateRunning);
}

// While the unit restarts the page control is disabled and takes no input, yet the ticks, the
// bold step, the countdown and the firmware panels look as they do enabled, not greyed; the
// buttons look disabled.
TEST_F(FirmwareUpdateTabTest, ProgressStaysReadableAndTakesNoInputWhileTheUnitRestarts)
{
  OpenAndRead(false);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  Window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(Window.get()));
  bool Looked = false;
  ClickUpdate(
      [&]
      {
        if (Looked)
          return;
        Looked = true;
        EXPECT_FALSE(Window->PC()->isEnabled());
        EXPECT_TRUE(Checked("cbFwUpdFlashen"));
        EXPECT_TRUE(Bold("lFwUpdNeueVerbindung"));
        for (const char* Name : {"cbFwUpdFlashen", "lFwUpdNeueVerbindung", "lFwUpdFlashen", "pFwUpdVersion",
                                 "pFwUpdErgebnis"})
        {
          const auto* Shown = Window->Control<QWidget>(Name);
          ASSERT_NE(Shown, nullptr) << Name;
          EXPECT_FALSE(Shown->isEnabled()) << Name;
          EXPECT_EQ(Shown->palette().currentColorGroup(), QPalette::Disabled) << Name;
          EXPECT_TRUE(LooksTheSameDisabled(Shown)) << Name;
        }
        for (const char* Name : {"btnFwUpdate", "sbtnFwUpdBinInfo"})
          EXPECT_TRUE(LooksDisabledWhenDisabled(Window->Control<QWidget>(Name), QPalette::ButtonText)) << Name;
        // A click on another tab or on a button of the page does nothing.
        TTabRows* Tabs = Window->PC()->tabBar();
        const int Monitor = Window->PC()->indexOf(Window->Control<QWidget>("tsMonitor"));
        QTest::mouseClick(Tabs, Qt::LeftButton, {}, Tabs->TabRect(Monitor).center());
        EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsFwUpdate"));
        const size_t Shown = Dialogs.Shown.size();
        QTest::mouseClick(Window->Control<QWidget>("sbtnFwUpdBinInfo"), Qt::LeftButton);
        EXPECT_EQ(Dialogs.Shown.size(), Shown) << "the file list came up";
      });
  EXPECT_TRUE(Looked);
  EXPECT_EQ(Result(), "Firmware-Update erfolgreich");
  EXPECT_TRUE(Window->PC()->isEnabled());
  // Afterwards the same click changes the page again.
  TTabRows* Tabs = Window->PC()->tabBar();
  QTest::mouseClick(Tabs, Qt::LeftButton, {},
                    Tabs->TabRect(Window->PC()->indexOf(Window->Control<QWidget>("tsMonitor"))).center());
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsMonitor"));
}

TEST_F(FirmwareUpdateTabTest, DeclinedReconnectEndsWithFourFourAndKeepsTheBackup)
{
  OpenAndRead(false);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  // After the restart the unit refuses the login.
  TSimKnobs K = Sim->Knobs();
  K.RefuseWith = '?';
  K.RefuseFor = "I";
  Sim->SetKnobs(K);
  Dialogs.QueueAnswer(TMsgResult::Ja);        // update?
  Dialogs.QueueAnswer(TMsgResult::Abbrechen); // the connect's own error box
  Dialogs.QueueAnswer(TMsgResult::Nein);      // try again?
  ClickUpdate();
  const QStringList Texts = Dialogs.Texts();
  ASSERT_GE(Texts.size(), 3) << Result() << "\n" << ReadFileToString(Folder + "test_e2e_FwUpdate.log", false);
  EXPECT_EQ(Texts.last(), Txt("Verbindungsaufbau erneut starten, um Geräteparameter wiederherzustellen ?"));
  EXPECT_TRUE(Checked("cbFwUpdNeueVerbindung"));
  EXPECT_FALSE(Checked("cbFwUpdParaRestore"));
  EXPECT_EQ(Result(), ErrorGroupText(4) + ": " + ErrorCodeText(4, 4));
  EXPECT_EQ(Files("ParaSave_FwUpd_*.tmp").size(), 1) << ReadFileToString(Folder + "test_e2e_FwUpdate.log", false);
  EXPECT_EQ(Window->FReconnectDeadline, 0);
}

TEST_F(FirmwareUpdateTabTest, GprsUnitGetsThreeMinutesToRestart)
{
  OpenAndRead(false, [this] { Sim->SetParameterValue(61, "8"); });
  ASSERT_TRUE(Window->IsShown("gbGPRS"));
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  ClickUpdate();
  EXPECT_TRUE(Countdowns.count("Verbindung neu herstellen in 180 s"));
  // Not the 90 s of an Ethernet unit: the countdown began at 180 (it passes 90 on its way
  // down whenever the window's one-second tick happens to fall there).
  EXPECT_EQ(FirstCountdown, "Verbindung neu herstellen in 180 s");
  EXPECT_EQ(Result(), "Firmware-Update erfolgreich");
}

TEST_F(FirmwareUpdateTabTest, DirectLineMemoryTestLongerThanTheWatchSkipsTheRestore)
{
  OpenAndRead(true);
  TSimBootKnobs B;
  // On the test clock, which the unit follows: half a minute longer than the watch of 90 s.
  B.MemTestMs = 120000;
  SetBoot(B);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  ClickUpdate([this] { Window->close(); });

  EXPECT_TRUE(Countdowns.count("Verbindung neu herstellen in 5 s"));
  EXPECT_EQ(Result(), "Firmware-Update erfolgreich");
  EXPECT_TRUE(Window->IsShown("cbFwUpdSpeichertest"));
  EXPECT_TRUE(Window->IsShown("lFwUpdSpeichertest"));
  EXPECT_FALSE(Checked("cbFwUpdSpeichertest"));
  EXPECT_FALSE(Checked("cbFwUpdParaRestore"));
  const QStringList Texts = Dialogs.Texts();
  // Closing during the update was refused with a warning.
  EXPECT_TRUE(Texts.contains(Txt("Das Firmware-Update läuft noch. Das Programm kann erst nach seinem Ende beendet werden.")));
  ASSERT_FALSE(Texts.isEmpty());
  EXPECT_TRUE(Texts.last().startsWith(Txt("Das angeschlossene Gerät führt momentan einen Speichertest durch.")));
  EXPECT_TRUE(Texts.last().contains(QStringLiteral("(Register 'Parameterliste' - Schalter 'Einspielen')")));
  const QStringList Saved = Files("ParaSave_FwUpd_*.tmp");
  ASSERT_EQ(Saved.size(), 1);
  EXPECT_TRUE(Texts.last().endsWith(Saved[0]));
  EXPECT_EQ(Count("s"), 1); // the backup's "sb" only: no restore
}

TEST_F(FirmwareUpdateTabTest, DirectLineSilentUnitIsRestoredAtOnce)
{
  OpenAndRead(true);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  ClickUpdate();
  EXPECT_EQ(Result(), "Firmware-Update erfolgreich") << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_FALSE(Window->IsShown("lFwUpdSpeichertest"));
  EXPECT_TRUE(Checked("cbFwUpdParaRestore"));
  EXPECT_EQ(Count("s"), 2); // backup and restore
}

TEST_F(FirmwareUpdateTabTest, CurrentFirmwareFailureAndTheEarlyExits)
{
  OpenAndRead(false);
  // Empty folder: only the error box; the previous result is cleared.
  Window->SetControlText("pFwUpdErgebnis", "alt");
  Window->SetControlText("eFwUpdBinVerz", "");
  EXPECT_FALSE(Window->Control<QWidget>("sbtnFwUpdBinInfo")->isEnabled());
  ClickUpdate();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Firmwareupdate-Verzeichnis ist nicht ausgewählt !"));
  EXPECT_EQ(Result(), "");
  Window->SetControlText("eFwUpdBinVerz", FwDir.path().toStdString());
  EXPECT_TRUE(Window->Control<QWidget>("sbtnFwUpdBinInfo")->isEnabled());

  // No to the question: nothing happens.
  Dialogs.QueueAnswer(TMsgResult::Nein);
  ClickUpdate();
  EXPECT_FALSE(Checked("cbFwUpdStarten"));
  EXPECT_TRUE(Sim->Telegrams().empty());

  // The unit already runs this image.
  TFwTestImageSpec S;
  S.BuildDate = "120320241030";
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage(S));
  ClickUpdate();
  EXPECT_EQ(Result(), Latin1("Firmware-Version im Gerät ist aktuell (kein Update)"));
  EXPECT_EQ(Window->FwUpdResultColor(), Window->palette().color(QPalette::Button));
  EXPECT_TRUE(Checked("cbFwUpdAktVersionLesen"));
  EXPECT_FALSE(Checked("cbFwUpdParaSichern"));
  EXPECT_TRUE(Countdowns.count("Verbindung neu herstellen"));
  EXPECT_FALSE(Countdowns.count("Verbindung neu herstellen in 90 s"));

  // An image for another type: the catalogue's texts in red.
  S.DeviceType = 7;
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage(S), 4);
  ClickUpdate();
  EXPECT_EQ(Result(), ErrorGroupText(FwUpdErrorGroup) + ": " + ErrorCodeText(FwUpdErrorGroup, FwUpdError::WrongType));
  const int32_t Class = GetErrorCodeClass(FwUpdErrorGroup, FwUpdError::WrongType);
  EXPECT_EQ(Window->FwUpdResultColor(), Class == ErrorClassError     ? QColor(255, 0, 0)
                                        : Class == ErrorClassWarning ? QColor(255, 255, 0)
                                                                     : Window->palette().color(QPalette::Button));
  // The technician reads the whole result, not its first half.
  const auto* Panel = Window->Control<QLabel>("pFwUpdErgebnis");
  const QRect Room = Panel->contentsRect();
  const QRect Needed = Panel->fontMetrics().boundingRect(Room, Qt::TextWordWrap, Panel->text());
  EXPECT_LE(Needed.width(), Room.width()) << Result();
  EXPECT_LE(Needed.height(), Room.height()) << Result();
}

TEST_F(FirmwareUpdateTabTest, FileNamesOfBackupAndRestoreResult)
{
  OpenAndRead(false);
  Window->FDevice->FAnswerB.clear();
  Sim->SetParameterValue(103, "12/34");
  Window->FDevice->ReadDeviceData(false, false, false);
  Window->SetControlText("EKennung", "A:B  ");
  const std::string Name = Window->GetFwUpdParaSaveFileName();
  EXPECT_EQ(Name.substr(0, Folder.size() + 24), Folder + "ParaSave_FwUpd_1234_AB_2");
  EXPECT_EQ(Name.size(), Folder.size() + std::string("ParaSave_FwUpd_1234_AB_yyyymmddhhnnss.tmp").size());
  const std::string Result = Window->GetFwUpdRestoreResultFileName();
  EXPECT_EQ(Result.substr(Result.size() - 4), ".log");
  EXPECT_NE(Result.find("ParaRestoreResult_FwUpd_1234_AB_"), std::string::npos);
}

// The program folder and the firmware folder named with umlauts, an identification of 300
// characters with control characters: the folder chosen in the dialog reaches the image, the
// backup's name fits the file system and the log names the files as the technician reads them.
TEST_F(FirmwareUpdateTabTest, FoldersWithUmlautsAndALongIdentification)
{
  const std::string Kennung = "A\x01" "B\x1B" "C\nD\tE\x7F" + std::string(300, '\xDC');
  OpenAndRead(false, [this, &Kennung] { ASSERT_TRUE(Sim->SetParameterValue(3, Kennung)); });
  ASSERT_EQ(Window->GetControlText("EKennung"), Kennung);
  TSimBootKnobs B;
  B.ValuesAfterRestart = {{64, "010.000.000.009"}};
  SetBoot(B);
  const std::string ExeDir = Folder + "Programm Müller/";
  ASSERT_TRUE(QDir().mkpath(QString::fromUtf8(ExeDir.c_str())));
  CopyDataFile("DDfuPara.dat", ExeDir);
  Window->FExeDir = ExeDir;
  const QString FwFolder = FwDir.filePath(QStringLiteral("Firmware Müller"));
  ASSERT_TRUE(QDir().mkpath(FwFolder));
  WriteFwTestImage(FwFolder.toStdString() + "/", MakeFwTestImage());
  Dialogs.QueueFileChoice(FwFolder);
  Window->Control<QAbstractButton>("sbtnFwUpdBinVerz")->click();
  Window->Control<QAbstractButton>("sbtnFwUpdBinInfo")->click();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("ZTK_4.BIN:\n  Typ: 4\n"))) << Dialogs.Shown[0].Text.toStdString();

  ClickUpdate();
  EXPECT_EQ(Result(), "Firmware-Update erfolgreich") << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  EXPECT_EQ(Sim->ParameterValue(64), "192.168.001.050") << "restored from the backup in the program folder";
  const std::string Log = ReadFileToString(ExeDir + "test_e2e_FwUpdate.log", false);
  EXPECT_NE(Log.find("Firmware-Updatedatei: " + Latin1(FwFolder.toStdString()) + "/ZTK_4.BIN\tOK"), std::string::npos)
      << Log;
  const std::string Saved = Latin1("Parameter der DSfG-DFÜ gespeichert in ") + Latin1(ExeDir) + "ParaSave_FwUpd_" +
                            Sim->ParameterValue(103) + "_A_B_C_D_E_\xDC\xDC";
  const size_t At = Log.find(Saved);
  ASSERT_NE(At, std::string::npos) << Log;
  const size_t NameAt = Log.find("ParaSave_FwUpd_", At);
  const std::string Name = Log.substr(NameAt, Log.find('\t', NameAt) - NameAt);
  EXPECT_EQ(Name.substr(Name.size() - 4), ".tmp");
  // Each 0xDC takes two bytes in the file system's name.
  EXPECT_LE(PathBytes(QString::fromLatin1(Name.c_str())).size(), static_cast<size_t>(NAME_MAX)) << Name;
}

// The parameters the new firmware lacks, and how the warning names them (one: singular).
struct TLackingCase
{
  const char* Name;
  std::vector<int> Dropped;
  const char* Named;
};

void PrintTo(const TLackingCase& ACase, std::ostream* AOut)
{
  *AOut << ACase.Name;
}

class NewFirmwareLackingTest : public FirmwareUpdateTabTest, public ::testing::WithParamInterface<TLackingCase>
{
};

TEST_P(NewFirmwareLackingTest, SavedParametersKeepsBothFilesAndSaysSo)
{
  OpenAndRead(false);
  TSimBootKnobs B;
  B.ValuesAfterRestart = {{62, "1"}};
  B.DroppedAfterRestart = GetParam().Dropped;
  SetBoot(B);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  ClickUpdate();

  EXPECT_EQ(Result(), "Firmware-Update erfolgreich");
  const QStringList Saved = Files("ParaSave_FwUpd_*.tmp");
  const QStringList Results = Files("ParaRestoreResult_FwUpd_*.log");
  ASSERT_EQ(Saved.size(), 1);
  ASSERT_EQ(Results.size(), 1);
  ASSERT_EQ(Dialogs.Shown.size(), 2u) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  const TMessageRequest& Box = Dialogs.Shown[1];
  EXPECT_EQ(Box.Type, TMsgType::Warnung);
  EXPECT_TRUE(Box.Text.contains(QString::fromUtf8(GetParam().Named))) << Box.Text.toStdString();
  EXPECT_TRUE(Box.Text.contains(QStringLiteral("Datei mit gesicherten Parametern:\n") + Dir.filePath(Saved[0])));
  EXPECT_TRUE(Box.Text.endsWith(QStringLiteral("Datei mit Ergebnis der Parameter-Wiederherstellung:\n") +
                                Dir.filePath(Results[0])));
  EXPECT_EQ(Sim->ParameterValue(62), "24"); // what could be restored was
}

INSTANTIATE_TEST_SUITE_P(
    Firmware, NewFirmwareLackingTest,
    ::testing::Values(TLackingCase{"OneParameter", {452}, "die neue Firmware kennt den Parameter 0452 nicht."},
                      TLackingCase{"TwoParameters", {54, 452}, "die neue Firmware kennt die Parameter 0054, 0452 nicht."}),
    [](const ::testing::TestParamInfo<TLackingCase>& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(FirmwareUpdateTabTest, UnitWithoutParametersAfterTheUpdateFailsTheRestore)
{
  OpenAndRead(false);
  TSimBootKnobs B;
  B.NoParametersAfterRestart = true;
  SetBoot(B);
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage());
  ClickUpdate();

  EXPECT_EQ(Result(), ErrorGroupText(FwUpdErrorGroup) + ": " +
                          ErrorCodeText(FwUpdErrorGroup, FwUpdError::UnitParametersEmpty));
  EXPECT_EQ(ErrorCodeText(FwUpdErrorGroup, FwUpdError::UnitParametersEmpty),
            Latin1("Parameter-Antwort des Geräts enthält keine Parameter"));
  EXPECT_EQ(Window->FwUpdResultColor(), QColor(255, 0, 0));
  EXPECT_FALSE(Checked("cbFwUpdParaRestore"));
  EXPECT_EQ(Count("C"), 0); // nothing written
  const QStringList Saved = Files("ParaSave_FwUpd_*.tmp");
  ASSERT_EQ(Saved.size(), 1);
  ASSERT_FALSE(Dialogs.Shown.empty());
  EXPECT_EQ(Dialogs.Shown.back().Type, TMsgType::Fehler);
  EXPECT_TRUE(Dialogs.Shown.back().Text.startsWith(
      Txt("Das automatische Rückspeichern der Parameter konnte nicht durchgeführt werden !")));
  EXPECT_TRUE(Dialogs.Shown.back().Text.endsWith(Dir.filePath(Saved[0])));
}

// The data sheet after an update shows the unit as it is now, never the firmware before.
TEST_F(FirmwareUpdateTabTest, DataSheetAfterTheUpdateOverTcpWaitsForANewRead)
{
  const QString Pdf = UpdateAndPrintDataSheet(false);
  ASSERT_FALSE(Pdf.isEmpty());
  EXPECT_EQ(Dialogs.PrinterRequests, 0);
  EXPECT_FALSE(QFile::exists(Pdf));
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Warnung);
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith(Txt("Die Geräteparameter wurden seit dem Firmware-Update nicht neu "
                                                   "gelesen.")))
      << Dialogs.Shown[0].Text.toStdString();
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(Txt("Geräteinformation lesen und Inbetriebnahme starten ...")));

  Window->Control<QAbstractButton>("BtnStartDevRead")->click();
  ASSERT_TRUE(Window->DeviceRead());
  Window->btnEndeDatenblattClick();
  const QStringList Pages = PdfPages(Pdf);
  ASSERT_FALSE(Pages.isEmpty()) << "pdftotext (poppler-utils) installed?";
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("V01.02"))) << Pages[0].toStdString();
  EXPECT_FALSE(Pages[0].contains(QStringLiteral("V2.31")));
}

// On the direct line the connection stands: entering the list reads the unit anew, and the
// sheet prints the new firmware at once.
TEST_F(FirmwareUpdateTabTest, DataSheetAfterTheUpdateOnTheDirectLinePrintsTheNewFirmware)
{
  const QString Pdf = UpdateAndPrintDataSheet(true);
  ASSERT_FALSE(Pdf.isEmpty());
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join(QLatin1Char('|')).toStdString();
  const QStringList Pages = PdfPages(Pdf);
  ASSERT_FALSE(Pages.isEmpty()) << "pdftotext (poppler-utils) installed?";
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("V01.02"))) << Pages[0].toStdString();
}
} // namespace
