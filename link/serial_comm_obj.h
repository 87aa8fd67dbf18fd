#pragma once
// The transports over a serial port: the direct RS-232 line to the unit, and the base of the
// modem transport. They supply the line primitives of the exchange (send with purge,
// non-blocking receive that picks up line errors, input flush, abort status) and open and
// close the port with log lines.

#include "link/comm_obj.h"
#include "link/serial.h"

#include <cstdint>
#include <memory>
#include <string>

class TComLogFile;

class TDSfGSerialCustomCommObj : public TDSfGCommObj
{
public:
  TDSfGSerialCustomCommObj(const std::string& SpoolDir, TComLogFile* ComLog);
  // Closes the port (with its log lines) before the serial object goes.
  ~TDSfGSerialCustomCommObj() override;

  // 0 opened, -1 no such port (log "COM nicht vorhanden"), -2 the port cannot be opened. The
  // first command on a port just opened waits for one whole quiet gap (QuietGapMs).
  int32_t OpenPort(int32_t Port, int32_t Baud, TDataBits DataBits, TParityBit Parity, TStopBits StopBits);

  // With RTS/CTS handshake and no CTS: (9, 14), line gone, nothing sent.
  bool SendReceive(const std::string& Command, const TCharSet& EndChars, int32_t EndCharCount, int32_t Timeout,
                   bool AnswerToMemory, TRueckgabe& Status, bool& ConnLost, int32_t ByteCount = 0) override;

  // Waits 30 ms, then writes the text after purging both queues (the engine has waited for
  // a quiet line before; what the purge still finds came within those 30 ms, and the monitor
  // shows it). Always True: a failed write shows as the exchange's time-out.
  bool Send(const std::string& Text) override;
  // Reads the pending line errors into AbortCode (or the system error + 10000 when the
  // driver cannot tell), then whatever has arrived.
  void Receive(bool FixedLen, uint32_t MaxLen, std::string& Data) override;
  // Nothing to supervise here: the direct line and the modem each watch their own.
  bool CheckConnection(TRueckgabe& Status) override;
  // Empties the input until a 50 ms period begins with nothing pending; never longer than
  // one second, even when bytes keep coming. The monitor shows what it throws away.
  void ClearInput() override;
  // (3, AbortCode).
  void GetAbortStatus(bool ConnLost, TRueckgabe& Status) override;

  int LineWaitHandle() const override { return Serial ? Serial->WaitHandle() : -1; }
  // The longest answer at the port's rate and character frame.
  int64_t TransferAllowanceMs() const override;
  // Ten character times at the line's rate, at least 20 ms (a USB adapter hands bytes on
  // every few milliseconds, not as each one comes).
  int64_t QuietGapMs() const override;

  std::unique_ptr<TSerial> Serial; // owned
  uint32_t IdleGap = 500;          // ms of quiet after which a modem answer is complete

protected:
  // With RTS/CTS handshake on and CTS not present: (9, 14) with the answer emptied, True.
  bool CtsMissing(TRueckgabe& Status);
  // The line's rate in bits per second as the allowance reckons with it: the port's own.
  virtual uint32_t LineRate() const;
  // Bits of one character on the line: start, data, parity and stop bits.
  uint32_t BitsPerChar() const;
  // Reads what waits in the input and shows it on the monitor as dropped (see ShowDropped;
  // ADropped counts this purge's bytes), before a purge throws the input away: a real answer
  // never vanishes without a trace.
  void ShowPendingInput(size_t& ADropped, TDropReason AReason = TDropReason::BeforeSend);

  // Line errors found while looking at the queue outside Receive; Receive reports them.
  uint32_t FHeldErrors = 0;
};

// The direct line to the unit (no telegram prefix).
class TDSfGSerialCommObj : public TDSfGSerialCustomCommObj
{
public:
  using TDSfGSerialCustomCommObj::TDSfGSerialCustomCommObj;

  // A direct line has no carrier to watch; only the system can say that the device behind
  // the port is gone (a pulled USB adapter, a closed pseudo-terminal). Then the line is lost
  // at once, with (3, system error + 10000), instead of every later exchange failing on its
  // own. A silent unit is no lost line: its exchange ends by the time-out.
  bool CheckConnection(TRueckgabe& Status) override;
  // As the port's; an error of a port whose device is gone is left to the connection check
  // of the next pass, which ends the exchange as a lost line.
  void Receive(bool FixedLen, uint32_t MaxLen, std::string& Data) override;
};

// Refreshes the port, then opens it with the given settings: 0, -1 (not present, logged)
// or -2 (cannot be opened).
int32_t OpenCOMPort(TSerial& Serial, TComLogFile* ComLog, int32_t Port, int32_t Baud, TDataBits DataBits,
                    TParityBit Parity, TStopBits StopBits);
bool OpenCOM(TSerial& Serial, TComLogFile* ComLog);
void CloseCOM(TSerial& Serial, TComLogFile* ComLog);
