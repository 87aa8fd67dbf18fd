// The firmware update page's own logic, without a unit: the folder's file list, the steps as
// the update reports them and their reset, the build dates as the page shows them, and the
// information button that needs a folder (the update against the simulated unit:
// tests/e2e/firmware_update_tab_test.cpp).
#include "tests/support/fw_test_image.h"
#include "tests/ui/support/dialog_recorder.h"
#include "ui/shared/qt_text.h"
#include "ui/window/main_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
// The window on a settings file of its own, the firmware folder an empty one.
class FirmwarePageTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    ASSERT_TRUE(Dir.isValid());
    ASSERT_TRUE(FwDir.isValid());
    Window = std::make_unique<TFormMainPendrix>(QStringList{}, Dir.filePath("pendrix.ini").toStdString());
    Window->SetControlText("eFwUpdBinVerz", FwDir.path().toStdString());
  }
  QString List()
  {
    Dialogs.Shown.clear();
    Window->Control<QAbstractButton>("sbtnFwUpdBinInfo")->click();
    EXPECT_EQ(Dialogs.Shown.size(), 1u);
    return Dialogs.Shown.empty() ? QString() : Dialogs.Shown[0].Text;
  }
  std::string Path(const std::string& AName) const { return FwDir.path().toStdString() + "/" + AName; }

  QTemporaryDir Dir;
  QTemporaryDir FwDir;
  TDialogRecorder Dialogs;
  std::unique_ptr<TFormMainPendrix> Window;
};

// The folder's file list.
class FirmwareFileListTest : public FirmwarePageTest
{
};

TEST_F(FirmwareFileListTest, ListsFiveAtMostSkipsFifosAndDoesNotReadHugeFiles)
{
  EXPECT_EQ(List(), Txt("Das ausgewählte Verzeichnis enthält keine Firmwareupdate-Dateien !"));

  // A FIFO of a firmware file's name is never opened (it would block), nor is a folder.
  ASSERT_EQ(mkfifo(Path("ZTK_8.BIN").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(Path("ZTK_9.BIN").c_str(), 0700), 0);
  TFwTestImageSpec S;
  S.Version = 123;
  WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage(S), 4);
  EXPECT_EQ(List(), Txt("Im ausgewählten Verzeichnis enthaltene Firmwareupdate-Dateien:\n\nZTK_4.BIN:\n"
                        "  Typ: 4\n  Version: 01.23\n  Erstellt am: 01.03.2025 12:30:00"));

  // Above 10,000,000 bytes: named, not read.
  {
    std::ofstream Big(Path("ZTK_5.BIN"), std::ios::binary);
  }
  ASSERT_EQ(truncate(Path("ZTK_5.BIN").c_str(), 10000001), 0);
  EXPECT_TRUE(List().contains(Txt("ZTK_5.BIN:\n  Datei zu groß")));

  for (int T = 10; T < 15; ++T)
    WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage(S), T);
  const QString Seven = List();
  EXPECT_EQ(Seven.count(QStringLiteral(".BIN:")), 5);
  EXPECT_TRUE(Seven.endsWith(QStringLiteral("\n. . .")));
}

// A file of the firmware name that is no image is named invalid instead of "Typ: -1" with an
// empty version and date.
TEST_F(FirmwareFileListTest, FileThatIsNoImageIsNamedInvalid)
{
  TFwTestImageSpec Unreadable;
  Unreadable.BuildDate = "AABBCCDDEEFF";
  TFwTestImageSpec TooLarge;
  TooLarge.Length = 0x100001;
  const struct
  {
    const char* Case;
    std::string Image;
  } Cases[] = {
      {"too short for type, version and date", std::string(100, 'x')},
      {"without the version word", MakeFwTestImage().substr(0, 0xFE072)},
      {"every page empty", std::string(0xFE08E, '\xFF')},
      {"build date unreadable", MakeFwTestImage(Unreadable)},
      {"larger than the flash", MakeFwTestImage(TooLarge)},
  };
  for (const auto& C : Cases)
  {
    SCOPED_TRACE(C.Case);
    const std::string File = WriteFwTestImage(FwDir.path().toStdString() + "/", C.Image, 6);
    EXPECT_EQ(List(), Txt("Im ausgewählten Verzeichnis enthaltene Firmwareupdate-Dateien:\n\nZTK_6.BIN:\n"
                          "  Keine gültige Firmwareupdate-Datei"));
    ASSERT_EQ(unlink(File.c_str()), 0);
  }
}

TEST_F(FirmwareFileListTest, ExactlyFiveFilesEndWithTheDotsToo)
{
  for (int T = 1; T <= 5; ++T)
    WriteFwTestImage(FwDir.path().toStdString() + "/", MakeFwTestImage(), T);
  const QString Five = List();
  EXPECT_EQ(Five.count(QStringLiteral(".BIN:")), 5);
  EXPECT_TRUE(Five.endsWith(QStringLiteral("\n. . .")));
}

// ---------------------------------------------------------------------------------------
// The steps

const char* const Boxes[] = {"cbFwUpdStarten",      "cbFwUpdAktVersionLesen", "cbFwUpdParaSichern",
                             "cbFwUpdUebertragen",  "cbFwUpdFlashen",         "cbFwUpdNeueVerbindung",
                             "cbFwUpdSpeichertest", "cbFwUpdParaRestore"};

