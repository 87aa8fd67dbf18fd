#pragma once
// The serial port component: knows which of COM1 .. COM257 exist, opens one port
// exclusively with a set of line settings, writes and reads raw bytes without ever blocking
// on a read, and drives and reads the modem-control lines. It speaks in the terms of the
// Windows serial interface (line-error flags, queue counts); the line itself sits behind
// the platform's TSerialLine. No operation raises an error: failures show as False, 0, an
// empty text or Active() = False.

#include "platform/port_map.h"
#include "platform/serial_line.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

enum TBaudrate
{
  br_000050,
  br_000110,
  br_000150,
  br_000300,
  br_000600,
  br_001200,
  br_002400,
  br_004800,
  br_009600,
  br_014400,
  br_019200,
  br_028800,
  br_038400,
  br_056000,
  br_057600,
  br_115200,
  br_128000,
  br_230400,
  br_256000,
  br_460800,
  br_921600
};

// Number of bits = ordinal + 4.
enum TDataBits
{
  db_4,
  db_5,
  db_6,
  db_7,
  db_8
};

// Ordinals equal the Windows parity codes.
enum TParityBit
{
  none,
  odd,
  even,
  mark,
  space
};

// Ordinals equal the Windows stop-bit codes.
enum TStopBits
{
  sb_1,
  sb_15,
  sb_2
};

// The rate of every TBaudrate, by ordinal.
extern const std::array<uint32_t, 21> BaudrateValues;

// One table entry per port, entry n-1 for COMn.
using TPortTable = std::array<bool, MaxComPorts>;

// Fills the table from the port map in force (existence without opening).
void ScanSerialPorts(TPortTable& Table);
// The table every new serial object copies: scanned once, at first use.
const TPortTable& GlobalPortTable();

class TCustomSerial
{
public:
  TCustomSerial();
  virtual ~TCustomSerial();
  TCustomSerial(const TCustomSerial&) = delete;
  TCustomSerial& operator=(const TCustomSerial&) = delete;

  // "COM1", "COM2", ... for every available port, in port order.
  const std::vector<std::string>& Ports() const { return FPorts; }
  // The selected port, 0 = none.
  int32_t COMPort() const { return FCOMPort; }
  // Values outside 0..257 are ignored; otherwise the port when it is available, else 0.
  void SetCOMPort(int32_t Value);

  // Rebuilds Ports from this object's table and selects the lowest available port.
  void UpdatePortList();
  // Tests one port again (1..257; other numbers change nothing) and rebuilds the list.
  void RefreshPort(int32_t Port);
  // Tests all ports again and rebuilds the list.
  void RefreshAllPorts();

protected:
  void ComputeAnyPort();

  std::vector<std::string> FPorts;
  int32_t FCOMPort = 0;
  TPortTable FPortTable{};
  bool FAnyPort = false;
};

class TSerial : public TCustomSerial
{
public:
  TSerial();
  ~TSerial() override;

  // Virtual operations, in slot order.
  virtual bool Open();
  virtual void Close();
  virtual int32_t TransmitBuffer(const char* Buffer, int32_t Count, bool PurgeReceive, bool PurgeTransmit);
  virtual int32_t TransmitChar(char C);
  virtual int32_t ReceiveBuffer(char* Buffer, int32_t Count);
  virtual int32_t TransmitText(const std::string& Text, bool PurgeReceive, bool PurgeTransmit);
  virtual std::string ReceiveText();

