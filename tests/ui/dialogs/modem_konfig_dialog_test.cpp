// The modem settings dialog: what it shows for the stored settings, its checks before saving,
// what it writes into MODEM.INI and what the Start tab stores from it.
#include "tests/ui/support/window_fixture.h"
#include "link/serial.h"
#include "ui/dialogs/modem_konfig_dialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <map>

namespace
{
// Three types. Exot has no GSM key and a MaxBaud that is not among the dialog's rates. Tests
// compare the file byte for byte, so saving must keep the CRLF endings, the leading comment and
// every untouched line exactly.
const char* const ModemIniText = "; Modemtypen\r\n"
                                 "[Analog]\r\n"
                                 "DSfGInit=ATZ;AT&F\r\n"
                                 "MaxBaud=38400\r\n"
                                 "GSM=0\r\n"
                                 "\r\n"
                                 "[GSM-Modem]\r\n"
                                 "DSfGInit=ATZ;AT+CBST=7,0,1\r\n"
                                 "MaxBaud=19200\r\n"
                                 "GSM=1\r\n"
                                 "\r\n"
                                 "[Exot]\r\n"
                                 "DSfGInit=\r\n"
                                 "MaxBaud=14400\r\n";

// Each test gets a fresh modem directory holding a MODEM.INI with the text above.
class ModemKonfigTest : public WindowTest
{
protected:
  void SetUp() override
  {
    WindowTest::SetUp();
    // The trailing slash matters because file names are appended to ModemDir directly.
    ModemDir = Dir.filePath(QStringLiteral("modem/")).toStdString();
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(ModemDir)));
    WriteModemIni(ModemIniText);
  }

  // Writes raw bytes with no line-ending conversion; opening WriteOnly replaces any earlier
  // content.
  void WriteModemIni(const std::string& AText) const
  {
    QFile File(QString::fromStdString(ModemDir + "MODEM.INI"));
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    File.write(AText.data(), static_cast<qint64>(AText.size()));
  }

  // Gives an empty string when the file cannot be opened, which no comparison in these tests
  // accepts.
  std::string ReadModemIni() const
  {
    QFile File(QString::fromStdString(ModemDir + "MODEM.INI"));
    return File.open(QIODevice::ReadOnly) ? File.readAll().toStdString() : std::string();
  }

  // Arguments: the COM number, the model (a MODEM.INI section name), the dial mode and the PIN.
  // The serial component is made once per test and shared by every dialog it creates.
  std::unique_ptr<TFormModemKonfig> Make(int ACOM, const std::string& AModel, const std::string& ADialMode,
                                         const std::string& APIN)
  {
    // The port list of a process that opened other windows first may predate the links.
    if (!Serial)
    {
      Serial = std::make_unique<TSerial>();
      Serial->RefreshAllPorts();
    }
    auto Dialog = std::make_unique<TFormModemKonfig>(nullptr, Serial.get(), ModemDir);
    Dialog->SetEinstellungen(ACOM, AModel, ADialMode, APIN);
    return Dialog;
  }

  static QComboBox* Combo(TFormModemKonfig& ADialog, const char* AName) { return ADialog.Control<QComboBox>(AName); }
  // setCurrentIndex alone does not emit activated, which Qt sends only for user choices. Emitting
  // it runs the dialog's handler as if the user had picked the entry.
  static void Choose(TFormModemKonfig& ADialog, const char* AName, const QString& AText)
  {
    QComboBox* List = Combo(ADialog, AName);
    const int Index = List->findText(AText);
    ASSERT_GE(Index, 0) << AText.toStdString();
    List->setCurrentIndex(Index);
    emit List->activated(Index);
  }

  std::string ModemDir;
  std::unique_ptr<TSerial> Serial;
};
} // namespace

// A label's "&" marks its shortcut only when the label has a buddy; without one the window
// shows "S&erielle Schnittstelle:" with the "&" standing in the text.
TEST_F(ModemKonfigTest, LabelShortcutsLeadToTheirInputs)
{
  auto Dialog = Make(3, "GSM-Modem", "t", "1234");
  const std::map<QString, QString> BuddyOf = {{QStringLiteral("S&erielle Schnittstelle:"), QStringLiteral("cbCOM")},
                                              {QStringLiteral("Modem&typ:"), QStringLiteral("cbModemTyp")},
                                              {QStringLiteral("&Initialisierung:"), QStringLiteral("eInit")},
                                              {QStringLiteral("Max. &Baudrate:"), QStringLiteral("cbMaxBaudrate")},
                                              {QStringLiteral("&PIN:"), QStringLiteral("ePIN")}};
  // Counting every label with "&" and comparing against the map size catches both a missing
  // shortcut label and an unexpected one.
  size_t Found = 0;
  for (const QLabel* Label : Dialog->findChildren<QLabel*>())
  {
    if (!Label->text().contains(QLatin1Char('&')))
      continue;
    ++Found;
    ASSERT_TRUE(BuddyOf.count(Label->text())) << Label->text().toStdString();
    ASSERT_NE(Label->buddy(), nullptr) << Label->text().toStdString();
    EXPECT_EQ(Label->buddy()->objectName(), BuddyOf.at(Label->text())) << Label->text().toStdString();
  }
  EXPECT_EQ(Found, BuddyOf.size());
}

