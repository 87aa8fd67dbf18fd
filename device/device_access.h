#pragma once
// The device-access component: opens the link to the DFÜ unit over the direct line, a modem
// or TCP/IP, logs in where the route needs it, frames every command as a telegram
// (STX + prefix + command + ETX), judges the answers, and reads the unit into the window.
//
// It talks to the window only through IWindowOps (window_ops.h). The window constructs one
// instance at start and keeps it for its lifetime:
//
//   TDeviceAccess Device(Window, &ComLog, ExeDir, IniFileName);
//   Device.FParamNr.Load(IniFileName);             // once, at start
//   Device.ReadDeviceData(false, true, true);       // Start tab "read device"
//   Device.Disconnect();                            // Start/end pages, window destruction
//
// All operations block the one GUI thread and wait cooperatively (the window keeps
// processing its events). The window must disable its page control while one runs.

#include "device/param_nr_map.h"
#include "device/tarnik_para_list.h"
#include "device/window_ops.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TComLogFile;
class TDSfGCommObj;
struct TRueckgabe;

class TDeviceAccess
{
public:
  // The link in use.
  enum class TRoute { None, Serial, Modem, Tcp };

  // AExeDir: the program's folder with trailing separator (spool folder, MODEM.INI,
  // DDfuPara.dat). AIniFileName: the program settings file (section "Modem").
  TDeviceAccess(IWindowOps& AWindow, TComLogFile* AComLog, std::string AExeDir, std::string AIniFileName);
  // Frees the transport without hanging up (the window calls Disconnect before).
  ~TDeviceAccess();
  TDeviceAccess(const TDeviceAccess&) = delete;
  TDeviceAccess& operator=(const TDeviceAccess&) = delete;

  // ---- Connection and command senders -----------------------------------------------------
  bool Connect();
  void Disconnect();
  // The window closes while a device action runs: the running exchange ends at once, and so
  // does every later one of the action, sending nothing. The link counts as gone, so the
  // action stops at its next line test and the window's destruction does not talk to a
  // unit nobody waits for (closing the port drops DTR, freeing the socket closes it).
  void CancelForClose();
  bool HangUp();
  bool SendCommand(const std::string& ACmd, std::string& AAnswer);
  bool SendCommandShortEcho(const std::string& ACmd);
  // AErrCode: 21 '?', 22 '#', 23 '!', 24 '=' when the unit refused the value.
  bool WriteParameter(const std::string& ANr, std::string& AValue, int& AErrCode);
  bool WriteTimeParameter(const std::string& ANr, std::string& AValue);
  bool ReadSingleParameter(const std::string& ANr, std::string& AValue);

  // While one lives, the commands run as a loop (polls, a dialog's periodic reads): a command
  // that a unit never falling quiet kept from going out (4, 9) fails like one the unit did not
  // answer, without a box of its own, and the loop reports its failure once, its own way, as
  // for a silent unit. The monitor shows the reason either way. Scopes nest.
  class TCommandLoop
  {
  public:
    explicit TCommandLoop(TDeviceAccess& ADevice) : FDevice(ADevice) { ++FDevice.FCommandLoops; }
    ~TCommandLoop() { --FDevice.FCommandLoops; }
    TCommandLoop(const TCommandLoop&) = delete;
    TCommandLoop& operator=(const TCommandLoop&) = delete;

  private:
    TDeviceAccess& FDevice;
  };

  // ---- Device read ------------------------------------------------------------------------
  // True when the parameter set ("B") was answered and the line still stands at the end; a
  // refused "B003" or "B" is a failed read, and a line lost anywhere is reported once.
  bool ReadDeviceData(bool AReadTeilnehmer, bool AInitTabs, bool AConnect);
  bool GetParameterFromAnswer(std::string& AValue, const std::string& ANr) const;
  bool ReadTeilnehmerliste();
  bool ReadNTYMasken();
  bool ReadParameterTelegramB(std::string& AAnswer);
  bool ReadParameterTelegramSB(std::string& AAnswer);

  // ---- Parameter telegram -----------------------------------------------------------------
  // AText empty: the stored "sa" answer, else the stored "B" answer. Sets FTelegramType.
  bool ParseParameterTelegram(TDTarnikDfueParaList& AList, const std::string& AText, bool AOffline);
  // AItems: the parameter objects of the list view's rows, in row order.
  void BuildParameterTelegram(const std::string& AType,
                              const std::vector<const TDTarnikDfueParaListObj*>& AItems,
                              std::string& AText) const;

