/*
 * Builds and drives the modem-setup dialog: BuildForm lays out fixed-position controls with object
 * names, and every later method reaches a control again by that name through Control<T>(). The
 * caller fills the form with SetEinstellungen, which loads the type list from FModemIni, selects
 * the stored type, dial mode and port, then derives the init string, the highest rate and the PIN
 * field's visibility from the selected type. Input by the technician enables the save button
 * through MarkChanged, and showEvent disables it again each time the dialog appears. Saving runs
 * CheckAndSave, which validates, fills the public result fields and writes two values to
 * MODEM.INI; the save button and a confirmed cancel question both lead there.
 */
#include "ui/dialogs/modem_konfig_dialog.h"

#include "link/serial.h"
#include "platform/ini_file.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/form_builder.h"
#include "ui/shared/qt_text.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace
{
// The rates offered as the highest rate, in rising order; ShowMaxBaudrate selects by exact text,
// so a stored rate outside this list selects nothing.
const char* const Baudrates[] = {"2400", "4800", "9600", "19200", "38400", "57600", "115200"};

// The port number of a list entry "COM<n>" (its text from the fourth character); 0 when none.
int PortNumberOf(const QString& AEntry)
{
  int Number = 0;
  // mid(3) skips the first three characters without checking them: "COM12" gives 12, while "COM"
  // (too short), text ParseDecimalInteger rejects, or "COM0" (not positive) gives 0.
  if (AEntry.size() > 3 && ParseDecimalInteger(ToBytes(AEntry.mid(3)), Number) && Number > 0)
    return Number;
  return 0;
}
} // namespace

TFormModemKonfig::TFormModemKonfig(QWidget* AOwner, TSerial* ASerial, const std::string& ADir)
    : QDialog(AOwner), FModemIni(ADir), FSerial(ASerial)
{
  // Without a caller's component the dialog owns one in FOwnSerial and FSerial points into it, so
  // later code uses FSerial alone and the owned object lives as long as the dialog.
  if (FSerial == nullptr)
  {
    FOwnSerial = std::make_unique<TSerial>();
    FSerial = FOwnSerial.get();
  }
  // ConnectHandlers finds the controls by object name, so the form must exist before it runs.
  BuildForm();
  ConnectHandlers();
}

TFormModemKonfig::~TFormModemKonfig() = default;

void TFormModemKonfig::BuildForm()
{
  setObjectName(QStringLiteral("FormModemKonfig"));
  setWindowTitle(QStringLiteral("Modem konfigurieren"));
  // The height matches the two frames below: the client frame's 210 pixels plus the button frame's
  // 41 give 251.
  setFixedSize(551, 251);
  setModal(true);

  auto* Client = new QFrame(this);
  Client->setObjectName(QStringLiteral("pnClient"));
  Client->setGeometry(0, 0, 551, 210);
  TFormBuilder B(Client);
  // A label shows its "&" as a shortcut only with a buddy; without one the "&" stands in the text.
  B.Label({}, Txt("S&erielle Schnittstelle:"), 16, 18, 150)
      ->setBuddy(B.DropDownList(QStringLiteral("cbCOM"), 170, 15, 120, {}));
  B.SpeedButton(QStringLiteral("sbtnCheckCOMs"), Txt("Vorhandene serielle Schnittstellen aktualisieren"),
                QStringLiteral("..."), 296, 15);
  QComboBox* Types = B.DropDownList(QStringLiteral("cbModemTyp"), 170, 47, 360, {});
  Types->setMaxVisibleItems(40);
  B.Label({}, Txt("Modem&typ:"), 16, 50, 150)->setBuddy(Types);
  B.Label({}, Txt("&Initialisierung:"), 16, 82, 150)->setBuddy(B.Edit(QStringLiteral("eInit"), 170, 79, 360));
  QStringList Rates;
  for (const char* Rate : Baudrates)
    Rates << QString::fromLatin1(Rate);
  B.Label({}, Txt("Max. &Baudrate:"), 16, 114, 150)
      ->setBuddy(B.DropDownList(QStringLiteral("cbMaxBaudrate"), 170, 111, 120, Rates));
  B.Label(QStringLiteral("lPIN"), Txt("&PIN:"), 320, 114, 40)->setBuddy(B.Edit(QStringLiteral("ePIN"), 360, 111, 100, 8));
  // Both radio buttons have the group box as parent, so Qt's auto-exclusivity leaves only one of
  // them checked.
  QGroupBox* Wahl = B.Group(QStringLiteral("rgrpWahlverfahren"), Txt("Wahlverfahren"), 16, 144, 514, 50);
  {
    TFormBuilder G(Wahl);
    G.Radio(QStringLiteral("rbTonwahl"), Txt("Tonwahl"), 12, 22, 200);
    G.Radio(QStringLiteral("rbPulswahl"), Txt("Pulswahl"), 264, 22, 200);
  }

  auto* Bottom = new QFrame(this);
  Bottom->setObjectName(QStringLiteral("pnBottom"));
  Bottom->setGeometry(0, 210, 551, 41);
  TFormBuilder Buttons(Bottom);
  Buttons.Button(QStringLiteral("bbtnSpeichern"), Txt("&Speichern"), 336, 8, 96);
  Buttons.Button(QStringLiteral("bbtnAbbruch"), Txt("&Abbrechen"), 440, 8, 96);
}

