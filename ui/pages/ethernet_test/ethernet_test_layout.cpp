/*
 * Lays out the Ethernet test page at fixed coordinates. The left side holds the preparation check
 * boxes, the password number choice and the start button. The right side holds seven status boxes,
 * then come the participant panel, the result field and the continue button. The object names are
 * the ones the test handler looks up, such as "EResult", "pEthernetBusteilnehmer" and the status
 * box names.
 */
#include "ui/shared/form_builder.h"
#include "ui/shared/readable_when_disabled.h"
#include "ui/pages/pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void BuildPageEthernetTest(QWidget* APanel)
{
  TFormBuilder B(APanel);
  B.Label(QStringLiteral("lTestEthernetVorbereitung"), Txt("Test - Vorbereitung:"), 16, 14, 200);
  B.Check(QStringLiteral("cbEthernetConnected"), Txt("Gerät an Ethernet angeschlossen ?"), 32, 36, 330);
  B.Check(QStringLiteral("cbPCConnected"), Txt("PC an Ethernet angeschlossen ?"), 32, 60, 330);
  // The buddy link lets the label's text and focus go with the drop-down list of password numbers
  // 1 to 4; the first is preselected.
  B.Label({}, Txt("Login mit DSfG-Passwortnummer"), 16, 96, 200)
      ->setBuddy(B.DropDownList(QStringLiteral("EPwNr"), 220, 93, 50, {Txt("1"), Txt("2"), Txt("3"), Txt("4")}, 0));
  B.Button(QStringLiteral("BtnTestEthernet"), Txt("Kommunikationstest DSfG <-> Ethernet"), 16, 130, 300, 30)
      ->setDefault(true);

  QGroupBox* Status = B.Group(QStringLiteral("GroupBox2"), Txt("Test - Status"), 420, 8, 384, 200);
  {
    TFormBuilder G(Status);
    const std::pair<const char*, const char*> Steps[] = {
        {"CBStart", "Starten"},
        {"cbConnected", "Verbindung steht"},
        {"cbKennung", "Kennung prüfen"},
        {"cbPasswort", "Passwort prüfen"},
        {"cbTeilnehmerListe", "DSfG-Busteilnehmer lesen"},
        {"cbTeilnehmerReq", "Teilnehmer anfragen"},
        {"cbTeilnehmerRes", "Teilnehmer-Antwort prüfen"},
    };
    // Boxes are 24 pixels apart from 22 down, so the seventh sits at 22+6*24 = 166, inside the
    // group's height of 200.
    int Y = 22;
    for (const auto& Step : Steps)
    {
      G.StatusCheck(QString::fromLatin1(Step.first), Txt(Step.second), 12, Y, 300);
      Y += 24;
    }
  }
  B.Label({}, Txt("DSfG-Busteilnehmer"), 16, 186, 200)
      ->setBuddy(B.Panel(QStringLiteral("pEthernetBusteilnehmer"), 16, 204, 380, 21));
  QLabel* ResultLabel = B.Label({}, Txt("Test - Ergebnis:"), 16, 240, 200);
  QLineEdit* Result = B.Edit(QStringLiteral("EResult"), 16, 258, 120);
  ResultLabel->setBuddy(Result);
  // The result is written only by the test; read-only keeps the user out, and the helper keeps its
  // text readable when the page is disabled.
  Result->setReadOnly(true);
  KeepReadableWhenDisabled(Result);
  KeepReadableWhenDisabled(B.Label(QStringLiteral("lEthernetResultInfo"), {}, 150, 260, 650));
  B.Button(QStringLiteral("btnWeiterEthernet"), ContinueCaption(), 560, 326, 244, 30);
}
