// The parameter list page in the real window against the simulated unit: the list, changing
// one parameter, backup, restore by differences with its result, the data sheet, and the
// offline editing of parameter files (those without the unit).
#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/file_helpers.h"
#include "foundation/program_files.h"
#include "foundation/string_helpers.h"
#include "tests/ui/support/sim_window_fixture.h"
#include "tests/ui/support/modal_helper.h"
#include "tests/ui/support/pdf_text.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"
#include "ui/shared/my_edit.h"
#include "ui/dialogs/para_eingabe_dlg.h"
#include "ui/dialogs/para_restore_result_dlg.h"
#include "ui/pages/parameter_list/parameter_list_page.h"
#include "ui/shared/qt_text.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// 2025-01-01 12:00:00: the unit's clock stands still, so two reads give the same telegram.
constexpr int64_t UnitClock = 1735732800;

// Runs the real main window against the simulated unit. Commands() and Writes() show what reached
// the unit, and Dir holds the files each test writes.
class ParameterListTest : public SimWindowTest
{
protected:
  // Reads the unit over TCP/IP from the Start tab and enters the list page.
  void ConnectAndEnterList(TSimGeneration AGeneration = TSimGeneration::NG)
  {
    // Only another generation replaces the simulator, with a TCP one built from that generation's
    // profile; for NG the fixture's own simulator stays. A failed start stops just this helper,
    // not the calling test.
    if (AGeneration != TSimGeneration::NG)
    {
      Sim->Stop();
      TSimOptions Options;
      Options.Tcp = true;
      Options.ProfilePath = SimDefaultProfile(AGeneration);
      Sim = std::make_unique<TUnitSimulator>(Options);
      std::string Error;
      ASSERT_TRUE(Sim->Start(Error)) << Error;
    }
    // The stopped clock is set before the first read, so every read in the test carries the same
    // time.
    Sim->SetWallClock([] { return UnitClock; });
    ReadUnit(Sim->ParameterValue(61));
    EnterList();
    // Cleared after the page is entered, so Commands() and Writes() show only what the test itself
    // causes.
    Sim->ClearRecords();
  }

  // Builds a new window on the same ini file, picks offline on the Start tab and enters the list.
  // Called mid-test, it drops the previous window and its state, but not what Dialogs has
  // recorded.
  void OpenOffline()
  {
    Window = std::make_unique<TFormMainPendrix>(QStringList{}, IniFile);
    Click("rbStartOffline");
    EnterList();
  }

  void EnterList() { Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsParameterliste")); }
  TParameterListPage& Page() const { return *Window->FParameterList; }
  QTreeWidget* List() const { return Window->Control<QTreeWidget>("lvParameter"); }
  // Finds the row whose column 0 is the number ANr, or -1 when the parameter is not listed, e.g.
  // hidden by the filter or offline.
  int RowOf(int ANr) const
  {
    for (int I = 0; I < List()->topLevelItemCount(); ++I)
      if (List()->topLevelItem(I)->text(0) == QString::number(ANr))
        return I;
    return -1;
  }
  QString ValueOf(int ANr) const
  {
    const int Row = RowOf(ANr);
    // An unlisted parameter gives an empty text, just like an empty value, so callers use RowOf
    // where the two must be told apart.
    return Row < 0 ? QString() : List()->topLevelItem(Row)->text(1);
  }
  void Select(int ANr) const
  {
    const int Row = RowOf(ANr);
    // An unlisted parameter fails the test, but only this helper returns, leaving the current row
    // as it was.
    ASSERT_GE(Row, 0) << ANr;
    List()->setCurrentItem(List()->topLevelItem(Row));
  }
  // Changes the selected parameter through its dialog to the typed text.
  void ChangeSelectedTo(const QString& AText)
  {
    // Shown proves the button opened a dialog at all, and the title check proves it is the change
    // dialog.
    bool Shown = false;
    OnNextModal<TParaEingabeDlg>(
        [&](TParaEingabeDlg& ADialog)
        {
          Shown = true;
          EXPECT_EQ(ADialog.windowTitle(), QStringLiteral("Parameter ändern"));
          ADialog.eWert->setText(AText);
          ADialog.bbtnUebertragen->click();
        });
    Click("btnParaAendern");
    EXPECT_TRUE(Shown);
  }
  // The result of a change: a plain box, no picture, the application's title, one button.
  static void ExpectResultBox(const TMessageRequest& ABox, const QString& AText)
  {
    EXPECT_EQ(ABox.Text, AText);
    EXPECT_EQ(ABox.Title, QStringLiteral("Pendrix"));
    EXPECT_EQ(ABox.Icon, TMsgIcon::None);
    EXPECT_EQ(ABox.Buttons, TMsgButtons::Ok);
  }
  bool Sent(const std::string& ACommand) const
  {
    // Compares each recorded command whole, not by prefix, so Sent("B") finds only a command that
    // is B alone.
    for (const std::string& Command : Commands())
      if (Command == ACommand)
        return true;
    return false;
  }
  std::string Path(const char* AName) const { return Dir.filePath(QString::fromLatin1(AName)).toStdString(); }
  void WriteFile(const std::string& AName, const std::string& AContent) const
  {
    ASSERT_TRUE(WriteStringToFile(AContent, AName, true, false, false));
  }
  // The unit's answer to "sb" as the program reads it.
  std::string UnitTelegram() const
  {
    std::string Answer;
    // A live read through the program's device, so it adds to the simulator's record; tests call
    // it before Sim->ClearRecords. Two such reads match only because the unit's clock is stopped.
    EXPECT_TRUE(Window->FDevice->ReadParameterTelegramSB(Answer));
    return Answer;
  }
};

// AText with the value of record ANr of a 'b' telegram replaced by AValue, or the record
// removed when ARemove.
std::string WithValue(std::string AText, int ANr, const std::string& AValue, bool ARemove = false)
{
  char Key[8];
  // E.g. ANr 10 gives the key 0010.
  std::snprintf(Key, sizeof(Key), "%04d", ANr);
  const size_t Start = AText.find(std::string(1, US) + Key);
  // The record is first searched with its leading US. If that is not found, the key is searched
  // bare; either way At points at the key.
  const size_t At = Start != std::string::npos ? Start + 1 : AText.find(Key);
  // The record ends at the next US, or at the ETX after the last record.
  const size_t End = AText.find_first_of(std::string{US, ETX}, At);
  if (ARemove)
    return AText.erase(At - 1, End - At + 1);
  // Only the text between the record's last RS and its end is replaced, so the other fields stay
  // as they were.
  const size_t ValueAt = AText.rfind(RS, End) + 1;
  return AText.replace(ValueAt, End - ValueAt, AValue);
}
} // namespace

