// Opening and closing the link to the unit, and the login over modem and TCP/IP.

#include "device/device_access.h"
#include "device/device_texts.h"

#include "foundation/control_chars.h"
#include "foundation/delay.h"
#include "foundation/modem_ini.h"
#include "foundation/pendrix_ini.h"
#include "foundation/string_helpers.h"
#include "link/comm_obj.h"
#include "link/modem_comm_obj.h"
#include "link/serial.h"
#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"

namespace {

constexpr int32_t TcpConnectTimeout = 120000;
constexpr int32_t LoginTimeout = 10000;
constexpr int32_t HangUpTimeout = 10000;
constexpr int32_t ModemCmdTimeout = 3000;
constexpr int32_t ModemPinTimeout = 30000;
constexpr int32_t ModemDialTimeout = 120000;

// "COMn" -> n; 0 when the text is not "COM" followed by a number.
int32_t ComNumber(const std::string& AComText)
{
  int N = 0;
  if (AComText.size() < 4 || AComText.compare(0, 3, "COM") != 0 || !ParseDecimalInteger(AComText.substr(3), N))
    return 0;
  return N;
}

// The text of a port-open result: empty for 0, otherwise "cannot be opened" for -2 and
// "not present" for anything else.
std::string PortOpenText(int32_t AResult, const std::string& ACannotOpen, const std::string& AMissing)
{
  // Only -2 gets the cannot-open text. Every other non-zero result, including the -1 that
  // ConnectSerial uses for a text naming no port, is reported as a missing port.
  return AResult == 0 ? std::string() : AResult == -2 ? ACannotOpen : AMissing;
}

} // namespace

// The strings are moved in. Everything else starts at its declared default: no transport, route
// None, line gone, prefix "YW", and 115200 baud with 8 data bits, no parity and one stop bit.
TDeviceAccess::TDeviceAccess(IWindowOps& AWindow, TComLogFile* AComLog, std::string AExeDir,
                             std::string AIniFileName)
  : FComLog(AComLog), FExeDir(std::move(AExeDir)), FIniFileName(std::move(AIniFileName)), FWindow(AWindow)
{
}

TDeviceAccess::~TDeviceAccess() = default;

template <class TObj>
TObj* TDeviceAccess::NewCommObj(TRoute ARoute)
{
  // The new transport replaces FCommObj and destroys any one held before. After CancelForClose
  // every new transport is cancelled before its first use, so a connect started while the window
  // closes sends nothing. The returned pointer stays owned by FCommObj and is valid until the next
  // NewCommObj or Disconnect.
  auto Obj = std::make_unique<TObj>(FExeDir, FComLog);
  if (FCancelled) Obj->CancelExchanges();
  TObj* Result = Obj.get();
  FCommObj = std::move(Obj);
  FRoute = ARoute;
  return Result;
}

void TDeviceAccess::ErrorBox(const std::string& AText, TMsgButtons AButtons)
{
  FWindow.SetHourglass(false);
  FWindow.MessageBox(TMsgType::Fehler, AButtons, AText);
}

bool TDeviceAccess::ConnectStepOk(const std::string& AErrorText)
{
  // The monitor gets the text even when it is empty, so every connect step leaves a line there.
  FWindow.AddMonitorLine(AErrorText);
  if (AErrorText.empty()) return true;
  ConnectError(AErrorText);
  return false;
}

bool TDeviceAccess::Connect()
{
  // Disconnect hangs up a line that still stands, drops the old transport and clears FDeviceRead.
  // The prefix is reset because ConnectSerial empties it, and FLineGone stays true until a route
  // has opened, so any failure below leaves the line counted as gone.
  Disconnect();
  FPrefix = "YW";
  FLineGone = true;
  FWindow.SetStatusPortSettings("");

  bool Ok = false;
  if (FWindow.GetControlChecked("rbStartOnlineSeriell"))
    Ok = ConnectSerial();
  else if (FWindow.GetControlChecked("rbStartOnlineNetzwerk"))
    Ok = ConnectTcp();
  else if (FWindow.GetControlChecked("rbStartOnlineModem"))
    Ok = ConnectModem();
  // No online route selected: no transport is made, so no sender can run.
  if (!Ok) return false;

  // The line counts as standing before Login runs, because Login reads FLineGone after a failed
  // password exchange to choose its text. The serial route needs no login.
  FLineGone = false;
  if (FRoute == TRoute::Serial) return true;
  return Login();
}