  // Changes the four basic settings of the open port; False (nothing changed) otherwise.
  bool SetFormat(TBaudrate Baudrate, TDataBits DataBits, TParityBit Parity, TStopBits StopBits);
  bool SetDTR();
  bool SetRTS();
  bool ClearDTR();
  bool ClearRTS();
  bool CTSState();
  bool DCDState();
  void PurgeBuffers();
  // Discards the receive and/or transmit queue of the open port as asked (the transports
  // flush their input with it).
  bool PurgeComm(bool Receive, bool Transmit);
  void GetQueueCounts(uint32_t& InCount, uint32_t& OutCount);
  uint32_t InQueueCount();
  // The line-error flags pending since the last look (then cleared) and the queue counts;
  // False, with the system error number in LastError(), when the driver cannot tell.
  bool ClearCommError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount);
  int LastError() const { return FLastError; }
  // True when the system says the device behind the open port is gone (a pulled USB
  // adapter, a closed pseudo-terminal); LastError() then holds the system's error. A silent
  // line is not gone.
  bool DeviceGone();
  // The descriptor of the open line for a wait to watch; -1 when there is none.
  int WaitHandle() const { return FActive && FLine ? FLine->WaitHandle() : -1; }

  static TBaudrate BaudrateFromValue(int32_t Value);

  // Properties.
  bool Active() const { return FActive; }
  void SetActive(bool Value);
  uint32_t BufSizeTrm() const { return FBufSizeTrm; }
  void SetBufSizeTrm(uint32_t Value);
  uint32_t BufSizeRec() const { return FBufSizeRec; }
  void SetBufSizeRec(uint32_t Value);
  TBaudrate Baudrate() const { return FBaudrate; }
  void SetBaudrate(TBaudrate Value) { FBaudrate = Value; }
  TDataBits DataBits() const { return FDataBits; }
  void SetDataBits(TDataBits Value) { FDataBits = Value; }
  TParityBit ParityBit() const { return FParityBit; }
  void SetParityBit(TParityBit Value);
  TStopBits StopBits() const { return FStopBits; }
  void SetStopBits(TStopBits Value) { FStopBits = Value; }
  bool HandshakeRtsCts() const { return FHandshakeRtsCts; }
  void SetHandshakeRtsCts(bool Value) { FHandshakeRtsCts = Value; }
  // Linux has no DTR/DSR flow control; the setting is kept but has no effect on the line.
  bool HandshakeDtrDsr() const { return FHandshakeDtrDsr; }
  void SetHandshakeDtrDsr(bool Value) { FHandshakeDtrDsr = Value; }
  bool RTSActive() const { return FRTSActive; }
  void SetRTSActive(bool Value) { FRTSActive = Value; }
  bool DTRActive() const { return FDTRActive; }
  void SetDTRActive(bool Value) { FDTRActive = Value; }
  bool HandshakeXOnXOff() const { return FHandshakeXOnXOff; }
  void SetHandshakeXOnXOff(bool Value) { FHandshakeXOnXOff = Value; }
  char XOnChar() const { return FXOnChar; }
  void SetXOnChar(char Value) { FXOnChar = Value; }
  char XOffChar() const { return FXOffChar; }
  void SetXOffChar(char Value) { FXOffChar = Value; }
  uint32_t XOffLimit() const { return FXOffLimit; }
  void SetXOffLimit(uint32_t Value);
  uint32_t XOnLimit() const { return FXOnLimit; }
  void SetXOnLimit(uint32_t Value);
  char ErrorChar() const { return FErrorChar; }
  void SetErrorChar(char Value) { FErrorChar = Value; }
  char EofChar() const { return FEofChar; }
  void SetEofChar(char Value) { FEofChar = Value; }
  char EventChar() const { return FEventChar; }
  void SetEventChar(char Value) { FEventChar = Value; }
  bool ParityCheck() const { return FParityCheck; }
  bool ContinueOnXOff() const { return FContinueOnXOff; }
  void SetContinueOnXOff(bool Value) { FContinueOnXOff = Value; }
  bool UseErrorChar() const { return FUseErrorChar; }
  void SetUseErrorChar(bool Value) { FUseErrorChar = Value; }
  bool EliminateNullChar() const { return FEliminateNullChar; }
  void SetEliminateNullChar(bool Value) { FEliminateNullChar = Value; }
  bool AbortOnError() const { return FAbortOnError; }
  void SetAbortOnError(bool Value) { FAbortOnError = Value; }

private:
  TSerialLineSettings LineSettings() const;
  bool ClearErrors();
  // Clears pending line errors, then discards the queues asked for (transmit first).
  void ClearAndPurge(bool Receive, bool Transmit);
  // Clears pending line errors, then raises or drops DTR or RTS; False on a closed port.
  bool SetControlLine(TModemControl Line, bool On);
  // True when the open port reports the modem-status bit.
  bool ModemStatusOn(uint32_t Bit);

  std::unique_ptr<TSerialLine> FLine;
  int FLastError = 0;
  bool FActive = false;
  uint32_t FBufSizeTrm = 1024;
  uint32_t FBufSizeRec = 1024;
  TBaudrate FBaudrate = br_009600;
  TDataBits FDataBits = db_8;
  TParityBit FParityBit = none;
  TStopBits FStopBits = sb_1;
  bool FHandshakeRtsCts = false;
  bool FHandshakeDtrDsr = false;
  bool FRTSActive = false;
  bool FDTRActive = false;
  bool FHandshakeXOnXOff = false;
  char FXOnChar = 17;
  char FXOffChar = 19;
  uint32_t FXOffLimit = 1600;
  uint32_t FXOnLimit = 400;
  char FErrorChar = '?';
  char FEofChar = 26;
  char FEventChar = 13;
  bool FParityCheck = false;
  bool FContinueOnXOff = false;
  bool FUseErrorChar = false;
  bool FEliminateNullChar = false;
  bool FAbortOnError = true;
};

// Status-bar text of a line setting: «115200 8 N 1», «9600 7 E 1,5»; "?" for an ordinal
// outside its range.
std::string SerialParamsText(int32_t Baud, int DataBits, int Parity, int StopBits);