TEST_F(ParameterListTest, EnteringTheListFillsItAndTheFilterKeepsTheRowPosition)
{
  ConnectAndEnterList();
  ASSERT_GT(List()->topLevelItemCount(), 40);
  // The participants read on connecting are those of the simulated unit's bus.
  EXPECT_EQ(Window->GetControlText("pDSfGTeilnehmer"), "ACFW");
  EXPECT_EQ(ToBytes(ValueOf(3)), Sim->ParameterValue(3));
  // The list keeps the telegram's order, so parameter 4 is the fourth row.
  EXPECT_EQ(RowOf(4), 3) << "telegram order";
  EXPECT_EQ(List()->currentItem(), List()->topLevelItem(0)) << "the first row is selected";

  // Not changeable (the unit refuses writes of 4): the button is off and the list says why.
  Select(4);
  EXPECT_FALSE(Window->Control<QWidget>("btnParaAendern")->isEnabled());
  // Called directly, so the disabled button is bypassed, and the handler explains the refusal by
  // the parameter's name.
  Page().btnParaAendernClick();
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Der Parameter 'Softwareversion' ist nicht einstellbar."));

  // The popup menu's entry follows the same rule each time the menu opens.
  auto* Menu = Window->Control<QMenu>("pmParameter");
  auto* Entry = Window->Control<QAction>("pmiParaAendern");
  // The entry's state is set each time the menu opens, from the row selected then.
  Page().pmParameterPopup(QPoint(5, 5));
  EXPECT_FALSE(Entry->isEnabled());
  Menu->close();
  Select(3);
  EXPECT_TRUE(Window->Control<QWidget>("btnParaAendern")->isEnabled());
  Page().pmParameterPopup(QPoint(5, 5));
  EXPECT_TRUE(Entry->isEnabled());
  Menu->close();
  // A double click opens the change as the button does.
  bool Opened = false;
  OnNextModal<TParaEingabeDlg>(
      [&](TParaEingabeDlg& ADialog)
      {
        Opened = true;
        ADialog.btnAbbruch->click();
      });
  emit List()->itemDoubleClicked(List()->topLevelItem(RowOf(3)), 0);
  EXPECT_TRUE(Opened);
  EXPECT_TRUE(Sim->Telegrams().empty()) << "nothing is written after Abbruch";

  Select(4);
  const int All = List()->topLevelItemCount();
  // The filter hides the parameters that cannot be changed, 4 among them.
  Click("chbParaAenderbare");
  EXPECT_LT(List()->topLevelItemCount(), All);
  EXPECT_EQ(RowOf(4), -1);
  EXPECT_EQ(List()->currentItem(), List()->topLevelItem(3)) << "the same row position, not the same parameter";
  EXPECT_TRUE(Sim->Telegrams().empty()) << "the filter reads nothing";

  // Offline mode on the Start tab clears the list.
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsStart"));
  // Going offline clears the list even though its page is not the current one.
  Click("rbStartOffline");
  EXPECT_EQ(List()->topLevelItemCount(), 0);
}

TEST_F(ParameterListTest, OnlineChangeWritesTheTrimmedValueAndReadsTheUnitAgain)
{
  ConnectAndEnterList();
  Select(3);
  ChangeSelectedTo(QStringLiteral("NEU"));
  EXPECT_EQ(Writes(), (std::vector<std::string>{"C003NEU"})) << "trailing blanks are not sent first";
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  ExpectResultBox(Dialogs.Shown[0], QStringLiteral("Parametrierung erfolgreich"));
  EXPECT_EQ(Sim->ParameterValue(3), "NEU");
  EXPECT_TRUE(Sent("B")) << "the unit is read again";
  // The unit's value, the re-read and the list all agree, so the list shows what the unit holds,
  // not the typed text.
  EXPECT_EQ(ValueOf(3), QStringLiteral("NEU"));
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_TRUE(Window->Control<QWidget>("btnParaAendern")->isEnabled());
}

