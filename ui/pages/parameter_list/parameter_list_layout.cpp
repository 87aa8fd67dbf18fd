/*
 * Lays out the parameter list tab: the bus-participants panel, the parameter list with its context
 * menu, the changeable-only filter and the buttons for changing, the files, the data sheet and
 * offline work. The page code finds each control by the name given here.
 */
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

void BuildPageParameterList(QWidget* APanel)
{
  APanel->setObjectName(QStringLiteral("Panel6"));
  TFormBuilder B(APanel);
  B.Label(QStringLiteral("lDSfGTeilnehmer"), Txt("DSfG-Busteilnehmer"), 8, 8, 140)
      ->setBuddy(B.Panel(QStringLiteral("pDSfGTeilnehmer"), 150, 5, 400, 21));
  QGroupBox* Tarnik = B.Group(QStringLiteral("gbTarnik"), Txt("Parameter"), 8, 30, 804, 332);
  TFormBuilder G(Tarnik);
  QTreeWidget* List = G.ListView(QStringLiteral("lvParameter"), 8, 20, 620, 280,
                                 {{Txt("Nr."), 0}, {Txt("Wert"), 200}, {Txt("Bezeichnung"), 290}});
  List->setAccessibleName(Txt("Parameterliste"));
  List->setContextMenuPolicy(Qt::CustomContextMenu);
  // The menu is parented to the panel and named, so pmParameterPopup can look it up as
  // "pmParameter". The entry is found by name as "pmiParaAendern".
  auto* Menu = new QMenu(APanel);
  Menu->setObjectName(QStringLiteral("pmParameter"));
  Menu->addAction(Txt("Parameter &ändern..."))->setObjectName(QStringLiteral("pmiParaAendern"));
  G.Check(QStringLiteral("chbParaAenderbare"), Txt("&nur änderbare Parameter anzeigen"), 8, 306, 300);
  QPushButton* Aendern = G.Button(QStringLiteral("btnParaAendern"), Txt("Parameter &ändern..."), 636, 20, 160);
  Aendern->setDefault(true);
  // The change button starts disabled and is turned on only when a changeable row is selected.
  Aendern->setEnabled(false);
  G.Button(QStringLiteral("bbtnParaSpeichern"), Txt("&Speichern"), 636, 52, 160);
  G.Button(QStringLiteral("btnParaBackup"), Txt("S&ichern"), 636, 84, 160);
  G.Button(QStringLiteral("btnParaRestore"), Txt("&Einspielen"), 636, 116, 160);
  G.Button(QStringLiteral("btnParaDatenblatt"), Txt("&Datenblatt"), 636, 148, 160);
  G.Button(QStringLiteral("btnParaOfflineOeffnen"), Txt("&Parameterdatei öffnen"), 636, 240, 160);
  G.Button(QStringLiteral("btnParaOfflineSpeichern"), Txt("Speichern &unter"), 636, 272, 160);
}