TEST_F(ModemKonfigTest, UnknownTypeShowsDefaultsAndSavingAsksForAType)
{
  // "(Allgemein)" names no section, so no type is selected, the init string is empty, the rate
  // falls back to 57600 and the PIN field is hidden.
  auto Dialog = Make(3, "(Allgemein)", "t", "");
  // One entry per section of ModemIniText.
  EXPECT_EQ(Combo(*Dialog, "cbModemTyp")->count(), 3);
  EXPECT_EQ(Combo(*Dialog, "cbModemTyp")->currentIndex(), -1);
  EXPECT_TRUE(Dialog->Control<QLineEdit>("eInit")->text().isEmpty());
  EXPECT_EQ(Combo(*Dialog, "cbMaxBaudrate")->currentText(), QStringLiteral("57600"));
  EXPECT_TRUE(Dialog->Control<QLineEdit>("ePIN")->isHidden());
  EXPECT_TRUE(Dialog->Control<QLabel>("lPIN")->isHidden());
  EXPECT_EQ(Combo(*Dialog, "cbCOM")->currentText(), QStringLiteral("COM3"));
  EXPECT_TRUE(Dialog->Control<QRadioButton>("rbTonwahl")->isChecked());

  // The refusal shows an information box and leaves MODEM.INI as written in SetUp.
  EXPECT_FALSE(Dialog->CheckAndSave());
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("Bitte Modemtyp auswählen !"));
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Informationen);
  EXPECT_EQ(ReadModemIni(), ModemIniText);
}

TEST_F(ModemKonfigTest, MissingPortStopsTheSave)
{
  // Without a serial-port component of the caller the dialog makes its own.
  auto Dialog = std::make_unique<TFormModemKonfig>(nullptr, nullptr, ModemDir);
  // Port 77 is not in the list, so none is selected and the refused save sets COM to -1.
  Dialog->SetEinstellungen(77, "Analog", "t", "");
  EXPECT_EQ(Combo(*Dialog, "cbCOM")->currentIndex(), -1);
  EXPECT_FALSE(Dialog->CheckAndSave());
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QStringLiteral("Serielle Schnittstelle ist nicht ausgewählt !"));
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Fehler);
  EXPECT_EQ(Dialog->COM, -1);
}

TEST_F(ModemKonfigTest, SavingWritesRateAndInitAndLeavesTheRestOfTheFile)
{
  // "P" is read as pulse dialling and stored lower case. The model comes back spelled as in
  // MODEM.INI.
  auto Dialog = Make(5, "analog", "P", "");
  EXPECT_EQ(Combo(*Dialog, "cbModemTyp")->currentText(), QStringLiteral("Analog")) << "case is not significant";
  EXPECT_TRUE(Dialog->Control<QRadioButton>("rbPulswahl")->isChecked());
  EXPECT_EQ(Combo(*Dialog, "cbMaxBaudrate")->currentText(), QStringLiteral("38400"));
  EXPECT_EQ(Dialog->Control<QLineEdit>("eInit")->text(), QStringLiteral("ATZ;AT&F"));

  Choose(*Dialog, "cbMaxBaudrate", QStringLiteral("115200"));
  Dialog->Control<QLineEdit>("eInit")->setText(QStringLiteral("ATZ;AT&FX4"));
  ASSERT_TRUE(Dialog->CheckAndSave());
  EXPECT_TRUE(Dialogs.Shown.empty());
  EXPECT_EQ(Dialog->COM, 5);
  EXPECT_EQ(Dialog->Model, "Analog");
  EXPECT_EQ(Dialog->DialMode, "p");
  EXPECT_EQ(Dialog->PIN, "");
  std::string Expected = ModemIniText;
  // "ATZ;AT&F\r" (9 characters) occurs only in the Analog section, and "MaxBaud=38400" is 13
  // characters. These two lines are the only ones the save may change.
  Expected.replace(Expected.find("ATZ;AT&F\r"), 9, "ATZ;AT&FX4\r");
  Expected.replace(Expected.find("MaxBaud=38400"), 13, "MaxBaud=115200");
  EXPECT_EQ(ReadModemIni(), Expected);
}