TEST_F(ParameterListTest, RefusedChangeIsNeverASuccessAlsoForAValueOfBlanks)
{
  ConnectAndEnterList();
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.RefuseWith = '!';
  // Every command starting with C, so every write, is refused with '!'.
  Knobs.RefuseFor = "C";
  Sim->SetKnobs(Knobs);
  Select(3);
  ChangeSelectedTo(QStringLiteral("  "));
  // Blanks trim to nothing: the first attempt sends no value, the second the padded one.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"C003", "C003" + std::string(Sim->ParameterValue(3).size(), ' ')}));
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  // Two refused attempts give a single failure report, with the refusal's reason.
  ExpectResultBox(Dialogs.Shown[0], QStringLiteral("Parametrierung fehlgeschlagen: Parameteränderung ist nicht möglich"));
  EXPECT_TRUE(Sent("B")) << "the list is read again";
  EXPECT_TRUE(Window->PC()->isEnabled());
}

TEST_F(ParameterListTest, LineGoneDuringAChangeIsReportedOnceWithoutASecondAttempt)
{
  ConnectAndEnterList();
  TSimKnobs Knobs = Sim->Knobs();
  // The simulator drops the line partway through its answer to the write.
  Knobs.DropMidAnswer = true;
  Sim->SetKnobs(Knobs);
  Select(3);
  ChangeSelectedTo(QStringLiteral("NEU"));
  // A broken line gets no second, padded attempt, unlike a refusal.
  EXPECT_EQ(Writes().size(), 1u);
  // The loss is reported first, then the result, in that order.
  ASSERT_EQ(Dialogs.Texts(),
            (QStringList{QStringLiteral("Verbindung wurde unterbrochen"), QStringLiteral("Parametrierung fehlgeschlagen")}));
  ExpectResultBox(Dialogs.Shown[1], QStringLiteral("Parametrierung fehlgeschlagen"));
  EXPECT_FALSE(Sent("B")) << "nothing is read over the dead line";
  EXPECT_TRUE(Window->PC()->isEnabled());
}

TEST_F(ParameterListTest, BackupWritesTheUnitsAnswerUnderASanitisedName)
{
  ConnectAndEnterList();
  // An identifier with a slash, a colon and trailing blanks; the proposed name below drops all
  // three to AB12.
  Window->SetControlText("EKennung", "AB/12:  ");
  const std::string File = Path("backup.par");
  Dialogs.QueueFileChoice(QString::fromStdString(File));
  EXPECT_TRUE(ClickKeepsWindowLocked("btnParaBackup"));
  ASSERT_EQ(Dialogs.FileRequests.size(), 1u);
  EXPECT_EQ(Dialogs.FileRequests[0].Title, QStringLiteral("Parameter sichern unter"));
  EXPECT_EQ(Dialogs.FileRequests[0].FileName,
            QString::fromStdString("NG_AB12_" + Sim->ParameterValue(103) + ".par"));
  // The backup reads with 1B00, not with the list's B.
  EXPECT_TRUE(Sent("1B00"));
  const std::string Saved = ReadFileToString(File, false);
  ASSERT_FALSE(Saved.empty());
  // The comparison with a second read works only because the clock is stopped, so both telegrams
  // carry the same time.
  EXPECT_EQ(Saved, UnitTelegram()) << "byte for byte the unit's answer, no line end";
  EXPECT_EQ(Saved.substr(0, 2), std::string(1, STX) + "b");
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
}

TEST_F(ParameterListTest, RestoreWritesOnlyTheDifferingChangeableParameters)
{
  ConnectAndEnterList();
  // Built from the unit's own telegram, the file differs only in the records changed below.
  std::string Text = UnitTelegram();
  Text = WithValue(Text, 1, "010203");         // the clock is never set back
  Text = WithValue(Text, 2, "990101");
  Text = WithValue(Text, 3, "AUS DATEI");      // written
  Text = WithValue(Text, 4, "V9.99");          // refused by the unit
  Text = WithValue(Text, 10, "X");             // written
  Text = WithValue(Text, 15, {}, true);        // not in the file
  const std::string File = Path("NG_X.par");
  WriteFile(File, Text);
  // Drops the reads made while building the file.
  Sim->ClearRecords();
  const std::string OldKennung = Sim->ParameterValue(3);

  std::vector<QStringList> Rows;
  std::string Export;
  OnNextModal<TFormParaRestoreResultDlg>(
      [&](TFormParaRestoreResultDlg& ADialog)
      {
        // Copies the first four columns of every result row while the dialog is open.
        for (int I = 0; I < ADialog.lvParaResult->topLevelItemCount(); ++I)
        {
          QStringList Row;
          for (int C = 0; C < 4; ++C)
            Row << ADialog.lvParaResult->topLevelItem(I)->text(C);
          Rows.push_back(Row);
        }
        // The export's file choice is queued inside the handler, because the restore's own choice
        // has already been used by then.
        Dialogs.QueueFileChoice(QString::fromStdString(Path("ergebnis.txt")));
        // rbFehler limits the export to the failed rows.
        ADialog.rbFehler->click();
        ADialog.bbtnParaSpeichernClick();
        Export = ReadFileToString(Path("ergebnis.txt"), false);
        ADialog.reject();
      });
  // The restore asks for its file first, so this choice is queued before the click.
  Dialogs.QueueFileChoice(QString::fromStdString(File));
  Click("btnParaRestore");

  // 1 and 2 are not written, 4 is tried and refused, and 15 is absent from the file, so it is not
  // sent.
  EXPECT_EQ(Writes(), (std::vector<std::string>{"C003AUS DATEI", "C004V9.99", "C010X"}));
  // Four rows: the three tried writes and the parameter absent from the file.
  ASSERT_EQ(Rows.size(), 4u) << Dialogs.Texts().join('|').toStdString();
  EXPECT_EQ(Rows[0], (QStringList{"3", "Kennung", ToQString(OldKennung), "AUS DATEI"}));
  EXPECT_EQ(Rows[1][0], QStringLiteral("4"));
  EXPECT_EQ(Rows[1][3], QString()) << "a failed write has no new value";
  EXPECT_EQ(Rows[2][0], QStringLiteral("10"));
  EXPECT_EQ(Rows[2][3], QStringLiteral("X"));
  EXPECT_EQ(Rows[3][0], QStringLiteral("15"));
  EXPECT_EQ(Rows[3][3], QString()) << "not in the file";
  // Only row 4 is exported: failed, with its old value and an empty new one, tab-separated with
  // CRLF line ends.
  EXPECT_EQ(Export, "Status\tNr.\tBezeichnung\tWert alt\tWert neu\r\nNicht erfolgreich\t4\tSoftwareversion\t" +
                        Rows[1][2].toStdString() + "\t\r\n");
  // The result name follows the restored file: NG_X.par gives NG_X_ParaErg.txt.
  EXPECT_EQ(Dialogs.FileRequests.back().FileName, QStringLiteral("NG_X_ParaErg.txt"));
  EXPECT_EQ(Sim->ParameterValue(3), "AUS DATEI");
  EXPECT_EQ(ValueOf(3), QStringLiteral("AUS DATEI")) << "the list shows the unit as read again";
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
}

