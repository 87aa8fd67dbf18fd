#pragma once
// The transport through a dial-up or GSM modem on a serial port: AT commands with their own
// end rule (the answer is complete after a quiet gap), carrier supervision once connected,
// the result words after dialling, the SIM PIN of GSM modems, and the initialisation the
// modem type's entry in MODEM.INI asks for.

#include "link/serial_comm_obj.h"

#include <cstdint>
#include <string>

class TDSfGModemCommObj : public TDSfGSerialCustomCommObj
{
public:
  // RTS/CTS handshake on, not connected, telegram prefix "YW".
  TDSfGModemCommObj(const std::string& SpoolDir, TComLogFile* ComLog);

  // True from the modem's CONNECT until the hang-up: switches the carrier supervision on.
  void SetConnected(bool Value);

  // Sends an AT command (nothing when empty: only listens) and collects the modem's answer
  // until no byte has come for IdleGap ms after the first one; with WaitForOK not before
  // the answer holds "OK" or "ERROR". (4, 1) on time-out: Timeout ms without a byte, or an
  // answer not whole by Timeout + IdleGap ms after the send, however the bytes keep coming.
  // (9, 14) without CTS, (3, flags) on a line error.
  bool SendModemCommand(const std::string& Command, int32_t Timeout, TRueckgabe& Status, bool WaitForOK);

  // While connected: False with (9, 13) once the carrier is gone and the bytes that came
  // before it have been read.
  bool CheckConnection(TRueckgabe& Status) override;
  // Leaves the status of a lost carrier in place; otherwise (3, AbortCode).
  void GetAbortStatus(bool ConnLost, TRueckgabe& Status) override;
  // The quiet time that ends a modem answer (IdleGap): a modem and the mobile network behind
  // it hand the unit's bytes on in bursts, so a shorter pause does not mean the unit is done.
  int64_t QuietGapMs() const override;

  bool Connected = false;

protected:
  // The port runs faster than the link behind the modem: a GSM data call carries 9600 bits
  // per second, so the rate reckoned with is never above that.
  uint32_t LineRate() const override;
};

// True when the answer holds CONNECT; otherwise group 9 and the code of the first result
// word found (blanks removed, upper case): BUSY 7, NODIALTONE 5, NOANSWER 9, NOCARRIER 4,
// DELAYED 8, DIALLOCKED 6, BLACKLISTED 15, ABORT 10, ERROR 2, RING 3, OK 11, none 12.
bool CheckModemAnswer(const std::string& Answer, int32_t& Group, int32_t& Code);
// PinStatus 0 ready, 1 PIN wanted, 2 PUK wanted, 3 anything else; -1 on failure.
bool GetGSMPinStatus(TDSfGModemCommObj& Modem, int32_t Timeout, int32_t& PinStatus, int32_t& Group, int32_t& Code);
bool SetGSMPin(TDSfGModemCommObj& Modem, int32_t Timeout, const std::string& PIN, bool& Accepted, int32_t& Group,
               int32_t& Code);
// Drops RTS and DTR for a second (the window is not served meanwhile), then raises them.
void ResetModemDTR(TSerial& Serial);
// Up to three rounds of first command and init string; then, for a GSM modem, the PIN.
// (5, 3) when the modem never answered OK; (9, 53) PIN refused, (9, 54) PUK wanted, (9, 58)
// other SIM status, (9, 51) status query answered ERROR.
bool InitModem(TDSfGModemCommObj& Modem, const std::string& FirstCommand, const std::string& InitString, bool IsGSM,
               const std::string& PIN, int32_t CmdTimeout, int32_t PinTimeout, int32_t& Group, int32_t& Code);
// InitModem with the modem type's DSfG init entry ("first;init") and GSM flag from
// Folder + "MODEM.INI"; (2, 3) when the type has no entry.
bool InitModemByType(TDSfGModemCommObj& Modem, const std::string& ModemType, const std::string& Folder,
                     int32_t CmdTimeout, int32_t PinTimeout, const std::string& PIN, int32_t& Group, int32_t& Code);