TEST_F(ModemKonfigTest, GsmTypeWithoutPinAsksFirst)
{
  auto Dialog = Make(3, "GSM-Modem", "t", "");
  EXPECT_FALSE(Dialog->Control<QLineEdit>("ePIN")->isHidden());
  // Nein answers the missing-PIN question, so nothing is saved.
  Dialogs.QueueAnswer(TMsgResult::Nein);
  EXPECT_FALSE(Dialog->CheckAndSave());
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text,
            QStringLiteral("Es ist keine PIN eingeben. \nWollen Sie die Einstellungen trotzdem speichern ?"));
  EXPECT_EQ(ReadModemIni(), ModemIniText) << "nothing written after Nein";

  // Ja saves with an empty PIN and sets the model.
  Dialogs.QueueAnswer(TMsgResult::Ja);
  EXPECT_TRUE(Dialog->CheckAndSave());
  EXPECT_EQ(Dialog->PIN, "");
  EXPECT_EQ(Dialog->Model, "GSM-Modem");
}

TEST_F(ModemKonfigTest, EmptyInitStringAsksFirst)
{
  auto Dialog = Make(3, "Analog", "t", "");
  Dialog->Control<QLineEdit>("eInit")->clear();
  Dialogs.QueueAnswer(TMsgResult::Nein);
  EXPECT_FALSE(Dialog->CheckAndSave());
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_TRUE(Dialogs.Shown[0].Text.startsWith(
      QString::fromUtf8("Mit dem ausgewählten Modemtyp können keine DSfG-Abrufe durchgeführt werden.")));
  EXPECT_EQ(ReadModemIni(), ModemIniText);
  // Nothing is queued now, so the recorder answers a Ja/Nein box with Ja.
  EXPECT_TRUE(Dialog->CheckAndSave()) << "Ja saves the empty string";
  EXPECT_NE(ReadModemIni().find("[Analog]\r\nDSfGInit=\r\n"), std::string::npos);
}

// A type whose highest rate is none of the list's: no rate selected, and saving asks for one
// instead of writing "MaxBaud=0".
TEST_F(ModemKonfigTest, SavingWithoutARateIsRefused)
{
  // Exot's 14400 is not among the rates, so none is selected.
  auto Dialog = Make(3, "Exot", "t", "");
  EXPECT_EQ(Combo(*Dialog, "cbMaxBaudrate")->currentIndex(), -1);
  Dialog->Control<QLineEdit>("eInit")->setText(QStringLiteral("ATZ"));
  EXPECT_FALSE(Dialog->CheckAndSave());
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("Bitte maximale Baudrate auswählen !"));
  EXPECT_EQ(ReadModemIni(), ModemIniText) << "the old rate stays";
  Choose(*Dialog, "cbMaxBaudrate", QStringLiteral("9600"));
  EXPECT_TRUE(Dialog->CheckAndSave());
  // The whole Exot section is rewritten with the new init string and rate.
  EXPECT_NE(ReadModemIni().find("[Exot]\r\nDSfGInit=ATZ\r\nMaxBaud=9600\r\n"), std::string::npos);
}

// A damaged MODEM.INI whose type name holds "]": the name cannot be written back, so saving
// says why and leaves the file and the dialog as they were.
TEST_F(ModemKonfigTest, TypeNameWithClosingBracketCannotBeSavedAndSaysWhy)
{
  // The header line "[Alt]Neu]" gives a type whose name contains "]".
  const std::string Damaged = std::string(ModemIniText) + "\r\n[Alt]Neu]\r\nDSfGInit=ATZ\r\nMaxBaud=9600\r\n";
  WriteModemIni(Damaged);
  auto Dialog = Make(3, "Alt]Neu", "t", "");
  ASSERT_EQ(Combo(*Dialog, "cbModemTyp")->currentText(), QStringLiteral("Alt]Neu"));
  Dialog->show();
  // Speichern starts disabled, and changing the rate is what enables it.
  Choose(*Dialog, "cbMaxBaudrate", QStringLiteral("19200"));
  // Clicking runs the button's own handler; the dialog was shown so the click reaches it.
  QTest::mouseClick(Dialog->Control<QPushButton>("bbtnSpeichern"), Qt::LeftButton);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Type, TMsgType::Fehler);
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("\"Alt]Neu\"")));
  EXPECT_TRUE(Dialogs.Shown[0].Text.contains(QStringLiteral("\"]\"")));
  EXPECT_TRUE(Dialog->isVisible()) << "the dialog stays open";
  // Model is set only by a successful save, so it stays empty.
  EXPECT_EQ(Dialog->Model, "");
  EXPECT_EQ(ReadModemIni(), Damaged);
}

