// The command line that preselects the connection on the Start tab:
//   S <COM number>                              direct serial line
//   M <station> <phone number> <password>       modem
//   I <station> <host>[:<port>] <password>      TCP/IP
// Anything else is ignored without a word. Nothing is connected or read here.
#include "ui/window/main_window.h"

#include "foundation/string_helpers.h"
#include "ui/shared/qt_text.h"

#include <QComboBox>

void TFormMainPendrix::ApplyCommandLine()
{
  const QStringList& P = FArguments;
  if (P.isEmpty())
    return;
  TStartMode Mode = TStartMode::None;
  if (P[0] == QStringLiteral("S") && P.size() == 2)
    Mode = TStartMode::Seriell;
  else if (P[0] == QStringLiteral("M") && P.size() == 4)
    Mode = TStartMode::Modem;
  else if (P[0] == QStringLiteral("I") && P.size() == 4)
    Mode = TStartMode::Netzwerk;
  if (Mode == TStartMode::None)
    return;

  // Selecting the mode and ticking the boxes run their handlers as a click would; the
  // handler of a newly chosen online mode loads its stations and clears the fields.
  switch (Mode)
  {
  case TStartMode::Seriell:
    SetControlChecked("rbStartOnlineSeriell", true);
    SetControlChecked("chbStartRS232", true);
    SetControlChecked("chbStartDevOn", true);
    break;
  case TStartMode::Modem:
    SetControlChecked("rbStartOnlineModem", true);
    SetControlChecked("chbStartGeraetModem", true);
    SetControlChecked("chbStartPCModem", true);
    break;
  case TStartMode::Netzwerk:
    SetControlChecked("rbStartOnlineNetzwerk", true);
    SetControlChecked("chbStartGeraetEthernet", true);
    SetControlChecked("chbStartPCEthernet", true);
    break;
  case TStartMode::None:
    break;
  }

  if (Mode == TStartMode::Seriell)
  {
    if (auto* Combo = Control<QComboBox>("cbStartCOM"))
      Combo->setCurrentIndex(Combo->findText(QStringLiteral("COM") + P[1], Qt::MatchExactly));
    return;
  }
  SetControlText("cbStartStationsname", ToBytes(P[1]));
  if (Mode == TStartMode::Modem)
    SetControlText("cbStartRufnummer", ToBytes(P[2]));
  else
  {
    std::string Rest = ToBytes(P[2]);
    const std::string Host = CutString(Rest, ':');
    SetControlText("cbStartIPAdresse", Host);
    SetControlText("eStartPort", Rest);
  }
  SetControlText("eStartPasswort", ToBytes(P[3]));
}