void TFormModemKonfig::ConnectHandlers()
{
  // Only the technician's own changes count: the program filling the inputs is none.
  auto* COMList = Control<QComboBox>("cbCOM");
  // activated, textEdited and clicked fire only on user interaction; the setCurrentIndex, setText
  // and setChecked calls in SetEinstellungen and the Show methods trigger none of them.
  connect(COMList, &QComboBox::activated, this, &TFormModemKonfig::MarkChanged);
  // A type choice reloads that type's values before enabling saving, so it has its own handler
  // rather than MarkChanged.
  connect(Control<QComboBox>("cbModemTyp"), &QComboBox::activated, this, &TFormModemKonfig::cbModemTypChange);
  connect(Control<QLineEdit>("eInit"), &QLineEdit::textEdited, this, &TFormModemKonfig::MarkChanged);
  connect(Control<QComboBox>("cbMaxBaudrate"), &QComboBox::activated, this, &TFormModemKonfig::MarkChanged);
  connect(Control<QLineEdit>("ePIN"), &QLineEdit::textEdited, this, &TFormModemKonfig::MarkChanged);
  for (const char* Name : {"rbTonwahl", "rbPulswahl"})
    connect(Control<QRadioButton>(Name), &QRadioButton::clicked, this, &TFormModemKonfig::MarkChanged);
  connect(Control<QToolButton>("sbtnCheckCOMs"), &QToolButton::clicked, this,
          &TFormModemKonfig::sbtnCheckCOMsClick);
  connect(Control<QPushButton>("bbtnSpeichern"), &QPushButton::clicked, this,
          &TFormModemKonfig::bbtnSpeichernClick);
  connect(Control<QPushButton>("bbtnAbbruch"), &QPushButton::clicked, this, &TFormModemKonfig::bbtnAbbruchClick);
}

void TFormModemKonfig::MarkChanged()
{
  // The save button's enabled state is the dialog's only changed flag: bbtnAbbruchClick reads it,
  // and only showEvent switches it off again.
  Control<QPushButton>("bbtnSpeichern")->setEnabled(true);
}

std::string TFormModemKonfig::SelectedModel() const
{
  auto* Types = Control<QComboBox>("cbModemTyp");
  // currentIndex is -1 when no type is selected, for example when the stored type is not in the
  // list; the lookups in FModemIni then get an empty name.
  return Types->currentIndex() >= 0 ? ToBytes(Types->currentText()) : std::string();
}

void TFormModemKonfig::SetEinstellungen(int ACOM, const std::string& AModel, const std::string& ADialMode,
                                        const std::string& APIN)
{
  auto* Types = Control<QComboBox>("cbModemTyp");
  Types->clear();
  std::vector<std::string> List;
  // The type list is rebuilt on each call, so calling SetEinstellungen again drops the previous
  // entries.
  FModemIni.GetModemList('A', List);
  for (const std::string& Type : List)
    Types->addItem(ToQString(Type));
  // MatchFixedString ignores letter case; a type not in the list gives -1, leaving nothing
  // selected, which CheckAndSave later refuses.
  Types->setCurrentIndex(Types->findText(ToQString(AModel), Qt::MatchFixedString));
  // Only "t" or "T" checks Tonwahl; any other value, the empty one included, checks Pulswahl.
  const bool Ton = ToQString(ADialMode).toLower() == QStringLiteral("t");
  Control<QRadioButton>(Ton ? "rbTonwahl" : "rbPulswahl")->setChecked(true);
  // The Show methods read SelectedModel, so they come after the type has been selected.
  FillCOMList(ACOM);
  ShowInitString();
  ShowMaxBaudrate();
  ShowPIN(APIN);
}