bool TDeviceAccess::ConnectSerial()
{
  auto* Serial = NewCommObj<TDSfGSerialCommObj>(TRoute::Serial);

  const std::string Com = FWindow.GetControlText("cbStartCOM");
  FWindow.AddMonitorLine(DeviceText::StartSerial(Com));
  const int32_t Port = ComNumber(Com);
  // A text that names no port cannot be opened: it is reported like a missing port.
  const int32_t Res = Port > 0 ? Serial->OpenPort(Port, FBaudrate, static_cast<TDataBits>(FDataBits),
                                                  static_cast<TParityBit>(FParity),
                                                  static_cast<TStopBits>(FStopBits))
                               : -1;
  // A combo text that names no port arrives here as -1 and gets the missing-port text.
  if (!ConnectStepOk(PortOpenText(Res, DeviceText::PortCannotOpen(Com), DeviceText::PortMissing(Com)))) return false;
  FWindow.SetStatusLamp(0);
  FWindow.SetStatusConnection(Com);
  FWindow.SetStatusPortSettings(SerialParamsText(FBaudrate, FDataBits, FParity, FStopBits));
  // With an empty prefix, commands on the direct line go out as, for example, "B003" rather than
  // "YWB003".
  FPrefix.clear();
  return true;
}

bool TDeviceAccess::ConnectTcp()
{
  auto* Socket = NewCommObj<TDSfGClientSocketCommObj>(TRoute::Tcp);

  const std::string Host = FWindow.GetControlText("cbStartIPAdresse");
  int Port = 0;
  // A port text that does not parse becomes 0 and fails the 1..65535 range test, so no connect is
  // tried and the TCP failure text is shown.
  if (!ParseDecimalInteger(FWindow.GetControlText("eStartPort"), Port)) Port = 0;
  FWindow.AddMonitorLine(DeviceText::StartTcp(Host, Port));
  int32_t Group = 0, Code = 0;
  const bool Ok = Port > 0 && Port <= 65535 && Socket->Connect(Host, Port, TcpConnectTimeout, Group, Code);
  if (!ConnectStepOk(Ok ? std::string() : DeviceText::TcpFailed(Host, Port))) return false;
  FWindow.SetStatusLamp(0);
  FWindow.SetStatusConnection(Host + ":" + std::to_string(Port));
  Delay(200);
  return true;
}

bool TDeviceAccess::ConnectModem()
{
  auto* Modem = NewCommObj<TDSfGModemCommObj>(TRoute::Modem);

  const TPendrixIni Ini(FIniFileName);
  const TIniFile::TReadOnce ReadOnce(Ini);
  const std::string Phone = FWindow.GetControlText("cbStartRufnummer");
  const int32_t Com = Ini.GetModemCOM();
  FWindow.AddMonitorLine(DeviceText::StartModem(Phone, Com));

  const std::string ModemType = Ini.GetModemModel();
  const int32_t Baud = TModemIni(FExeDir).GetMaxBaud(ModemType);
  // The modem port always opens at 8 data bits, no parity and one stop bit, at the highest rate
  // that MODEM.INI lists for the configured modem type; FBaudrate and the format fields are not
  // used here.
  const int32_t Res = Modem->OpenPort(Com, Baud, db_8, none, sb_1);
  if (!ConnectStepOk(PortOpenText(Res, DeviceText::ModemPortCannotOpen(Com), DeviceText::ModemPortMissing(Com))))
    return false;

  Modem->SetConnected(false);
  int32_t Group = 0, Code = 0;
  if (!InitModemByType(*Modem, ModemType, FExeDir, ModemCmdTimeout, ModemPinTimeout, Ini.GetPIN(), Group, Code)) {
    // The wrong-PIN text is chosen for group 9 code 53 and the locked-PIN text for group 9 code
    // 54. Any other failed init gets the general init text.
    if (Group == 9 && Code == 53)
      ConnectError(DeviceText::ModemPinWrong());
    else if (Group == 9 && Code == 54)
      ConnectError(DeviceText::ModemPinLocked());
    else
      ConnectError(DeviceText::ModemInitFailed());
    return false;
  }

  TRueckgabe St;
  // The dial command is "atd", then the dial mode from the settings, then the number, then CR. A
  // send failure and a rejected modem answer get different texts, and the latter carries the code
  // from CheckModemAnswer.
  if (!Modem->SendModemCommand("atd" + Ini.GetDialMode() + Phone + CR, ModemDialTimeout, St, false)) {
    ConnectError(DeviceText::ModemDialSendFailed());
    return false;
  }
  if (!CheckModemAnswer(St.Antwort, Group, Code)) {
    ConnectError(DeviceText::ModemDialFailed(Phone, Code));
    return false;
  }
  Modem->SetConnected(true);
  FWindow.SetStatusLamp(0);
  FWindow.SetStatusConnection(Phone);
  Delay(1500);
  return true;
}

