/*
 * Builds the widgets of the time tab into APanel. A group holds the synchronisation switch and
 * four radio buttons joined in one button group. Row then builds one frame per way, each with that
 * way's own input fields and a result box and panel. The Ethernet notice, three parameter fields
 * with their units and two buttons follow. The page code finds every widget by its object name, so
 * a renamed widget there must be renamed here as well.
 */
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{
// One row of a way of synchronising: its own fields, then the result box and result panel.
// The box has no caption; a reader names it by the way whose result it shows. It only shows
// the result: the program ticks it, nobody else can, and it reads as an enabled, read-only box.
QFrame* Row(TFormBuilder& B, const QString& AName, const QString& AWay, const QString& AResultBox,
            const QString& AResultPanel)
{
  // All four rows get this same rectangle and so lie on top of one another. The page code shows
  // only the row of the checked way. The frame ends at x 804, the right edge that the continue
  // button lines up with.
  QFrame* RowPanel = B.Frame(AName, 250, 20, 554, 34, false);
  TFormBuilder R(RowPanel);
  QCheckBox* Result = R.StatusCheck(AResultBox, {}, 392, 8, 20);
  // With the caption of the PC way this gives "Ergebnis Zeitsynchronisation mit Zeitinfo PC".
  Result->setAccessibleName(Txt("Ergebnis Zeitsynchronisation %1").arg(AWay));
  // The panel spans x 416 to 550, which stays inside the 554-wide row, just right of the box at
  // 392.
  R.Panel(AResultPanel, 416, 6, 134, 21);
  return RowPanel;
}
} // namespace

void BuildPageTime(QWidget* APanel)
{
  TFormBuilder B(APanel);
  // The group ends at x 240, which leaves room for the rows that start at 250.
  QGroupBox* Group = B.Group(QStringLiteral("gbZeitSynch"), {}, 8, 8, 232, 130);
  // These are declared outside the inner block because the rows below read the radios' captions
  // after that block's builder is gone.
  QRadioButton* PC = nullptr;
  QRadioButton* Geraet = nullptr;
  QRadioButton* IP = nullptr;
  QRadioButton* Anruf = nullptr;
  {
    TFormBuilder G(Group);
    // Setting the check here does not emit clicked, so the page code's enabling handler does not
    // run for this starting state.
    QCheckBox* Sync = G.Check(QStringLiteral("chbZeitSync"), Txt("Zeitsynchronisation"), 8, 0, 180);
    Sync->setChecked(true);
    // The button group is parented to the group box, which owns it and deletes it with the box.
    auto* Ways = new QButtonGroup(Group);
    PC = G.Radio(QStringLiteral("rbZeitSynchPC"), Txt("mit Zeitinfo PC"), 12, 26, 210);
    Geraet = G.Radio(QStringLiteral("rbZeitSynchGeraet"), Txt("mit Zeitinfo manuell"), 12, 50, 210);
    IP = G.Radio(QStringLiteral("rbZeitSynchIP"), Txt("über IP-Zeitserver"), 12, 74, 210);
    Anruf = G.Radio(QStringLiteral("rbZeitSynchAnruf"), Txt("über Zeitserver-Anruf"), 12, 98, 210);
    for (QRadioButton* Way : {PC, Geraet, IP, Anruf})
      Ways->addButton(Way);
    // PC is the starting choice, and it is also the way that SelectedWay falls back to when no
    // radio is checked.
    PC->setChecked(true);
  }

  {
    QFrame* R = Row(B, QStringLiteral("pZeitSynchPC"), PC->text(), QStringLiteral("cbpc"),
                    QStringLiteral("pZeitSynchPCResult"));
    TFormBuilder G(R);
    G.Label({}, Txt("Zeitinfo PC"), 4, 8, 110)->setBuddy(G.Panel(QStringLiteral("pPCZeit"), 120, 6, 260, 21));
  }
  {
    QFrame* R = Row(B, QStringLiteral("pZeitSynchGeraet"), Geraet->text(), QStringLiteral("cbGer"),
                    QStringLiteral("pZeitSynchGeraetResult"));
    TFormBuilder G(R);
    G.Label({}, Txt("Zeitinfo Gerät"), 4, 8, 110)->setBuddy(G.Edit(QStringLiteral("EDevZeitInfo"), 120, 6, 260));
  }
  {
    QFrame* R = Row(B, QStringLiteral("pZeitSynchIP"), IP->text(), QStringLiteral("cbip"),
                    QStringLiteral("pZeitSynchIPResult"));
    TFormBuilder G(R);
    // The IP edit ends at x 220 and the port edit at 340, both left of the result box at 392.
    G.Label({}, Txt("IP Adresse"), 4, 8, 70)->setBuddy(G.IPEdit(QStringLiteral("eIPTimeZeitSynch"), 80, 6, 140));
    G.Label(QStringLiteral("lPortTimeZeitSynch"), Txt("Port"), 236, 8, 40)
        ->setBuddy(G.Edit(QStringLiteral("ePortTimeZeitSynch"), 280, 6, 60));
  }
  {
    QFrame* R = Row(B, QStringLiteral("pZeitSynchAnruf"), Anruf->text(), QStringLiteral("cbAnruf"),
                    QStringLiteral("pZeitSynchAnrufResult"));
    TFormBuilder G(R);
    G.Label({}, Txt("Rufnummer"), 4, 8, 110)->setBuddy(G.Edit(QStringLiteral("eRufNrTimeZeitSynch"), 120, 6, 260));
  }

  // The notice sits at y 64, under the 34-high rows that start at y 20. It is shown only for the
  // IP way, when its tag is 1.
  QLabel* Ether = B.Label(QStringLiteral("LBEther"), Txt("ACHTUNG: Verbindung Gerät mit Ethernet erforderlich"), 250,
                          64, 400, 21);
  // Without autofill a label paints no Window background, and the colour set below would not show.
  Ether->setAutoFillBackground(true);
  QPalette Pal = Ether->palette();
  Pal.setColor(QPalette::Window, Pal.color(QPalette::Midlight));
  Ether->setPalette(Pal);

  // These fields start under the group, which ends at y 138.
  B.Label({}, Txt("Zeitdifferenz zu GMT"), 16, 170, 170)->setBuddy(B.Edit(QStringLiteral("EGMTDiff"), 190, 167, 50));
  B.Label({}, Txt("Stunden"), 248, 170, 80);
  B.Label({}, Txt("Anrufzyklus Zeitserver"), 16, 200, 170)
      ->setBuddy(B.Edit(QStringLiteral("eZyklusTime"), 190, 197, 50));
  B.Label({}, Txt("Stunden"), 248, 200, 80);
  B.Label({}, Txt("Raster Generalpolling"), 16, 230, 170)->setBuddy(B.Edit(QStringLiteral("eRasterGP"), 190, 227, 50));
  B.Label({}, Txt("Minuten"), 248, 230, 80);

  // The page code switches this caption between synchronising and plain parametrising.
  B.Button(QStringLiteral("BtnZeitsynch"), Txt("Zeit synchronisieren"), 16, 326, 200, 30);
  B.Button(QStringLiteral("btnWeiterZeit"), ContinueCaption(), 560, 326, 244, 30);
}