  // ---- Connection state (the component is the only writer) -------------------------------
  std::unique_ptr<TDSfGCommObj> FCommObj; // none when not connected
  TRoute FRoute = TRoute::None;           // route of FCommObj
  TComLogFile* FComLog = nullptr;         // not owned
  std::string FExeDir;
  std::string FIniFileName;
  std::string FPrefix = "YW";
  bool FLineGone = true;
  // The last exchange's command never went out: the unit did not fall quiet before it (4, 9).
  // The unit got nothing, so nothing it was asked to start has started.
  bool FUnitKeptSending = false;
  int32_t FBaudrate = 115200;
  int FDataBits = 4; // 4 = 8 bits, 3 = 7 bits
  int FParity = 0;   // 0 none, 2 even
  int FStopBits = 0; // 0 one stop bit
  bool FDeviceRead = false;
  bool FOldGeneration = true;
  std::string FAnswerB;
  std::string FAnswerSa;
  std::string FAnswerA;
  std::string FTeilnehmer;
  std::string FTelegramType;
  // The held answers were read from the firmware before an update; the next device read
  // replaces them and clears this.
  bool FAnswersPredateFirmware = false;
  // Numbers of the named parameters; loaded by the window at start.
  TParamNrMap FParamNr;
  // The transport of its own that a device action (the Ethernet test) uses while it runs;
  // CancelForClose ends its exchanges too. The action sets it and clears it again.
  TDSfGCommObj* FActionLink = nullptr;

private:
  IWindowOps& FWindow;
  // Set by CancelForClose: every transport made from then on is cancelled from the start.
  bool FCancelled = false;
  // Command loops (TCommandLoop) running now.
  int FCommandLoops = 0;
  // Set once a lost line has been reported; the device read clears it at its start so that
  // it reports a loss exactly once.
  bool FLineLossReported = false;

  // One exchange of STX + AInner + ETX with end character ETX. False without a transport.
  // AAnswerHead: the letter the answer begins with, where the caller knows it ('\0': any); a
  // telegram that begins otherwise and is no refusal is no answer to this command.
  bool Exchange(const std::string& AInner, int32_t ATimeout, TRueckgabe& AStatus, char AAnswerHead = '\0');
  // A time-coded command ("sa", "sb") through the transport's SendDfueCommand.
  bool ExchangeDfue(const std::string& AInner, int32_t ATimeout, TRueckgabe& AStatus);
  bool SyncDeviceTime(TRueckgabe& AStatus);
  // The error box for an exchange whose command was not sent because the unit did not fall
  // quiet, (4, 9), outside a command loop; nothing for any other status.
  void ReportUnitKeepsSending(const TRueckgabe& AStatus);
  // When the line is gone: hourglass off, ReportConnectionLost, True.
  bool LineGoneReported();
  // A failed read exchange: the lost line is reported, otherwise the error box with AText.
  void ReportReadFailure(const std::string& AText);
  // End of a raw parameter-telegram read: hourglass off, AAnswer := the received text, a
  // failed exchange reported; True when the transport succeeded and the body begins with AType.
  bool TakeParameterTelegram(bool ATransportOk, const TRueckgabe& AStatus, char AType, std::string& AAnswer);
  // A step of Connect that opens the port or the socket: its text goes to the monitor in
  // every case (empty on success); a non-empty text also to the error box, and False.
  bool ConnectStepOk(const std::string& AErrorText);
  // Error box, hourglass off first.
  void ErrorBox(const std::string& AText, TMsgButtons AButtons = TMsgButtons::Ok);
  // Error box of Connect: button "Abbrechen".
  void ConnectError(const std::string& AText) { ErrorBox(AText, TMsgButtons::Abbrechen); }
  // Makes the transport of ARoute (spool folder FExeDir, log FComLog) the link in use.
  template <class TObj>
  TObj* NewCommObj(TRoute ARoute);
  bool ConnectSerial();
  bool ConnectTcp();
  bool ConnectModem();
  bool Login();
  // "C" command with echo extraction; ARefusal gets the refusal's error code or 0.
  bool WriteWithEcho(const std::string& ANr, const std::string& AValue, std::string& AEcho, int& ARefusal);
  void SerialFallback();
  void CheckDeviceDate(bool& AHaveDate, double& ADeviceDate);
  // The values of the parameter set into their controls, row by row (the device type in its
  // row's position).
  void DistributeValues(bool AInitTabs);
  void ApplyDeviceType(bool AInitTabs);
  void ApplyGeneration();
};

// The refusal a unit answers with in place of the echo ("?", "#", "!", "="), as its error
// code 21..24; 0 for any other character.
int RefusalCode(char C);
