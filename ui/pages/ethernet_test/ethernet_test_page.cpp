// The Ethernet test: a TCP/IP connection of its own to the unit's Ethernet port, the login,
// the participant list, the bus-transparent mode and one DSfG request to the first
// participant, each step ticked; the outcome "OK", "Warnung" or "Fehler".
#include "ui/window/main_window.h"

#include "device/device_access.h"
#include "device/dsfg_telegram.h"
#include "foundation/control_chars.h"
#include "foundation/delay.h"
#include "foundation/string_helpers.h"
#include "link/socket_comm_obj.h"
#include "ui/shared/dialog_service.h"
#include "ui/window/page_control_lock.h"
#include "ui/pages/pages.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/ui_colors.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
constexpr int32_t ConnectTimeoutMs = 120000;
constexpr int32_t AnswerTimeoutMs = 6000;
constexpr int32_t TransparentTimeoutMs = 3000;
constexpr int32_t StepPauseMs = 500;

enum TTestResult
{
  ResultOK = 0,
  ResultWarnung = 1,
  ResultFehler = 2
};

const char* const StatusBoxes[] = {"CBStart",           "cbConnected",     "cbKennung",      "cbPasswort",
                                   "cbTeilnehmerListe", "cbTeilnehmerReq", "cbTeilnehmerRes"};

void SetBackground(QWidget* AWidget, const QColor& AColor)
{
  if (AWidget == nullptr)
    return;
  QPalette Pal = AWidget->palette();
  Pal.setColor(QPalette::Base, AColor);
  Pal.setColor(QPalette::Window, AColor);
  AWidget->setAutoFillBackground(true);
  AWidget->setPalette(Pal);
}

std::string Framed(const std::string& AInner)
{
  return std::string(1, STX) + AInner + ETX;
}

// The judgement of the participant's answer to the request; AInfo gets the warning's text.
TTestResult JudgeAnswer(const std::string& AAnswer, char AReceiver, QString& AInfo)
{
  const QString Receiver = ToQString(std::string(1, AReceiver));
  if (AAnswer.size() > 10)
    return ResultOK;
  if (AAnswer == std::string(1, ENQ))
    AInfo = Txt("Formaler Fehler im Sendetelegramm an Teilnehmer %1").arg(Receiver);
  else if (AAnswer == std::string(1, CAN))
    AInfo = Txt("Teilnehmer %1 ist nicht vorhanden").arg(Receiver);
  else if (AAnswer == std::string(1, NAK))
    AInfo = Txt("Telegramm wurde an Teilnehmer %1 nicht übertragen innerhalb TS").arg(Receiver);
  else if (ExtractString(AAnswer, STX, ETX, 0) == "!")
    AInfo = Txt("Bus kann nicht transparent geschaltet werden");
  else
    AInfo = Txt("Undefinierte Antwort von Teilnehmer %1").arg(Receiver);
  return ResultWarnung;
}
} // namespace