void TFormModemKonfig::FillCOMList(int ACOM)
{
  auto* COMList = Control<QComboBox>("cbCOM");
  COMList->clear();
  for (const std::string& Port : FSerial->Ports())
    COMList->addItem(ToQString(Port));
  // With ports listed and ACOM 1 or more, the entry "COM<ACOM>" is selected by exact text: ACOM 3
  // with ports COM1, COM3 selects index 1. A port that is not listed gives -1 from findText, which
  // selects nothing, as do no ports or ACOM below 1.
  if (COMList->count() > 0 && ACOM >= 1)
    COMList->setCurrentIndex(COMList->findText(QStringLiteral("COM%1").arg(ACOM)));
  else
    COMList->setCurrentIndex(-1);
}

void TFormModemKonfig::ShowInitString()
{
  Control<QLineEdit>("eInit")->setText(ToQString(FModemIni.GetDSfGInit(SelectedModel())));
}

void TFormModemKonfig::ShowMaxBaudrate()
{
  const int Rate = FModemIni.GetMaxBaud(SelectedModel());
  auto* Rates = Control<QComboBox>("cbMaxBaudrate");
  // A rate that is none of the list's leaves no entry selected; saving then asks for one.
  Rates->setCurrentIndex(Rates->findText(QString::number(Rate)));
}

void TFormModemKonfig::ShowPIN(const std::string& APIN)
{
  // The PIN is set even when its field is hidden, so cbModemTypChange can pass the field's current
  // text on and a PIN survives switching to a non-GSM type and back.
  Control<QLineEdit>("ePIN")->setText(ToQString(APIN));
  const bool GSM = FModemIni.GetGSM(SelectedModel());
  Control<QLabel>("lPIN")->setVisible(GSM);
  Control<QLineEdit>("ePIN")->setVisible(GSM);
}

void TFormModemKonfig::showEvent(QShowEvent* AEvent)
{
  QDialog::showEvent(AEvent);
  // Runs on every showing, after the base handler, so the dialog starts as unchanged even though
  // SetEinstellungen has filled it.
  Control<QPushButton>("bbtnSpeichern")->setEnabled(false);
}

void TFormModemKonfig::keyPressEvent(QKeyEvent* AEvent)
{
  // Only a bare Esc is taken over; every other key, and Esc with modifiers, gets the dialog's
  // default handling.
  if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier)
  {
    bbtnAbbruchClick();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}

void TFormModemKonfig::cbModemTypChange()
{
  // The previous type's edited values go unless they were saved.
  ShowInitString();
  ShowMaxBaudrate();
  // The field's current text is passed on, so a switch of type keeps the PIN typed so far.
  ShowPIN(ToBytes(Control<QLineEdit>("ePIN")->text()));
  // activated fires even when the same type is chosen again, so that too reloads the stored values
  // and enables saving.
  MarkChanged();
}

void TFormModemKonfig::sbtnCheckCOMsClick()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The selected port's number is taken before the refresh so FillCOMList can select it again;
  // with nothing selected, currentText is empty, 0 results, and nothing is selected afterwards.
  const int Current = PortNumberOf(Control<QComboBox>("cbCOM")->currentText());
  FSerial->RefreshAllPorts();
  FillCOMList(Current);
  // Each setOverrideCursor needs one restore; the pair brackets the refresh.
  QApplication::restoreOverrideCursor();
}

