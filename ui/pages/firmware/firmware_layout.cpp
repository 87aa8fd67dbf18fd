/*
 * Lays out the firmware update page: the folder edit with its choose and info buttons, the update
 * button, panels for the unit's current firmware, a hidden frame for the newly transferred
 * firmware, a bold result panel and a group of eight step rows. Every control gets an object name,
 * and the page code reaches the controls by those names, so a rename here has to be made there as
 * well.
 */
#include "ui/shared/form_builder.h"
#include "ui/shared/readable_when_disabled.h"
#include "ui/pages/pages.h"

#include <QCheckBox>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

void BuildPageFwUpdate(QWidget* APanel)
{
  TFormBuilder B(APanel);
  // Each label takes its field as buddy, so the field is named by its label and reached through
  // it.
  B.Label({}, Txt("Firmwareupdate-Verzeichnis:"), 8, 10, 200)
      ->setBuddy(B.Edit(QStringLiteral("eFwUpdBinVerz"), 8, 28, 330));
  B.SpeedButton(QStringLiteral("sbtnFwUpdBinVerz"), Txt("Verzeichnis mit Firmwareupdate-Dateien auswählen"),
                QStringLiteral("..."), 342, 27);
  B.SpeedButton(QStringLiteral("sbtnFwUpdBinInfo"), Txt("Information zu Firmwareupdate-Dateien anzeigen"),
                QStringLiteral("i"), 368, 27);
  B.Button(QStringLiteral("btnFwUpdate"), Txt("Firmware updaten"), 8, 60, 200, 30);

  B.Label({}, Txt("Aktuelle Firmwareversion des Geräts:"), 8, 104, 300);
  B.Label({}, Txt("Gerätetyp:"), 8, 126, 70)->setBuddy(B.Panel(QStringLiteral("pFwUpdTyp"), 80, 123, 110, 21));
  B.Label({}, Txt("Version:"), 200, 126, 60)->setBuddy(B.Panel(QStringLiteral("pFwUpdVersion"), 260, 123, 60, 21));
  B.Label({}, Txt("vom:"), 8, 152, 70)->setBuddy(B.Panel(QStringLiteral("pFwUpdBuild"), 80, 149, 240, 21));

  // The frame and its three panels stay hidden until an update reports the version and build date
  // of a new firmware.
  QFrame* Neu = B.Frame(QStringLiteral("pFwUpdFirmwareNeu"), 0, 180, 400, 74, false);
  {
    TFormBuilder N(Neu);
    N.Label({}, Txt("Ins Gerät übertragene neue Firmware:"), 8, 2, 300);
    N.Label({}, Txt("Gerätetyp:"), 8, 24, 70)->setBuddy(N.Panel(QStringLiteral("pFwUpdTypNeu"), 80, 21, 110, 21));
    N.Label({}, Txt("Version:"), 200, 24, 60)->setBuddy(N.Panel(QStringLiteral("pFwUpdVersionNeu"), 260, 21, 60, 21));
    N.Label({}, Txt("vom:"), 8, 50, 70)->setBuddy(N.Panel(QStringLiteral("pFwUpdBuildNeu"), 80, 47, 240, 21));
  }
  Neu->hide();

  QLabel* ErgebnisLabel = B.Label({}, Txt("Ergebnis:"), 8, 300, 70);
  // As wide as the page and two lines high: the result names the failed step and its cause.
  QLabel* Ergebnis = B.Panel(QStringLiteral("pFwUpdErgebnis"), 80, 296, 732, 36);
  ErgebnisLabel->setBuddy(Ergebnis);
  Ergebnis->setWordWrap(true);
  QFont Bold = Ergebnis->font();
  Bold.setBold(true);
  Ergebnis->setFont(Bold);

  QGroupBox* Status = B.Group(QStringLiteral("gbFwUpdStatus"), Txt("Firmware Update - Status"), 420, 8, 392, 230);
  TFormBuilder G(Status);
  // Each base name gives the box "cb" + name and the label "l" + name; the page code keeps its own
  // lists of these names, so both must agree in spelling and order.
  const std::pair<const char*, const char*> Steps[] = {
      {"FwUpdStarten", "Starten"},
      {"FwUpdAktVersionLesen", "Aktuelle Firmwareversion lesen"},
      {"FwUpdParaSichern", "Geräteparameter sichern"},
      {"FwUpdUebertragen", "Neue Firmware übertragen"},
      {"FwUpdFlashen", "Neue Firmware im Gerät flashen"},
      {"FwUpdNeueVerbindung", "Verbindung neu herstellen"},
      {"FwUpdSpeichertest", "Gerät führt Speichertest durch"},
      {"FwUpdParaRestore", "Geräteparameter wiederherstellen"},
  };
  // Rows are 25 pixels apart from 22, so the eighth row sits at 197, inside the 230-pixel-high
  // group.
  int Y = 22;
  for (const auto& Step : Steps)
  {
    const QString Name = QString::fromLatin1(Step.first);
    QCheckBox* Box = G.StatusCheck(QStringLiteral("cb") + Name, {}, 12, Y, 20);
    QLabel* Label = G.Label(QStringLiteral("l") + Name, Txt(Step.second), 36, Y + 1, 340);
    // The step's label stands beside its box, and shows the step in progress (bold) and the
    // countdown. The box keeps the step as its name; the countdown is its description.
    Label->setBuddy(Box);
    Box->setAccessibleName(Label->text());
    KeepReadableWhenDisabled(Label);
    // The memory-test row stays hidden until the unit is seen running a memory test after the
    // restart.
    if (Name == QStringLiteral("FwUpdSpeichertest"))
    {
      Box->hide();
      Label->hide();
    }
    Y += 25;
  }
}
