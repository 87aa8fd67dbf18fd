// The network tab: the unit's network, GSM/GPRS and DSfG parameters, their write and the GSM
// information dialog.
#include "device/device_access.h"
#include "ui/shared/field_formats.h"
#include "ui/shared/field_writer.h"
#include "ui/shared/form_builder.h"
#include "ui/dialogs/gsm_info_device.h"
#include "ui/dialogs/gsm_info_dialog.h"
#include "ui/window/main_window.h"
#include "ui/pages/pages.h"
#include "ui/shared/write_field_lists.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <utility>

// Builds the three groups and the two buttons. The network group and the GPRS group take the same
// rectangle (8, 8, 400, 306), and both start hidden. BtnParaNetzClick asks which of the two is
// shown and writes only that group's fields.
void BuildPageNetwork(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QGroupBox* Netzwerk = B.Group(QStringLiteral("gbNetzwerk"), Txt("Netzwerkparameter"), 8, 8, 400, 306);
  {
    TFormBuilder G(Netzwerk);
    G.Label({}, Txt("IP Adresse Gerät"), 12, 28, 180)->setBuddy(G.IPEdit(QStringLiteral("EIPAdr"), 200, 25));
    G.Label({}, Txt("Subnetzmaske"), 12, 58, 180)->setBuddy(G.IPEdit(QStringLiteral("ESubNetMask"), 200, 55));
    G.Label({}, Txt("Gateway Adresse"), 12, 88, 180)->setBuddy(G.IPEdit(QStringLiteral("EGateWay"), 200, 85));
    // The server caption takes two lines. Only the upper label is the edit's buddy; the lower one
    // is just a note under it.
    QLabel* Server = G.Label({}, Txt("Server Zentrale "), 12, 114, 180);
    G.Label({}, Txt("(bei Rückruf obligat)"), 12, 130, 180);
    Server->setBuddy(G.IPEdit(QStringLiteral("EServerAdr"), 200, 115));
    G.Label({}, Txt("Port"), 12, 158, 180)->setBuddy(G.Edit(QStringLiteral("EDevPort"), 200, 155, 80));
    G.Label({}, Txt("IP Adresse Zeitserver"), 12, 188, 180)->setBuddy(G.IPEdit(QStringLiteral("EIPTime"), 200, 185));
    // BtnParaNetzClick checks whether the time-server port edit is shown on its own, apart from
    // its group, so the port is written only while this edit is visible.
    G.Label(QStringLiteral("lPortTime"), Txt("Port Zeitserver"), 12, 218, 180)
        ->setBuddy(G.Edit(QStringLiteral("ePortTime"), 200, 215, 80));
  }
  // It stays hidden until something else shows it; the write reads that visibility through
  // IsShown("gbNetzwerk").
  Netzwerk->hide();

  QGroupBox* GPRS = B.Group(QStringLiteral("gbGPRS"), Txt("GSM/GPRS-Parameter"), 8, 8, 400, 306);
  {
    TFormBuilder G(GPRS);
    // The list's order is the value written: ItemIndexValue sends the index as text, so "Nicht
    // aktiv" goes out as "0" and "Aktiv" as "1".
    G.Label({}, Txt("Modus"), 12, 22, 110)
        ->setBuddy(G.DropDownList(QStringLiteral("cbModusGPRS"), 130, 19, 110, {Txt("Nicht aktiv"), Txt("Aktiv")}));
    G.Label({}, Txt("APN"), 12, 46, 110)->setBuddy(G.Edit(QStringLiteral("eAPNGPRS"), 130, 43, 250));
    G.Label({}, Txt("Passwort"), 12, 70, 110)->setBuddy(G.Edit(QStringLiteral("ePasswortGPRS"), 130, 67, 120));
    G.Label({}, Txt("Benutzer"), 12, 94, 110)->setBuddy(G.Edit(QStringLiteral("eUserGPRS"), 130, 91, 120));
    G.Label({}, Txt("DN/IP Server"), 12, 118, 110)->setBuddy(G.Edit(QStringLiteral("eServerGPRS"), 130, 115, 250));
    G.Label({}, Txt("Port"), 12, 142, 110)->setBuddy(G.Edit(QStringLiteral("ePortGPRS"), 130, 139, 60));
    G.Label({}, Txt("TCP Listen"), 200, 142, 80)->setBuddy(G.Edit(QStringLiteral("eTCPListenGPRS"), 290, 139, 60));
    G.Label({}, Txt("PIN"), 12, 166, 110)->setBuddy(G.Edit(QStringLiteral("ePIN"), 130, 163, 60));
    G.Label({}, Txt("GPRS-Auto-IP1"), 12, 190, 110)->setBuddy(G.IPEdit(QStringLiteral("eAutoIP1GPRS"), 130, 187));
    G.Label({}, Txt("GPRS-Auto-IP2"), 12, 214, 110)->setBuddy(G.IPEdit(QStringLiteral("eAutoIP2GPRS"), 130, 211));
    G.Label({}, Txt("IP Adresse Zeitserver"), 12, 238, 116)
        ->setBuddy(G.IPEdit(QStringLiteral("eIPTimeGPRS"), 130, 235));
    G.Label({}, Txt("Port Zeitserver"), 260, 238, 90)->setBuddy(G.Edit(QStringLiteral("ePortTimeGPRS"), 350, 235, 40));
    // This box is the pending-reset indicator, not a choice the user makes. It is disabled, so
    // only GPRSParaChange (partly checked) and BtnParaNetzClick (unchecked after the reset) change
    // it.
    QCheckBox* Reset =
        G.Check(QStringLiteral("chbModemResetGPRS"), Txt("Modem nach der Parametrierung rücksetzen"), 12, 262, 280);
    Reset->setTristate(true);
    Reset->setEnabled(false);
    G.Button(QStringLiteral("btnGSMInfoNetz"), Txt("&GSM-Information..."), 260, 278, 130, 23);
  }
  GPRS->hide();

  // The DSfG group sits to the right and is never hidden here.
  QGroupBox* DSfG = B.Group(QStringLiteral("GroupBox3"), Txt("DSfG - Parameter"), 420, 8, 384, 200);
  {
    TFormBuilder G(DSfG);
    G.Label({}, Txt("Busadresse"), 12, 28, 150)->setBuddy(G.Edit(QStringLiteral("EBusAdr"), 170, 25, 30, 1));
    // Only the index of the pick reaches DSfGBaudRateCode, so reordering or inserting entries
    // changes the code written for a given rate.
    G.Label({}, Txt("DSfG-Baudrate"), 12, 56, 150)
        ->setBuddy(G.DropDownList(QStringLiteral("cbDSfGBaudRate"), 170, 53, 100,
                                  {Txt("9600"), Txt("19200"), Txt("38400"), Txt("57600"), Txt("115200")}));
    G.Label({}, Txt("Passwort 1"), 12, 84, 150)->setBuddy(G.Edit(QStringLiteral("EPw1"), 170, 81, 180, 16));
    G.Label({}, Txt("Passwort 2"), 12, 110, 150)->setBuddy(G.Edit(QStringLiteral("EPW2"), 170, 107, 180, 16));
    G.Label({}, Txt("Passwort 3"), 12, 136, 150)->setBuddy(G.Edit(QStringLiteral("EPW3"), 170, 133, 180, 16));
    G.Label({}, Txt("Passwort 4"), 12, 162, 150)->setBuddy(G.Edit(QStringLiteral("EPW4"), 170, 159, 180, 16));
  }
  B.Button(QStringLiteral("BtnParaNetz"), Txt("Gerät parametrieren"), 420, 326, 150, 30);
  B.Button(QStringLiteral("BtnWeiterNetz"), ContinueCaption(), 580, 326, 224, 30);
}