TEST_F(ParameterListTest, RestoreOnAnOlderUnitLeavesWhatItsDefinitionsMarkFixed)
{
  // The older unit stays silent to the clock read: its five-second wait passes on the
  // fixture's fast clock.
  ConnectAndEnterList(TSimGeneration::KVR);
  // The window took the unit for the older generation.
  ASSERT_TRUE(Window->FDevice->FOldGeneration);
  // 'B' records: three digits and the value. 4 (Softwareversion) is fixed by the definitions.
  std::string Text = ReadFileToString(ProgramDir() + "SimDfueKVR.par", false);
  // A pattern that is not found fails the test only inside the lambda, and Text keeps that part
  // unchanged.
  auto Replace = [&Text](const std::string& AOld, const std::string& ANew)
  {
    const size_t At = Text.find(AOld);
    ASSERT_NE(At, std::string::npos) << AOld;
    Text.replace(At, AOld.size(), ANew);
  };
  Replace(std::string(1, US) + "003DF\xDC-Sim KVR " + US, std::string(1, US) + "003KVR NEU" + US);
  Replace(std::string(1, US) + "004V1.07", std::string(1, US) + "004V9.99");
  // The first record follows STX and B directly, with no US, so it is matched by that start.
  Replace(std::string(1, STX) + "B001120000", std::string(1, STX) + "B001235959");
  const std::string File = Path("KVR_X.par");
  WriteFile(File, Text);
  Sim->ClearRecords();

  int Rows = -1;
  OnNextModal<TFormParaRestoreResultDlg>(
      [&](TFormParaRestoreResultDlg& ADialog)
      {
        Rows = ADialog.lvParaResult->topLevelItemCount();
        ADialog.reject();
      });
  Dialogs.QueueFileChoice(QString::fromStdString(File));
  Click("btnParaRestore");
  EXPECT_TRUE(Sent("B")) << "the older unit's whole parameter set";
  // Only 003 is written; the changed 001 and the fixed 004 are left alone.
  EXPECT_EQ(Writes(), std::vector<std::string>{"C003KVR NEU"});
  // One result row, for 003.
  EXPECT_EQ(Rows, 1);
  // Only the start of the unit's value is compared.
  EXPECT_EQ(Sim->ParameterValue(4).substr(0, 5), "V1.07");
}

TEST_F(ParameterListTest, RestoreStopsAtALostLine)
{
  ConnectAndEnterList();
  std::string Text = UnitTelegram();
  Text = WithValue(Text, 3, "AUS DATEI");
  Text = WithValue(Text, 10, "X");
  // Three records differ, so three writes would be due.
  Text = WithValue(Text, 24, "99");
  const std::string File = Path("NG_X.par");
  WriteFile(File, Text);
  Sim->ClearRecords();
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.DropAfterTelegrams = 3; // the clock read, "sb" and the first write are answered
  Sim->SetKnobs(Knobs);

  std::vector<std::pair<QString, QString>> Rows; // number, new value
  OnNextModal<TFormParaRestoreResultDlg>(
      [&](TFormParaRestoreResultDlg& ADialog)
      {
        for (int I = 0; I < ADialog.lvParaResult->topLevelItemCount(); ++I)
          Rows.emplace_back(ADialog.lvParaResult->topLevelItem(I)->text(0), ADialog.lvParaResult->topLevelItem(I)->text(3));
        ADialog.rbOhne->click();
        EXPECT_EQ(ADialog.lvParaResult->topLevelItemCount(), 1) << "the parameter after the loss is not done";
        ADialog.reject();
      });
  Dialogs.QueueFileChoice(QString::fromStdString(File));
  Click("btnParaRestore");

  EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Verbindung wurde unterbrochen")}) << "one loss report";
  // The unit got the first write; the second met the dead line at the look before its send
  // and went nowhere; the third was never tried.
  EXPECT_EQ(Writes(), std::vector<std::string>{"C003AUS DATEI"});
  const std::string Monitor = Window->GetControlText("memoMonitor");
  EXPECT_EQ(Monitor.find("C010X"), std::string::npos);
  EXPECT_EQ(Monitor.find("C02499"), std::string::npos);
  // All three parameters are listed, but only 3 has a new value.
  ASSERT_EQ(Rows.size(), 3u);
  EXPECT_EQ(Rows[0], std::make_pair(QStringLiteral("3"), QStringLiteral("AUS DATEI")));
  EXPECT_EQ(Rows[1], std::make_pair(QStringLiteral("10"), QString()));
  EXPECT_EQ(Rows[2], std::make_pair(QStringLiteral("24"), QString()));
  EXPECT_FALSE(Sent("B")) << "no re-read over the dead line";
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
}