// What a step reported by the update shows: the box it ticks and the label of the step that
// runs next, in bold (none after the last ones).
struct TStepCase
{
  int Step;
  const char* Ticked;
  const char* Bold;
};

const TStepCase StepCases[] = {
    {1, "cbFwUpdAktVersionLesen", "lFwUpdParaSichern"},  {2, "cbFwUpdParaSichern", "lFwUpdUebertragen"},
    {3, "cbFwUpdUebertragen", "lFwUpdFlashen"},          {4, "cbFwUpdFlashen", "lFwUpdNeueVerbindung"},
    {5, "cbFwUpdParaRestore", nullptr},                  {6, "cbFwUpdNeueVerbindung", nullptr},
};

class FirmwareStepsTest : public FirmwarePageTest
{
protected:
  std::vector<std::string> TickedBoxes() const
  {
    std::vector<std::string> Ticked;
    for (const char* Box : Boxes)
      if (Window->GetControlChecked(Box))
        Ticked.push_back(Box);
    return Ticked;
  }
  std::vector<std::string> BoldLabels() const
  {
    std::vector<std::string> Bold;
    for (const QLabel* Label : Window->Control<QWidget>("gbFwUpdStatus")->findChildren<QLabel*>())
      if (Label->font().bold())
        Bold.push_back(Label->objectName().toStdString());
    return Bold;
  }
};

TEST_F(FirmwareStepsTest, EachStepTicksItsBoxAndShowsTheNextInBold)
{
  for (const TStepCase& C : StepCases)
  {
    SCOPED_TRACE(C.Step);
    Window->ResetFwUpdStatus();
    Window->ShowFwUpdStep(C.Step);
    EXPECT_EQ(TickedBoxes(), std::vector<std::string>{C.Ticked});
    EXPECT_EQ(BoldLabels(), C.Bold != nullptr ? std::vector<std::string>{C.Bold} : std::vector<std::string>{});
  }
  // A step the update does not report changes no box and leaves no label bold.
  Window->ShowFwUpdStep(7);
  EXPECT_EQ(TickedBoxes(), std::vector<std::string>{"cbFwUpdNeueVerbindung"});
  EXPECT_TRUE(BoldLabels().empty());
}

// Before an update everything of the last one is cleared: ticks, bold steps, the memory test
// row, the result with its colour, the unit's firmware and the new firmware's panel.
TEST_F(FirmwareStepsTest, ResetClearsEverythingOfTheLastUpdate)
{
  for (const char* Box : Boxes)
    Window->SetControlChecked(Box, true);
  Window->ShowFwUpdStep(4);
  Window->SetControlVisible("cbFwUpdSpeichertest", true);
  Window->SetControlVisible("lFwUpdSpeichertest", true);
  Window->SetControlVisible("pFwUpdFirmwareNeu", true);
  Window->SetControlText("pFwUpdErgebnis", "Firmware-Update erfolgreich");
  Window->ShowFwUpdGeraeteInfo("4", "02.31", "20240312103000");
  Window->SetControlText("pFwUpdVersionNeu", "01.02");
  EXPECT_EQ(Window->GetControlText("pFwUpdBuild"), "12.03.2024 10:30:00");

  Window->ResetFwUpdStatus();
  EXPECT_TRUE(TickedBoxes().empty());
  EXPECT_TRUE(BoldLabels().empty());
  EXPECT_FALSE(Window->IsShown("cbFwUpdSpeichertest"));
  EXPECT_FALSE(Window->IsShown("lFwUpdSpeichertest"));
  EXPECT_FALSE(Window->IsShown("pFwUpdFirmwareNeu"));
  EXPECT_EQ(Window->GetControlText("pFwUpdErgebnis"), "");
  EXPECT_EQ(Window->FwUpdResultColor(), Window->palette().color(QPalette::Button));
  for (const char* Panel : {"pFwUpdTyp", "pFwUpdVersion", "pFwUpdBuild", "pFwUpdVersionNeu"})
    EXPECT_EQ(Window->GetControlText(Panel), "") << Panel;
}

TEST(FirmwareBuildDate, ShownAsDayMonthYearAndTime)
{
  EXPECT_EQ(TFormMainPendrix::FormatFwBuildDate("20170301123000"), "01.03.2017 12:30:00");
  // A short stamp keeps the parts it has; nothing is read beyond its end.
  EXPECT_EQ(TFormMainPendrix::FormatFwBuildDate("2017"), "..2017 ::");
  EXPECT_EQ(TFormMainPendrix::FormatFwBuildDate(""), ".. ::");
}

// The file list needs a folder: without one its button cannot be pressed.
TEST_F(FirmwarePageTest, InformationButtonWantsAFolder)
{
  auto* Info = Window->Control<QAbstractButton>("sbtnFwUpdBinInfo");
  EXPECT_TRUE(Info->isEnabled());
  Window->SetControlText("eFwUpdBinVerz", "");
  EXPECT_FALSE(Info->isEnabled());
  Window->SetControlText("eFwUpdBinVerz", FwDir.path().toStdString());
  EXPECT_TRUE(Info->isEnabled());
}
} // namespace