namespace
{
// The GPRS controls whose change makes a modem reset follow the next write.
const char* const GPRSEdits[] = {"ePortGPRS", "eIPTimeGPRS", "eAPNGPRS", "ePasswortGPRS", "eUserGPRS", "eServerGPRS",
                                 "eTCPListenGPRS", "ePortTimeGPRS", "ePIN", "eAutoIP1GPRS", "eAutoIP2GPRS"};

// Gives no value rather than "-1" when the list is missing or nothing is picked, so the caller can
// tell "no value" apart from a real index.
std::optional<std::string> ItemIndexValue(const QComboBox* ACombo)
{
  if (ACombo == nullptr || ACombo->currentIndex() < 0)
    return std::nullopt;
  return std::to_string(ACombo->currentIndex());
}
} // namespace

// Each control is connected only if it exists. The edits react to every text change, but the mode
// list reacts only to a pick by the user (activated), not to a change of index made by code.
void TFormMainPendrix::ConnectNetworkPage()
{
  if (auto* Button = Control<QPushButton>("BtnParaNetz"))
    connect(Button, &QPushButton::clicked, this, &TFormMainPendrix::BtnParaNetzClick);
  if (auto* Button = Control<QPushButton>("btnGSMInfoNetz"))
    connect(Button, &QPushButton::clicked, this, &TFormMainPendrix::btnGSMInfoNetzClick);
  // The edits count every change of their text, also a value the device read puts there
  // (the Start tab clears the indicator after its read); the mode list only a pick.
  for (const char* Name : GPRSEdits)
    if (auto* Edit = Control<QLineEdit>(Name))
      connect(Edit, &QLineEdit::textChanged, this, &TFormMainPendrix::GPRSParaChange);
  if (auto* Mode = Control<QComboBox>("cbModusGPRS"))
    connect(Mode, &QComboBox::activated, this, &TFormMainPendrix::GPRSParaChange);
}