TEST_F(ParameterListTest, RestoreOfAnIdenticalOrUnusableFile)
{
  ConnectAndEnterList();
  const std::string Same = Path("gleich.par");
  // The file equals the unit's telegram, and the stopped clock keeps the later read equal too.
  WriteFile(Same, UnitTelegram());
  Dialogs.QueueFileChoice(QString::fromStdString(Same));
  EXPECT_TRUE(ClickKeepsWindowLocked("btnParaRestore")) << "page control off and hourglass on throughout";
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(Sent("B")) << "read again before the message";
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Die Parameter im Gerät und in der Parameterdatei sind identisch. "
                                                  "Parametrierung nicht erforderlich !"));

  // A file holding text but no telegram.
  const std::string NoTelegram = Path("text.par");
  WriteFile(NoTelegram, "kein Telegramm");
  Dialogs.QueueFileChoice(QString::fromStdString(NoTelegram));
  Click("btnParaRestore");
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Ausgewählte Datei enthält keine gespeicherten Parameter !"));

  // A file that does not exist.
  Dialogs.QueueFileChoice(QString::fromStdString(Path("fehlt.par")));
  Click("btnParaRestore");
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Fehler beim Lesen der Parameter aus Datei"));
  // None of the three files leads to a write.
  EXPECT_TRUE(Writes().empty());
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
}

// A file that broke off inside a value ("...192.168.") is refused before the unit is read or
// written, online and offline: no half of a value reaches the unit or the list.
TEST_F(ParameterListTest, CutParameterFileIsRefusedBeforeAnythingIsShownOrSent)
{
  ConnectAndEnterList();
  // Parameter 64 gets a longer value so the cut can fall inside it.
  const std::string Changed = WithValue(UnitTelegram(), 64, "010.000.000.001");
  const std::string Cut = Path("abgebrochen.par");
  // "010.000." is 8 characters, so the file ends right after them, in the middle of the new value.
  WriteFile(Cut, Changed.substr(0, Changed.find("010.000.") + 8));
  const int Rows = List()->topLevelItemCount();
  // Cleared after the file is built, so Commands() shows that the check comes before any exchange.
  Sim->ClearRecords();
  bool ResultShown = false;
  OnNextModal<TFormParaRestoreResultDlg>(
      [&](TFormParaRestoreResultDlg& ADialog)
      {
        ResultShown = true;
        ADialog.reject();
      });
  Dialogs.QueueFileChoice(QString::fromStdString(Cut));
  Click("btnParaRestore");
  EXPECT_FALSE(ResultShown);
  EXPECT_TRUE(Commands().empty()) << "neither read nor written";
  ASSERT_EQ(Dialogs.Shown.size(), 1u) << Dialogs.Texts().join('|').toStdString();
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Fehler);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Ausgewählte Datei enthält keine gespeicherten Parameter !"));
  // The list keeps its rows.
  EXPECT_EQ(List()->topLevelItemCount(), Rows);
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());

  // OpenOffline keeps what Dialogs has recorded, so the offline message is the second one.
  OpenOffline();
  Dialogs.QueueFileChoice(QString::fromStdString(Cut));
  Click("btnParaOfflineOeffnen");
  ASSERT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_EQ(Dialogs.Shown[1].Text, QStringLiteral("Ausgewählte Datei enthält keine gespeicherten Parameter !"));
  EXPECT_EQ(List()->topLevelItemCount(), 0) << "nothing of the file is shown";
  EXPECT_FALSE(Window->Control<QWidget>("btnParaOfflineSpeichern")->isEnabled());
}

TEST_F(ParameterListTest, TextExportWritesEveryParameterOfTheUnit)
{
  ConnectAndEnterList();
  // The filter is on, to show that the export ignores it.
  Click("chbParaAenderbare");
  const std::string File = Path("export.txt");
  Dialogs.QueueFileChoice(QString::fromStdString(File));
  Click("bbtnParaSpeichern");
  // The name comes from parameter 3 with trailing blanks trimmed.
  EXPECT_EQ(Dialogs.FileRequests[0].FileName,
            ToQString("DFUPara_" + TrimRightChar(Sim->ParameterValue(3), ' ') + ".txt"));
  const std::string Text = ReadFileToString(File, false);
  // rfind from position 0 equal to 0 is a starts-with test: participants, a blank line, the
  // heading, then parameter 1.
  EXPECT_EQ(Text.rfind("DSfG-Busteilnehmer: ACFW\r\n\r\nDF\xDC-Parameter:\r\nNr.\tWert\tBezeichnung\r\n1\t", 0), 0u)
      << Text.substr(0, 80);
  EXPECT_NE(Text.find("\r\n4\t" + Sim->ParameterValue(4) + "\tSoftwareversion\r\n"), std::string::npos)
      << "also what the filter hides";

  // A file that cannot be created is reported and nothing is written.
  Dialogs.QueueFileChoice(QString::fromStdString(Path("fehlt/export.txt")));
  Click("bbtnParaSpeichern");
  // One message in all, so the first export reported nothing.
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Fehler);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("export.txt")));
}

