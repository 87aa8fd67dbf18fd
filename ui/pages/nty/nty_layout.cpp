/*
 * Lays out the NTY tab: the list of masks per bus address with its context menu, the active-only
 * filter, the bus-address number choice and the change button.
 */
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

void BuildPageNTY(QWidget* APanel)
{
  TFormBuilder B(APanel);
  QGroupBox* Group = B.Group(QStringLiteral("gbNTY"), Txt("NTY-Masken"), 8, 8, 560, 352);
  {
    TFormBuilder G(Group);
    QTreeWidget* List = G.ListView(QStringLiteral("lvNTY"), 8, 20, 544, 324,
                                   {{Txt("Busadr."), 62}, {Txt("Nachrichtentypen"), 476}});
    // The menu gets the panel as parent and a name, so the page code can find it with
    // Control<QMenu>("pmNTY").
    auto* Menu = new QMenu(APanel);
    Menu->setObjectName(QStringLiteral("pmNTY"));
    QAction* Aendern = Menu->addAction(Txt("NTY-Maske &ändern..."));
    Aendern->setObjectName(QStringLiteral("pmiNTYAendern"));
    // The menu entry and the button start disabled; FillNTYListView turns both on only when the
    // list has rows.
    Aendern->setEnabled(false);
    List->setAccessibleName(Txt("NTY-Masken je Busadresse"));
    List->setContextMenuPolicy(Qt::CustomContextMenu);
  }
  // It starts checked, so the first fill shows only the active bus addresses.
  B.Check(QStringLiteral("chbNTYaktiveTeilnehmer"), Txt("&nur aktive Busadressen anzeigen"), 580, 20, 230)
      ->setChecked(true);
  B.Label({}, Txt("Busadr.Nr."), 580, 56, 80)
      ->setBuddy(
          B.DropDownList(QStringLiteral("EBusAdrNr_NTY"), 670, 53, 60, {Txt("1"), Txt("2"), Txt("3"), Txt("4")}, 0));
  QPushButton* Aendern = B.Button(QStringLiteral("btnNTYAendern"), Txt("NTY-Maske &ändern..."), 580, 290, 224, 30);
  Aendern->setDefault(true);
  Aendern->setEnabled(false);
  B.Button(QStringLiteral("btnWeiterNTY"), ContinueCaption(), 580, 330, 224, 30);
}
