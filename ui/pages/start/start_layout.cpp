/*
 * Builds the Start tab's controls at fixed positions: the four exclusive ways to reach the unit,
 * the preparation check boxes, the serial port group, the device access group, the action buttons
 * and a white picture panel. Each control gets an object name, and the Start tab's handlers find
 * the controls by that name. The serial mode starts checked, while the access group and both start
 * buttons begin hidden.
 */
#include "ui/shared/accessible_names.h"
#include "ui/shared/edit_list.h"
#include "ui/shared/form_builder.h"
#include "ui/shared/my_edit.h"
#include "ui/pages/pages.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

void BuildPageStart(QWidget* APanel)
{
  TFormBuilder B(APanel);
  // The group makes the four radio buttons exclusive, and its object name lets it be looked up
  // later.
  auto* Modes = new QButtonGroup(APanel);
  Modes->setObjectName(QStringLiteral("StartModes"));
  QRadioButton* OnlineSeriell = B.Radio(QStringLiteral("rbStartOnlineSeriell"), Txt("Online seriell"), 16, 14, 200);
  Modes->addButton(OnlineSeriell);
  Modes->addButton(B.Radio(QStringLiteral("rbStartOnlineModem"), Txt("Online über Modem"), 16, 38, 200));
  Modes->addButton(B.Radio(QStringLiteral("rbStartOnlineNetzwerk"), Txt("Online über Ethernet"), 16, 62, 200));
  Modes->addButton(B.Radio(QStringLiteral("rbStartOffline"), Txt("Offline-Betrieb"), 16, 86, 200));
  // Serial is the mode at start, in step with the access group hidden below.
  OnlineSeriell->setChecked(true);

  B.Label(QStringLiteral("lStartVorbereitung"), Txt("Vorbereitung:"), 16, 122, 200);
  B.Check(QStringLiteral("chbStartRS232"), Txt("Gerät über serielle Schnittstelle mit PC verbunden ?"), 32, 144, 440);
  B.Check(QStringLiteral("chbStartDevOn"), Txt("Gerät eingeschaltet ?"), 32, 168, 440);
  B.Check(QStringLiteral("chbStartGeraetModem"), Txt("Gerät per Modemeinwahl erreichbar ?"), 32, 194, 440);
  B.Check(QStringLiteral("chbStartPCModem"), Txt("PC-Modem betriebsbereit ?"), 32, 218, 440);
  B.Check(QStringLiteral("chbStartGeraetEthernet"), Txt("Gerät an Ethernet angeschlossen ?"), 32, 244, 440);
  B.Check(QStringLiteral("chbStartPCEthernet"), Txt("PC an Ethernet angeschlossen ?"), 32, 268, 440);

  QGroupBox* Seriell = B.Group(QStringLiteral("GBStartSeriell"), Txt("Schnittstellen - Auswahl"), 16, 198, 400, 64);
  {
    TFormBuilder G(Seriell);
    // As buddy of the label, the port list takes the focus through the label's shortcut.
    G.Label({}, Txt("Serielle Schnittstelle"), 12, 30, 140)
        ->setBuddy(G.DropDownList(QStringLiteral("cbStartCOM"), 160, 27, 120, {}));
    G.SpeedButton(QStringLiteral("sbtnStartCheckCOMs"), Txt("Vorhandene serielle Schnittstellen aktualisieren"),
                  QStringLiteral("..."), 288, 26);
  }

  QGroupBox* Zugang = B.Group(QStringLiteral("GBStartDfueZugang"), Txt("Geräte - Zugang"), 16, 296, 400, 150);
  {
    TFormBuilder G(Zugang);
    NameByLabel(G.Label({}, Txt("Stationsname"), 12, 24, 130),
                G.EditList(QStringLiteral("cbStartStationsname"), 150, 21, 236, 40));
    // One label for two alternative lists: the mode shown hands it to its list (the window's
    // UpdateControls); each list keeps the name it has from the label.
    QLabel* Address = G.Label(QStringLiteral("lStartIPAdresse_Rufnummer"), Txt("Rufnummer"), 12, 54, 130);
    NameByLabel(Address, G.EditList(QStringLiteral("cbStartRufnummer"), 150, 81, 236, 40));
    // The label text is switched between the two calls, so the number list takes its name from
    // "Rufnummer" and the address list from "IP-Adresse"; the label then keeps showing
    // "IP-Adresse".
    Address->setText(Txt("IP-Adresse"));
    NameByLabel(Address, G.EditList(QStringLiteral("cbStartIPAdresse"), 150, 51, 236, 15));
    QLabel* PortLabel = G.Label(QStringLiteral("lStartPort"), Txt("Port"), 12, 84, 130);
    TMyEdit* Port = G.MyEdit(QStringLiteral("eStartPort"), 150, 81, 80, 5);
    PortLabel->setBuddy(Port);
    Port->SetValidChars(QStringLiteral("[0..9]"));
    Port->SetBeepOnInvalid(true);
    QLabel* PasswortLabel = G.Label({}, Txt("Login-Passwort"), 12, 114, 130);
    TMyEdit* Passwort = G.MyEdit(QStringLiteral("eStartPasswort"), 150, 111, 160, 16);
    PasswortLabel->setBuddy(Passwort);
    Passwort->setEchoMode(QLineEdit::Password);
    // Each typed character shows as '*', whatever the desktop style would draw.
    Passwort->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
    Passwort->SetValidChars(QStringLiteral("[ ..}]"));
    Passwort->SetBeepOnInvalid(true);
    Passwort->setText(QStringLiteral("4729301856627184"));
  }
  // The group starts hidden, as the serial mode checked above uses no station, address or
  // password.
  Zugang->hide();

  B.Button(QStringLiteral("btnStartModemKonfig"), Txt("Modem konfigurieren ..."), 440, 206, 200);
  QPushButton* Read = B.Button(QStringLiteral("BtnStartDevRead"),
                               Txt("Geräteinformation lesen und Inbetriebnahme starten ..."), 440, 320, 364, 30);
  // Both start buttons are made default buttons, and each starts hidden.
  Read->setDefault(true);
  Read->hide();
  QPushButton* Offline = B.Button(QStringLiteral("BtnStartOfflinePara"), Txt("Offline parametrieren ..."), 440, 280,
                                  364, 30);
  Offline->setDefault(true);
  Offline->hide();

  QLabel* Bild = B.Panel(QStringLiteral("pImage"), 440, 14, 364, 176);
  // Without auto-fill, the white window colour of the palette would not be painted behind the
  // image.
  Bild->setAutoFillBackground(true);
  QPalette Pal = Bild->palette();
  Pal.setColor(QPalette::Window, Qt::white);
  Bild->setPalette(Pal);
  TFormBuilder P(Bild);
  // Placed at 1,1 inside the 364 by 176 panel, the 362 by 174 image leaves a one-pixel strip of
  // the white panel on each side. Centred alignment keeps a smaller picture in the middle.
  QLabel* Image = P.Label(QStringLiteral("Image"), {}, 1, 1, 362, 174);
  Image->setAlignment(Qt::AlignCenter);
}