TEST_F(ParameterListTest, DataSheetPrintedFromTheListAndFromTheEndPage)
{
  ConnectAndEnterList();
  const QString Pdf = QString::fromStdString(Path("blatt.pdf"));
  // No printer file is queued, so the printer request counts as cancelled.
  Click("btnParaDatenblatt");
  EXPECT_EQ(Dialogs.PrinterRequests, 1);
  EXPECT_FALSE(QFile::exists(Pdf)) << "a cancelled printer dialog prints nothing";

  Dialogs.QueuePrinterFile(Pdf);
  Click("btnParaDatenblatt");
  QStringList Pages = PdfPages(Pdf);
  ASSERT_GE(Pages.size(), 2) << "pdftotext (poppler-utils) installed?";
  EXPECT_TRUE(Pages[0].contains(QString::fromStdString(Sim->ParameterValue(103)))) << "Fabriknummer";
  EXPECT_TRUE(Pages[0].contains(QStringLiteral("ACFW")));
  EXPECT_TRUE(Pages.last().contains(QStringLiteral("Unterschrift")));

  // Removed, so the second print must create the file again to count.
  QFile::remove(Pdf);
  Dialogs.QueuePrinterFile(Pdf);
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsEnde"));
  Click("btnEndeDatenblatt");
  // Printing from the end page switches to the parameter list page.
  EXPECT_EQ(Window->ActivePageName(), QStringLiteral("tsParameterliste"));
  // The same number of pages as when printed from the list.
  EXPECT_EQ(PdfPages(Pdf).size(), Pages.size());
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
}

TEST_F(ParameterListTest, DataSheetWithoutLogoPrintsNothing)
{
  ConnectAndEnterList();
  // The logo path points into Dir, where no logo was written.
  Window->FLogoFile = Path("Logo.jpg");
  const QString Pdf = QString::fromStdString(Path("blatt.pdf"));
  Dialogs.QueuePrinterFile(Pdf);
  Click("btnParaDatenblatt");
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("Logo")));
  // Without the logo the print stops before any file is written.
  EXPECT_FALSE(QFile::exists(Pdf));
}

// ---- Offline ------------------------------------------------------------------------------------

TEST_F(ParameterListTest, OfflineOpenChangeSaveWritesTheWholeFileWithTheChange)
{
  OpenOffline();
  // Saving stays off until a file is opened.
  EXPECT_FALSE(Window->Control<QWidget>("btnParaOfflineSpeichern")->isEnabled());
  // An older unit's file: the definitions mark 4, 61 and 103 as not changeable.
  const std::string Original = ReadFileToString(ProgramDir() + "SimDfueKVR.par", false);
  ASSERT_FALSE(Original.empty());
  const std::string Opened = Path("KVR_Alt.par");
  WriteFile(Opened, Original);
  Dialogs.QueueFileChoice(QString::fromStdString(Opened));
  Click("btnParaOfflineOeffnen");
  EXPECT_EQ(Window->FOfflineFileName, Opened);
  EXPECT_TRUE(Window->Control<QWidget>("btnParaOfflineSpeichern")->isEnabled());
  EXPECT_EQ(RowOf(4), -1) << "offline only the changeable parameters are listed";
  EXPECT_EQ(RowOf(103), -1);

  Select(3);
  bool Relabelled = false;
  OnNextModal<TParaEingabeDlg>(
      [&](TParaEingabeDlg& ADialog)
      {
        // Offline the transmit button reads &OK.
        Relabelled = ADialog.bbtnUebertragen->text() == QStringLiteral("&OK");
        ADialog.eWert->setText(QStringLiteral("OFFLINE"));
        ADialog.bbtnUebertragen->click();
      });
  Click("btnParaAendern");
  EXPECT_TRUE(Relabelled);
  EXPECT_TRUE(Window->FOfflineModified);
  // OFFLINE has 7 letters and the old value DF\xDC-Sim KVR with its trailing blank has 12, so five
  // blanks follow.
  EXPECT_EQ(ValueOf(3), QStringLiteral("OFFLINE     ")) << "padded to the old value's length";

  const std::string Saved = Path("KVR_Neu.par");
  Dialogs.QueueFileChoice(QString::fromStdString(Saved));
  Click("btnParaOfflineSpeichern");
  // Saving proposes the opened file's name; the test chooses another.
  EXPECT_EQ(Dialogs.FileRequests.back().FileName, QString::fromStdString(Opened));
  std::string Expected = Original;
  const std::string OldKennung = std::string(1, US) + "003DF\xDC-Sim KVR " + US;
  ASSERT_NE(Expected.find(OldKennung), std::string::npos);
  // The expected file is the opened content with only record 003 replaced, padding included.
  Expected.replace(Expected.find(OldKennung), OldKennung.size(), std::string(1, US) + "003OFFLINE     " + US);
  EXPECT_EQ(ReadFileToString(Saved, false), Expected) << "every parameter of the file, the change applied";
  // The opened file is left as it was.
  EXPECT_EQ(ReadFileToString(Opened, false), Original);
  // Saving clears the modified flag.
  EXPECT_FALSE(Window->FOfflineModified);
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
}