bool TDeviceAccess::Login()
{
  FWindow.AddMonitorLine(DeviceText::ConnectionMade());
  TRueckgabe St;
  // "K" and "I" go out without the prefix.
  if (!Exchange("K", LoginTimeout, St)) {
    ConnectError(DeviceText::ReadKennungFailed());
    return false;
  }
  Delay(500);
  const std::string Password = FWindow.GetControlText("eStartPasswort");
  // The password is padded with spaces to 16 characters, so "abc" goes out as 'I' followed by
  // "abc" and 13 spaces.
  if (!Exchange('I' + PadRight(Password, ' ', 16), LoginTimeout, St)) {
    // If the exchange failed and the line dropped meanwhile, the unit hung up on the login, and
    // this is reported as a wrong password.
    ConnectError(FLineGone ? DeviceText::LoginPasswordWrong() : DeviceText::LoginFailed());
    return false;
  }
  // Index 1 is the first character after the answer's leading STX. A unit that accepted the login
  // echoes 'I' there; anything else counts as a refused password.
  if (St.Antwort.size() < 2 || St.Antwort[1] != 'I') {
    ConnectError(DeviceText::LoginPasswordWrong());
    return false;
  }
  Delay(500);
  return true;
}

void TDeviceAccess::CancelForClose()
{
  // FCancelled is set first so that any transport made later starts cancelled. Marking the line as
  // gone keeps Disconnect from hanging up.
  FCancelled = true;
  if (FCommObj) FCommObj->CancelExchanges();
  if (FActionLink) FActionLink->CancelExchanges();
  FLineGone = true;
}

void TDeviceAccess::Disconnect()
{
  if (FCommObj) {
    if (!FLineGone) HangUp();
    FCommObj.reset();
    FRoute = TRoute::None;
  }
  // Without a transport no line stands.
  FLineGone = true;
  // The status fields are reset even when there was no transport.
  FWindow.SetStatusLamp(0);
  FWindow.SetStatusConnection("");
  FWindow.SetStatusPortSettings("");
  FDeviceRead = false;
}

bool TDeviceAccess::HangUp()
{
  if (!FCommObj) return false;
  // The cursor state is restored at the end, so a hang-up inside a busy operation leaves the
  // hourglass on.
  const bool WasHourglass = FWindow.IsHourglass();
  FWindow.SetHourglass(true);
  FCommObj->SetProtocolMode(0);
  bool Result = false;
  if (auto* Modem = dynamic_cast<TDSfGModemCommObj*>(FCommObj.get())) {
    Modem->SetConnected(false);
    // DTR is low while an empty modem command runs and is raised again afterwards. Only an answer
    // containing "OK", in any letter case, marks the line as gone and the hang-up as done. A
    // serial transport matches neither branch, so it returns false and Disconnect clears the line
    // state right after.
    if (Modem->Serial) Modem->Serial->ClearDTR();
    TRueckgabe St;
    if (Modem->SendModemCommand("", HangUpTimeout, St, false)) {
      std::string Upper = St.Antwort;
      for (char& C : Upper)
        if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
      if (Upper.find("OK") != std::string::npos) {
        FLineGone = true;
        Result = true;
      }
    }
    if (Modem->Serial) Modem->Serial->SetDTR();
  } else if (auto* Socket = dynamic_cast<TDSfGClientSocketCommObj*>(FCommObj.get())) {
    int32_t Group = 0, Code = 0;
    if (Socket->Disconnect(HangUpTimeout, Group, Code)) {
      Result = true;
    } else {
      ErrorBox(DeviceText::HangUpFailed());
    }
  }
  FWindow.SetHourglass(WasHourglass);
  return Result;
}
