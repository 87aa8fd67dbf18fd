/*
 * Lays out the NAT page: five fields for the external Ethernet interface, two grids stacked at the
 * same place, and the checkbox and buttons beside them. The full grid has 32 rows of 5 columns, a
 * header row and the 31 bus-address rows the page code walks. The view of active forwardings
 * starts with one row and is hidden, and the checkbox decides which of the two grids shows.
 */
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

void BuildPageNAT(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QGroupBox* Group = B.Group(QStringLiteral("GroupBox1"), Txt("Ext. Ethernet-Schnittstelle"), 8, 4, 804, 62);
  {
    TFormBuilder G(Group);
    G.Label({}, Txt("IP Adresse"), 12, 16, 120)->setBuddy(G.IPEdit(QStringLiteral("eNATXP_IPAdr"), 12, 34, 130));
    G.Label({}, Txt("Netzwerkmaske"), 156, 16, 120)->setBuddy(G.IPEdit(QStringLiteral("eNATXP_NWMaske"), 156, 34, 130));
    G.Label({}, Txt("Gateway"), 300, 16, 120)->setBuddy(G.IPEdit(QStringLiteral("eNATXP_Gateway"), 300, 34, 130));
    G.Label({}, Txt("Port"), 444, 16, 60)->setBuddy(G.Edit(QStringLiteral("eNATXP_Port"), 444, 34, 60));
    G.Label({}, Txt("Rings"), 518, 16, 60)->setBuddy(G.Edit(QStringLiteral("eNATXP_Rings"), 518, 34, 60));
  }
  B.Grid(QStringLiteral("sgNATPara"), 8, 72, 560, 290, 32, 5)->setAccessibleName(Txt("NAT-Weiterleitungen"));
  QTableWidget* Aktive = B.Grid(QStringLiteral("sgNATParaAktive"), 8, 72, 560, 290, 1, 5);
  Aktive->setAccessibleName(Txt("Aktive NAT-Weiterleitungen"));
  Aktive->hide();
  B.Check(QStringLiteral("chbNATAktive"), Txt("&nur aktive Weiterleitungen anzeigen"), 580, 80, 230);
  B.Button(QStringLiteral("BtnParaNAT"), Txt("Gerät parametrieren"), 580, 290, 224, 30)->setDefault(true);
  B.Button(QStringLiteral("btnWeiterNAT"), ContinueCaption(), 580, 330, 224, 30);
}