// Offline the text export writes the opened file: every parameter of it, also those the list
// of changeable parameters hides, with the changes made; and nothing of a unit that was
// online before (its participants), since a parameter file holds none.
class OfflineTextExportTest : public ParameterListTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(OfflineTextExportTest, WritesEveryParameterOfTheOpenedFile)
{
  // When the parameter is true, a unit is read first and the window then goes offline, so there
  // are participants that must be left out.
  if (GetParam())
  {
    ConnectAndEnterList();
    ASSERT_EQ(Text("pDSfGTeilnehmer"), "ACFW");
    Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsStart"));
    Click("rbStartOffline");
    EnterList();
  }
  else
    OpenOffline();
  const std::string Original = ReadFileToString(ProgramDir() + "SimDfueKVR.par", false);
  const std::string Opened = Path("KVR_Export.par");
  WriteFile(Opened, Original);
  Dialogs.QueueFileChoice(QString::fromStdString(Opened));
  Click("btnParaOfflineOeffnen");
  ASSERT_EQ(RowOf(4), -1) << "hidden from the list";
  Select(3);
  ChangeSelectedTo(QStringLiteral("OFFLINE"));

  const std::string Export = Path("offline_alle.txt");
  Dialogs.QueueFileChoice(QString::fromStdString(Export));
  Click("bbtnParaSpeichern");
  TDTarnikDfueParaList File;
  // Parses the opened content the way the program does, to list every parameter it holds.
  ASSERT_TRUE(Window->FDevice->ParseParameterTelegram(File, Original, true));
  // The file has more parameters than the list has rows: the list hides some, and the export must
  // not.
  ASSERT_GT(File.Count(), List()->topLevelItemCount());
  // The participants line stays empty.
  std::string Expected = std::string("DSfG-Busteilnehmer: \r\n\r\nDF\xDC-Parameter:\r\nNr.\tWert\tBezeichnung\r\n");
  for (int I = 0; I < File.Count(); ++I)
  {
    const TDTarnikDfueParaListObj* Item = File.Items(I);
    // Only 3 carries the change, padded to 12 characters as in the previous test.
    const std::string Wert = Item->Nr == 3 ? "OFFLINE     " : Item->Wert;
    Expected += std::to_string(Item->Nr) + "\t" + Wert + "\t" + Item->Bezeichnung + "\r\n";
  }
  EXPECT_EQ(ReadFileToString(Export, false), Expected);
  EXPECT_TRUE(Dialogs.Shown.empty()) << Dialogs.Texts().join('|').toStdString();
}

// Names the two instances after how offline mode was reached.
INSTANTIATE_TEST_SUITE_P(Offline, OfflineTextExportTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& AInfo)
                         { return AInfo.param ? std::string("AfterAUnitWasRead") : std::string("FromTheStart"); });

TEST_F(ParameterListTest, OfflineOpenAsksBeforeDroppingChangesAndKeepsTheFileOnFailure)
{
  OpenOffline();
  const std::string First = Path("NG_A.par");
  WriteFile(First, ReadFileToString(ProgramDir() + "SimDfueNG.par", false));
  Dialogs.QueueFileChoice(QString::fromStdString(First));
  Click("btnParaOfflineOeffnen");
  const int Rows = List()->topLevelItemCount();
  ASSERT_GT(Rows, 0);
  // Changing 10 to Q marks the offline file as modified.
  Select(10);
  OnNextModal<TParaEingabeDlg>(
      [&](TParaEingabeDlg& ADialog)
      {
        ADialog.eWert->setText(QStringLiteral("Q"));
        ADialog.bbtnUebertragen->click();
      });
  Click("btnParaAendern");
  ASSERT_TRUE(Window->FOfflineModified);

  // No: nothing is opened, the change stays.
  Dialogs.QueueAnswer(TMsgResult::Nein);
  Click("btnParaOfflineOeffnen");
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Parameter wurden offline geändert ! Änderungen verwerfen ?"));
  // The only file request is the first open's, so Nein stops before the file dialog.
  EXPECT_EQ(Dialogs.FileRequests.size(), 1u) << "no file dialog";
  EXPECT_EQ(ValueOf(10), QStringLiteral("Q"));

  // Yes, but the file is no parameter file: the opened file, its name and the change stay.
  const std::string Bad = Path("kaputt.par");
  WriteFile(Bad, "kein Telegramm");
  Dialogs.QueueFileChoice(QString::fromStdString(Bad));
  Click("btnParaOfflineOeffnen");
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Ausgewählte Datei enthält keine gespeicherten Parameter !"));
  EXPECT_EQ(Window->FOfflineFileName, First);
  // The failed open leaves the rows and the change as they were.
  EXPECT_EQ(List()->topLevelItemCount(), Rows);
  EXPECT_EQ(ValueOf(10), QStringLiteral("Q"));

  Dialogs.QueueFileChoice(QString::fromStdString(Path("fehlt.par")));
  Click("btnParaOfflineOeffnen");
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Fehler beim Lesen der Parameter aus Datei"));
  // A file that does not exist also leaves the opened name in place.
  EXPECT_EQ(Window->FOfflineFileName, First);

  // The text export offline writes the list shown.
  const std::string Export = Path("offline.txt");
  Dialogs.QueueFileChoice(QString::fromStdString(Export));
  Click("bbtnParaSpeichern");
  const std::string Text = ReadFileToString(Export, false);
  // The changed value Q appears in the export.
  EXPECT_NE(Text.find("\r\n10\tQ\tDSfG-Busadresse\r\n"), std::string::npos) << Text.substr(0, 300);
}

