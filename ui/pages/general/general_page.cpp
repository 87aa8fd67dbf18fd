// The general parameters tab: the unit's type, software version, identification and mode of
// operation, and the write of the identification.
#include "device/device_access.h"
#include "ui/shared/field_formats.h"
#include "ui/shared/field_writer.h"
#include "ui/shared/form_builder.h"
#include "ui/window/main_window.h"
#include "ui/pages/pages.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

void BuildPageGeneral(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QGroupBox* Allgemein = B.Group(QStringLiteral("GBAllgemein"), Txt("Allgemeine Geräteparameter"), 16, 14, 500, 120);
  {
    TFormBuilder G(Allgemein);
    // A display is named by its label (its buddy) while it is empty, and read with it after.
    G.Label({}, Txt("Kommunikationsmodul"), 12, 28, 150)
        ->setBuddy(G.Panel(QStringLiteral("pGeraeteTyp"), 170, 25, 300, 21));
    G.Label({}, Txt("Softwareversion"), 12, 58, 150)
        ->setBuddy(G.Panel(QStringLiteral("pSwVersion"), 170, 55, 300, 21));
    G.Label({}, Txt("Gerätekennung"), 12, 88, 150)->setBuddy(G.Edit(QStringLiteral("EKennung"), 170, 85, 140, 12));
  }
  QGroupBox* Kommunikation = B.Group(QStringLiteral("GBKommunikation"), Txt("Kommunikation"), 16, 146, 500, 60);
  {
    TFormBuilder G(Kommunikation);
    G.Label({}, Txt("Betriebsart"), 12, 28, 150)
        ->setBuddy(G.Panel(QStringLiteral("pBetriebsart"), 170, 25, 300, 21));
  }
  B.Button(QStringLiteral("BtnParaAllg"), Txt("Gerät parametrieren"), 16, 326, 200, 30)->setDefault(true);
  B.Button(QStringLiteral("BtnWeiterAllg"), ContinueCaption(), 560, 326, 244, 30);
}

// The identification is the one field of this page: written without a pause.
void TFormMainPendrix::BtnParaAllgClick()
{
  if (!FDevice)
    return;
  TWriteScope Scope(FPC, *this);
  WriteFields(*FDevice, *this, {{"EKennung", FDevice->FParamNr.Kennung, IdentValue}}, 0);
}