TEST_F(ModemKonfigTest, TypeChangeShowsThatTypeAndEnablesSaving)
{
  auto Dialog = Make(3, "Analog", "t", "0000");
  Dialog->show();
  auto* Speichern = Dialog->Control<QPushButton>("bbtnSpeichern");
  // Disabled until something changes.
  EXPECT_FALSE(Speichern->isEnabled());
  Choose(*Dialog, "cbModemTyp", QStringLiteral("GSM-Modem"));
  EXPECT_TRUE(Speichern->isEnabled());
  EXPECT_EQ(Dialog->Control<QLineEdit>("eInit")->text(), QStringLiteral("ATZ;AT+CBST=7,0,1"));
  EXPECT_EQ(Combo(*Dialog, "cbMaxBaudrate")->currentText(), QStringLiteral("19200"));
  EXPECT_FALSE(Dialog->Control<QLineEdit>("ePIN")->isHidden());
  // The PIN passed in is kept when switching to a GSM type, which shows the field.
  EXPECT_EQ(Dialog->Control<QLineEdit>("ePIN")->text(), QStringLiteral("0000"));
}

TEST_F(ModemKonfigTest, AbbrechenWithoutChangesClosesAtOnce)
{
  auto Dialog = Make(3, "Analog", "t", "");
  Dialog->show();
  // With no change, Abbrechen closes the dialog as rejected and asks nothing.
  QTest::mouseClick(Dialog->Control<QPushButton>("bbtnAbbruch"), Qt::LeftButton);
  EXPECT_EQ(Dialog->result(), QDialog::Rejected);
  EXPECT_TRUE(Dialogs.Shown.empty());

  // With a change and "&Nein": closed, nothing written.
  auto Second = Make(3, "Analog", "t", "");
  Second->show();
  // Typing one character counts as a change, so closing now asks whether to save.
  QTest::keyClicks(Second->Control<QLineEdit>("eInit"), QStringLiteral("X"));
  Dialogs.QueueAnswer(TMsgResult::Nein);
  // Escape takes the same path as Abbrechen; with Nein the dialog closes and nothing is written.
  QTest::keyClick(Second.get(), Qt::Key_Escape);
  ASSERT_EQ(Dialogs.Shown.size(), 1u);
  EXPECT_EQ(Dialogs.Shown[0].Text, QString::fromUtf8("Einstellungen wurden geändert !\nWollen Sie die Änderungen speichern ?"));
  EXPECT_FALSE(Second->isVisible());
  EXPECT_EQ(Second->result(), QDialog::Rejected);
  EXPECT_EQ(ReadModemIni(), ModemIniText);
}

// The Start tab opens the dialog with the stored settings and, after "Ja" to the question of
// "&Abbrechen", stores what was saved.
TEST_F(ModemKonfigTest, StartTabStoresTheSavedSettings)
{
  // The program's stored modem settings, which the dialog must show when it opens.
  WriteIni("[Modem]\r\nCOM=3\r\nModel=Analog\r\nDialMode=t\r\nPIN=\r\n");
  Open(QStringList{"M", "Station", "0301", "pw"});
  Window->FExeDir = ModemDir;
  // Checking the COM ports is what makes the modem settings button appear.
  Window->sbtnStartCheckCOMsClick();
  ASSERT_TRUE(Window->IsShown("btnStartModemKonfig"));
  bool Seen = false;
  // Click blocks while the modal dialog runs, so this zero-delay callback runs inside the dialog's
  // event loop and finds the dialog as the active modal widget.
  QTimer::singleShot(0, [&]
                     {
                       auto* Dialog = qobject_cast<TFormModemKonfig*>(QApplication::activeModalWidget());
                       ASSERT_NE(Dialog, nullptr);
                       Seen = true;
                       EXPECT_EQ(Dialog->Control<QComboBox>("cbModemTyp")->currentText(), QStringLiteral("Analog"));
                       Choose(*Dialog, "cbCOM", QStringLiteral("COM5"));
                       Dialog->Control<QRadioButton>("rbPulswahl")->click();
                       // Ja answers the save question that Abbrechen asks after the changes.
                       Dialogs.QueueAnswer(TMsgResult::Ja);
                       Dialog->Control<QPushButton>("bbtnAbbruch")->click();
                     });
  Click("btnStartModemKonfig");
  ASSERT_TRUE(Seen);
  // The new port and pulse dialling ("p") reach the program's settings.
  EXPECT_EQ(ReadIni(), "[Modem]\r\nCOM=5\r\nModel=Analog\r\nDialMode=p\r\nPIN=\r\n");
  // The type's rate and init string were not changed, so saving writes back the same MODEM.INI
  // bytes.
  EXPECT_EQ(ReadModemIni(), ModemIniText) << "the same rate and init string written back";
}