TEST_F(ParameterListTest, OfflineFileWithoutATelegramFormIsNeverSavedEmpty)
{
  OpenOffline();
  // A list answer ('a') has no file form of its own.
  const std::string Opened = Path("liste.par");
  // A list answer with a single record, 0003, whose last field is ALT.
  WriteFile(Opened, std::string(1, STX) + "a0003" + RS + "Kennung" + RS + "S" + RS + "J" + RS + "ALT" + ETX);
  Dialogs.QueueFileChoice(QString::fromStdString(Opened));
  Click("btnParaOfflineOeffnen");
  // It opens and lists its one record.
  ASSERT_EQ(List()->topLevelItemCount(), 1);
  Dialogs.QueueFileChoice(QString::fromStdString(Opened));
  Click("btnParaOfflineSpeichern");
  // Saving it fails with an error, since an 'a' answer has no file form.
  EXPECT_EQ(Dialogs.Shown.back().Text, QStringLiteral("Fehler beim Schreiben der Parameter in Datei"));
  EXPECT_EQ(ReadFileToString(Opened, false).substr(0, 2), std::string(1, STX) + "a") << "the file is untouched";

  // Leaving the page and coming back clears the list; saving then has nothing to write.
  Window->PC()->setCurrentWidget(Window->Control<QWidget>("tsStart"));
  // Coming back to the page rebuilds it without the offline file.
  EnterList();
  EXPECT_EQ(List()->topLevelItemCount(), 0);
  EXPECT_FALSE(Window->Control<QWidget>("btnParaOfflineSpeichern")->isEnabled());
}

TEST_F(ParameterListTest, FailedUnitReadEndsBackupAndRestoreWithoutWriting)
{
  ConnectAndEnterList();
  const std::string File = Path("NG_X.par");
  WriteFile(File, WithValue(UnitTelegram(), 3, "AUS DATEI"));
  Sim->ClearRecords();
  TSimKnobs Knobs = Sim->Knobs();
  Knobs.SilentFor = "s"; // the time-coded "sb"
  Sim->SetKnobs(Knobs);

  Dialogs.QueueFileChoice(QString::fromStdString(File));
  Click("btnParaRestore");
  ASSERT_EQ(Dialogs.Shown.size(), 1u) << "the reader's own report only";
  EXPECT_TRUE(Writes().empty());
  // The failed read ends the restore before any write or re-read.
  EXPECT_FALSE(Sent("B")) << "no re-read";

  const std::string Backup = Path("backup.par");
  Dialogs.QueueFileChoice(QString::fromStdString(Backup));
  // The backup fails at the same read and reports it as a second message.
  Click("btnParaBackup");
  EXPECT_EQ(Dialogs.Shown.size(), 2u);
  EXPECT_FALSE(QFile::exists(QString::fromStdString(Backup)));
  // The one file request is the restore's: restore asks for its file before reading, while backup
  // reads before asking.
  EXPECT_EQ(Dialogs.FileRequests.size(), 1u) << "no file is asked for after a failed read";
  EXPECT_TRUE(Window->PC()->isEnabled());
  EXPECT_FALSE(Window->IsHourglass());
}

// The unit answers the read, but with a refusal or another telegram than the one asked for:
// backup and restore stop with a message, never silently, and write nothing.
TEST_F(ParameterListTest, RefusedOrWrongUnitReadIsReportedInBackupAndRestore)
{
  struct TCase
  {
    TSimGeneration Generation;
    const char* Refused;  // command prefix the unit refuses
    char RefuseWith;
  };
  // NG comes first because ConnectAndEnterList keeps the current simulator for NG and starts a new
  // one only for another generation. Each KVR case therefore gets a fresh simulator with default
  // knobs.
  for (const TCase& Case : {TCase{TSimGeneration::NG, "s", '?'}, TCase{TSimGeneration::KVR, "B", '?'},
                            TCase{TSimGeneration::KVR, "B", 'A'}})
  {
    SCOPED_TRACE(std::string(Case.Refused) + " answered with " + Case.RefuseWith);
    // Cleared, so each case counts its messages from zero.
    Dialogs.Shown.clear();
    ConnectAndEnterList(Case.Generation);
    // A whole telegram: the file passes, the unit's read is what fails.
    const std::string File = Path("X.par");
    // STX, b and ETX: a whole telegram with no records.
    WriteFile(File, std::string(1, STX) + "b" + ETX);
    // Cleared after connecting, so the backup below must add no request.
    Dialogs.FileRequests.clear();
    TSimKnobs Knobs = Sim->Knobs();
    Knobs.RefuseFor = Case.Refused;
    Knobs.RefuseWith = Case.RefuseWith;
    Sim->SetKnobs(Knobs);

    const std::string Backup = Path("backup.par");
    Click("btnParaBackup");
    // The refused or wrong read is reported as a read error, and no file is asked for.
    EXPECT_EQ(Dialogs.Texts(), QStringList{QStringLiteral("Fehler beim Lesen der Parameter")});
    EXPECT_TRUE(Dialogs.FileRequests.empty()) << "no file is asked for after a refused read";

    Dialogs.QueueFileChoice(QString::fromStdString(File));
    Click("btnParaRestore");
    // The restore asks for its file, then its read fails the same way.
    EXPECT_EQ(Dialogs.Texts(), (QStringList{QStringLiteral("Fehler beim Lesen der Parameter"),
                                            QStringLiteral("Fehler beim Lesen der Parameter")}));
    EXPECT_TRUE(Writes().empty());
    EXPECT_TRUE(Window->PC()->isEnabled());
    EXPECT_FALSE(Window->IsHourglass());
  }
}