// The partly checked state marks the GPRS data as changed since the last reset. The write sends
// the reset for any state except unchecked.
void TFormMainPendrix::GPRSParaChange()
{
  if (auto* Reset = Control<QCheckBox>("chbModemResetGPRS"))
    Reset->setCheckState(Qt::PartiallyChecked);
}

// Writes the fields of whichever groups are shown, then sends the modem reset if GPRS data
// changed. The window is held in a write scope for the whole click.
void TFormMainPendrix::BtnParaNetzClick()
{
  if (!FDevice)
    return;
  TWriteScope Scope(FPC, *this);
  const TParamNrMap& Nr = FDevice->FParamNr;
  const bool Netzwerk = IsShown("gbNetzwerk");
  const bool GPRS = IsShown("gbGPRS");
  auto* Reset = Control<QCheckBox>("chbModemResetGPRS");
  // The indicator's lime or red from the last reset is cleared before the new write, so an old
  // result is not shown after a new attempt.
  if (GPRS)
    SetControlColor("chbModemResetGPRS", TControlColor::clBtnFace);
  auto* Mode = Control<QComboBox>("cbModusGPRS");
  auto* BaudRate = Control<QComboBox>("cbDSfGBaudRate");
  // The two callbacks ignore their text argument. The baud-rate callback passes -1 when the list
  // is missing.
  const std::vector<TFieldWrite> Fields = NetworkWriteFields(
      Nr, {Netzwerk, IsShown("ePortTime"), GPRS}, [Mode](const std::string&) { return ItemIndexValue(Mode); },
      [BaudRate](const std::string&)
      { return DSfGBaudRateCode(BaudRate != nullptr ? BaudRate->currentIndex() : -1); });

  // When this returns false, the click ends before any reset and the indicator keeps its state for
  // the next attempt.
  if (!WriteFields(*FDevice, *this, Fields, FieldPauseMs))
    return;
  // The modem takes changed GPRS data only after a reset, sent whatever the writes gave.
  if (GPRS && Reset != nullptr && Reset->checkState() != Qt::Unchecked)
  {
    std::string Answer;
    // The box's colour shows whether the reset was confirmed. It is unchecked in both cases, so a
    // failed reset is sent again only after another GPRS change.
    const bool Confirmed = FDevice->SendCommand("1B211", Answer);
    SetControlColor("chbModemResetGPRS", Confirmed ? TControlColor::clLime : TControlColor::clRed);
    Reset->setCheckState(Qt::Unchecked);
  }
}

void TFormMainPendrix::btnGSMInfoNetzClick()
{
  // Without a connection every tick would only report the lost line again.
  if (!FDevice || FDevice->FLineGone)
  {
    ReportConnectionLost();
    return;
  }
  // The dialog lives on the stack and exec blocks until it closes, so FDevice is used only while
  // the dialog is open.
  TFormDFUGSMInfoDlg Dialog(this);
  ConnectGsmInfoDialog(Dialog, *FDevice);
  Dialog.exec();
}
