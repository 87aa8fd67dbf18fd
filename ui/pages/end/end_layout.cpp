// The end page of the wizard: its buttons lead to the data sheet, the service page, a new
// commissioning or the end of the program; the window's frame answers them
// (window/window_frame.cpp).
#include "ui/shared/form_builder.h"
#include "ui/pages/pages.h"

#include <QLabel>
#include <QPushButton>

void BuildPageEnd(QWidget* APanel)
{
  TFormBuilder B(APanel);
  B.Label({}, Txt("Die Inbetriebnahme ist abgeschlossen."), 16, 20, 500, 21);
  B.Button(QStringLiteral("btnEndeDatenblatt"), Txt("Datenblatt drucken ..."), 16, 70, 260, 30);
  B.Button(QStringLiteral("btnEndeDienstprogramme"), Txt("Dienstprogramme ..."), 16, 110, 260, 30);
  B.Button(QStringLiteral("btnEndeNeueInbetriebnahme"), Txt("Neue Inbetriebnahme starten ..."), 16, 150, 260, 30);
  B.Button(QStringLiteral("btnEndeSchliessen"), Txt("Programm beenden"), 16, 190, 260, 30);
}
