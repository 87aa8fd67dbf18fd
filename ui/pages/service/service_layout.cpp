/*
 * Builds the service page's controls on APanel: three rows of up to five buttons, then a result
 * area where a line memo, a title panel with an info panel inside it, and a report table share one
 * frame. The memo starts visible and the title and table hidden, so the page code switches between
 * memo and table by showing and hiding them. Every control gets an object name, because the page
 * looks them up by these names; a name changed here must also change there.
 */
#include "ui/pages/pages.h"
#include "ui/pages/service/service_table.h"
#include "ui/shared/form_builder.h"
#include "ui/shared/line_memo.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

void BuildPageService(QWidget* APanel)
{
  TFormBuilder B(APanel);
  struct TServiceButton
  {
    const char* Name;
    const char* Caption;
    const char* Hint;
  };
  // The grid is fixed at three rows of five; a null Name marks an empty slot (the last row has
  // four buttons), and a null Hint leaves the button without a tooltip.
  const TServiceButton Rows[3][5] = {
      {{"btnDPStandardparameter", "Standardparameter", "Standardparameter aktivieren"},
       {"btnDPFehlerliste", "Fehlerliste", nullptr},
       {"btnDPModemreset", "Modemreset", "Modemreset auslösen"},
       {"btnDPPIN_FehlerzaehlerLesen", "PIN-Fehlerzähler lesen", "PIN-Fehlerzähler und dessen Kopie lesen"},
       {"btnDPPIN_FehlerzaehlerLoeschen", "PIN-Fehlerzähler löschen", "PIN-Fehlerzähler löschen"}},
      {{"btnDPGeneralpolling", "Generalpolling", "Generalpolling auslösen"},
       {"btnDPWarmstart", "Warmstart", "Warmstart der DFÜ-Einheit auslösen"},
       {"btnDPTeilnehmerstatistik", "Teilnehmerstatistik", nullptr},
       {"btnDPInbetrZeitpktLesen", "Inbetriebnahme lesen", "Inbetriebnahmezeitpunkt auslesen"},
       {"btnDPInbetrZeitpktSetzen", "Inbetriebnahme setzen", "Inbetriebnahmezeitpunkt auf Gerätezeit setzen"}},
      {{"btnDPGPRSVerbAufb", "GPRS-Verbindung aufbauen", nullptr},
       {"btnDPGPRSVerbTrennen", "GPRS-Verbindung trennen", nullptr},
       {"btnDPVerbStatus", "Verbindungsstatus", nullptr},
       {"btnDPVerbindungslogbuch", "Verbindungslogbuch", nullptr},
       {nullptr, nullptr, nullptr}},
  };
  for (int Row = 0; Row < 3; ++Row)
    for (int Col = 0; Col < 5; ++Col)
    {
      const TServiceButton& Def = Rows[Row][Col];
      if (Def.Name == nullptr)
        continue;
      // Button at column Col, row Row sits at x = 8 + Col*162, y = 8 + Row*32 with size 156 by 27;
      // for example Row 2, Col 3 gives (494, 72), and the last row ends at 99, above the result
      // frame at 108.
      QPushButton* Button =
          B.Button(QString::fromLatin1(Def.Name), Txt(Def.Caption), 8 + Col * 162, 8 + Row * 32, 156, 27);
      if (Def.Hint != nullptr)
        Button->setToolTip(Txt(Def.Hint));
    }

  QFrame* Result = B.Frame(QStringLiteral("pDPResultArea"), 8, 108, 804, 254);
  TFormBuilder R(Result);
  TLineMemo* Memo = R.LineMemo(QStringLiteral("MemoDPErgebnis"), 0, 0, 804, 254);
  // A screen reader names the memo by what it holds: it has no label of its own.
  Memo->setAccessibleName(Txt("Ergebnis der Dienstprogramme"));
  // The 40 high title covers the memo's top, and the table starts at 40 with height 214, so title
  // and table together fill the frame's 254 exactly.
  QLabel* Title = R.Panel(QStringLiteral("pDPErgebnis"), 0, 0, 804, 40);
  Title->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  Title->hide();
  {
    TFormBuilder T(Title);
    T.Panel(QStringLiteral("pDPErgebnisInfo"), 2, 20, 800, 18);
  }
  QTreeView* Table = R.ReportView(QStringLiteral("lvDPErgebnis"), 0, 40, 804, 214);
  // The model's Qt parent is the view, so it is deleted with the view; the page reaches it again
  // by casting the view's model to TServiceTable.
  Table->setModel(new TServiceTable(Table));
  Table->hide();
}