void TFormMainPendrix::BtnTestEthernetClick()
{
  TPageControlLock Lock(FPC);
  if (StartMode() == TStartMode::Netzwerk && FDevice && FDevice->FCommObj)
  {
    if (TDialogService::MessageBox(
            this, TMsgType::Informationen, TMsgButtons::OkAbbrechen,
            Txt("Für den Ethernet-Test wird die momentan bestehende Ethernet-Verbindung beendet.")) != TMsgResult::Ok)
      return;
    Disconnect();
    UpdateControls(true);
  }
  AddMonitorLine(" - Ethernet-Test");
  SetHourglass(true);

  for (const char* Box : StatusBoxes)
    SetControlChecked(Box, false);
  int Result = ResultFehler;
  auto* Teilnehmer = Control<QLabel>("pEthernetBusteilnehmer");
  SetControlText("pEthernetBusteilnehmer", {});
  SetBackground(Teilnehmer, clBtnFace());
  SetControlText("EResult", {});
  SetBackground(Control<QLineEdit>("EResult"), QColor(0, 0, 0));
  SetControlText("lEthernetResultInfo", {});
  SetControlChecked("CBStart", true);

  // The result is shown and the cursor reset on every way out, after the test's transport
  // has gone (it is declared later, so it is freed first).
  struct TShowResult
  {
    TFormMainPendrix* Window;
    const int& Code;
    ~TShowResult()
    {
      static const char* const Texts[] = {"OK", "Warnung", "Fehler"};
      const QColor Colors[] = {ColorOf(TControlColor::clLime), QColor(255, 255, 0), clRed()};
      const int Index = Code >= ResultOK && Code <= ResultFehler ? Code : ResultFehler;
      Window->SetControlText("EResult", Texts[Index]);
      SetBackground(Window->Control<QLineEdit>("EResult"), Colors[Index]);
      Window->SetHourglass(false);
    }
  } ShowResult{this, Result};

  const std::string PortText = GetControlText("EDevPort");
  if (!IsValidTcpPort(ToQString(PortText)))
  {
    SetHourglass(false);
    TDialogService::MessageBox(this, TMsgType::Fehler, TMsgButtons::Ok,
                               QStringLiteral("Port muss eine Zahl von 1 bis 65535 sein !"));
    return;
  }
  const int32_t Port = ToQString(PortText).toInt();
  // The address edit shows its empty positions as blanks ("10 .0  .0  .1  "); the socket
  // wants the digits and dots alone.
  std::string Host = GetControlText("EIPAdr");
  std::erase(Host, ' ');

  // The test's own link with its own line-gone flag: its socket breaking is no loss of the
  // window's link, and the window's flag (set whenever the window has no link) never
  // decides how the test's exchanges end.
  auto Comm = std::make_unique<TDSfGClientSocketCommObj>(FExeDir, FComLog.get());
  // A window closed meanwhile ends the test's exchanges as well; the link is known to the
  // device access only while it lives.
  struct TActionLinkScope
  {
    TDeviceAccess& Device;
    ~TActionLinkScope() { Device.FActionLink = nullptr; }
  } ActionLink{*FDevice};
  FDevice->FActionLink = Comm.get();
  bool LineGone = false;
  auto Exchange = [&Comm, &LineGone](const std::string& ATelegram, const TCharSet& AEnd, int32_t ACount,
                                     int32_t ATimeout, TRueckgabe& AStatus)
  { return Comm->SendReceive(ATelegram, AEnd, ACount, ATimeout, true, AStatus, LineGone); };
  struct TCloseSocket
  {
    TDSfGClientSocketCommObj& Comm;
    ~TCloseSocket()
    {
      if (Comm.ClientSocket && Comm.ClientSocket->Connected())
      {
        int32_t Group = 0;
        int32_t Code = 0;
        Comm.Disconnect(ConnectTimeoutMs, Group, Code);
      }
    }
  };

  const std::string Target = Host + ":" + std::to_string(Port);
  AddMonitorLine("Verbinde mit " + Target + "...");
  int32_t Group = 0;
  int32_t Code = 0;
  if (!Comm->Connect(Host, Port, ConnectTimeoutMs, Group, Code))
  {
    SetHourglass(false);
    TDialogService::MessageBox(this, TMsgType::Fehler, TMsgButtons::Ok,
                               Txt("Es konnte keine Verbindung zu %1 hergestellt werden !").arg(ToQString(Target)));
    return;
  }
  TCloseSocket CloseSocket{*Comm};
  AddMonitorLine("Verbindung hergestellt");
  SetControlChecked("cbConnected", true);
  Delay(StepPauseMs);

  TRueckgabe St;
  if (!Exchange(Framed("K"), TCharSet{ETX}, 1, AnswerTimeoutMs, St))
    return;
  // The identification is the answer between "K" and ETX, all of it, as the device read
  // put it into EKennung.
  if (St.Antwort.size() >= 3 && St.Antwort.substr(2, St.Antwort.size() - 3) == GetControlText("EKennung"))
    SetControlChecked("cbKennung", true);

  static const char* const Passwords[] = {"EPw1", "EPW2", "EPW3", "EPW4"};
  const std::string PwNr = GetControlText("EPwNr");
  std::string Password;
  if (PwNr.size() == 1 && PwNr[0] >= '1' && PwNr[0] <= '4')
    Password = GetControlText(Passwords[PwNr[0] - '1']);
  Delay(StepPauseMs);
  // Only "I" in second place is the unit's yes; its refusal must not pass for a login.
  if (!Exchange(Framed('I' + PadRight(Password, ' ', 16)), TCharSet{ETX}, 1, AnswerTimeoutMs, St) ||
      St.Antwort.size() < 2 || St.Antwort[1] != 'I')
    return;
  SetControlChecked("cbPasswort", true);

  Delay(StepPauseMs);
  if (!Exchange(Framed("YWT"), TCharSet{ETX}, 1, AnswerTimeoutMs, St))
    return;
  const std::string Body = ExtractString(St.Antwort, STX, ETX, 0);
  if (Body.empty() || Body[0] != 'T')
    return;
  SetControlChecked("cbTeilnehmerListe", true);
  const std::string Letters = Body.substr(1);
  SetControlText("pEthernetBusteilnehmer", Letters);

  Delay(StepPauseMs);
  Exchange(Framed("T"), TCharSet{ETX}, 1000, TransparentTimeoutMs, St);
  const bool Switched = (St.Fehlergruppe == 0 && St.Fehlercode == 0) || (St.Fehlergruppe == 4 && St.Fehlercode == 1);
  if (!Switched)
    return;
  if (Letters.empty())
  {
    SetControlText("pEthernetBusteilnehmer", "Keine Teilnehmer vorhanden");
    SetBackground(Teilnehmer, QColor(255, 255, 0));
    Result = ResultWarnung;
    return;
  }

  const std::string Own = GetControlText("EBusAdr");
  if (Own.empty())
    return;
  const char Receiver = Letters[0];
  SetControlChecked("cbTeilnehmerReq", true);
  if (!Exchange(DSfGTelegramWithBlockCheck(Own[0], Receiver, "aba"), TCharSet{ETX, ENQ, NAK, CAN}, 1,
                AnswerTimeoutMs, St))
    return;
  QString Info;
  Result = JudgeAnswer(St.Antwort, Receiver, Info);
  if (Result == ResultOK)
    SetControlChecked("cbTeilnehmerRes", true);
  else
    Control<QLabel>("lEthernetResultInfo")->setText(Info);
}