bool TFormModemKonfig::CheckAndSave()
{
  // Refuse always returns false, so each check can end with "return Refuse(...)"; a null AFocus
  // leaves the focus where it is.
  auto Refuse = [this](TMsgType AType, const char* AText, QWidget* AFocus)
  {
    TDialogService::MessageBox(this, AType, TMsgButtons::Ok, Txt(AText));
    if (AFocus != nullptr)
      AFocus->setFocus();
    return false;
  };
  // Only the Ja answer counts as consent; any other result stops the save.
  auto Confirmed = [this](const char* AText)
  { return TDialogService::MessageBox(this, TMsgType::Warnung, TMsgButtons::JaNein, Txt(AText)) == TMsgResult::Ja; };

  auto* COMList = Control<QComboBox>("cbCOM");
  auto* Types = Control<QComboBox>("cbModemTyp");
  auto* Rates = Control<QComboBox>("cbMaxBaudrate");
  const QString Init = Control<QLineEdit>("eInit")->text();
  const QString Pin = Control<QLineEdit>("ePIN")->text();
  // The checks run in a fixed order (port, type, type name, rate, empty init string, missing PIN),
  // and nothing is stored or written until all have passed.
  if (COMList->currentIndex() < 0)
    return Refuse(TMsgType::Fehler, "Serielle Schnittstelle ist nicht ausgewählt !", nullptr);
  if (Types->currentIndex() < 0)
    return Refuse(TMsgType::Informationen, "Bitte Modemtyp auswählen !", Types);
  // A damaged MODEM.INI can name a type "[A]B]"; its settings could never be written under
  // that name, and saving must not pass for done.
  if (!IsWritableIniSectionName(SelectedModel()))
  {
    TDialogService::MessageBox(this, TMsgType::Fehler, TMsgButtons::Ok,
                               Txt("Die Einstellungen des Modemtyps \"") + Types->currentText() +
                                   Txt("\" können nicht in MODEM.INI gespeichert werden: Der Name des Modemtyps "
                                       "enthält das Zeichen \"]\". Bitte den Abschnitt in MODEM.INI umbenennen."));
    Types->setFocus();
    return false;
  }
  // Without a rate there is nothing to write back as the type's highest rate; "MaxBaud=0"
  // would make the modem unusable.
  if (Rates->currentIndex() < 0)
    return Refuse(TMsgType::Informationen, "Bitte maximale Baudrate auswählen !", Rates);
  // An empty init string is only a warning; the technician may save it anyway.
  if (Init.isEmpty() && !Confirmed("Mit dem ausgewählten Modemtyp können keine DSfG-Abrufe durchgeführt werden. "
                                   "\nWollen Sie die Einstellungen trotzdem speichern ?"))
    return false;
  const std::string Type = SelectedModel();
  if (FModemIni.GetGSM(Type) && Pin.isEmpty() &&
      !Confirmed("Es ist keine PIN eingeben. \nWollen Sie die Einstellungen trotzdem speichern ?"))
    return false;

  // The public results are set before MODEM.INI is written, and the header counts them valid only
  // after the OK result. Because the write uses &&, a failed SetMaxBaud skips SetDSfGInit.
  COM = PortNumberOf(COMList->currentText());
  Model = Type;
  DialMode = Control<QRadioButton>("rbTonwahl")->isChecked() ? 't' : 'p';
  // The PIN is taken also for a non-GSM type, whose hidden field can still hold text.
  PIN = ToBytes(Pin);
  // A refused write has shown its message; the dialog stays open rather than claim success.
  return FModemIni.SetMaxBaud(Model, Rates->currentText().toInt()) &&
         FModemIni.SetDSfGInit(Model, ToBytes(Init));
}

void TFormModemKonfig::bbtnSpeichernClick()
{
  // The dialog closes only when CheckAndSave succeeded; otherwise it stays open with the focus set
  // by the failed check.
  if (CheckAndSave())
    accept();
}

void TFormModemKonfig::bbtnAbbruchClick()
{
  // A disabled save button means nothing was changed, so the dialog closes without a question.
  if (!Control<QPushButton>("bbtnSpeichern")->isEnabled())
  {
    reject();
    return;
  }
  const TMsgResult Answer =
      TDialogService::MessageBox(this, TMsgType::Bestaetigung, TMsgButtons::JaNein,
                                 Txt("Einstellungen wurden geändert !\nWollen Sie die Änderungen speichern ?"));
  // Any answer but Ja discards the changes; Ja saves, and a failed check keeps the dialog open.
  if (Answer != TMsgResult::Ja)
  {
    reject();
    return;
  }
  if (CheckAndSave())
    accept();
}
