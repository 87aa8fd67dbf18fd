#include "link/serial_comm_obj.h"

#include "foundation/delay.h"
#include "link/com_log_file.h"
#include "platform/clock.h"

#include <algorithm>

namespace {

// Log texts (single-byte text: "ö" is 0xF6, "ß" is 0xDF).
const std::string MsgNotPresent = "COM nicht vorhanden";
const std::string MsgOpening = "COM \xF6"
                               "ffnen...";
const std::string MsgOpened = "COM ist ge\xF6"
                              "ffnet";
const std::string MsgClosing = "COM schlie\xDF"
                               "en...";
const std::string MsgClosed = "COM ist geschlossen";

// The input flush gives up after this long, so a line that never falls silent cannot
// hold the program.
constexpr int64_t ClearInputLimitMs = 1000;

} // namespace

uint32_t TDSfGSerialCustomCommObj::BitsPerChar() const
{
  // A start bit, the data bits, a parity bit when there is one and the stop bits (one and a
  // half counted as two). Without a port: 8N1.
  if (!Serial)
    return 10;
  const uint32_t DataBits = uint32_t(Serial->DataBits()) + 4;
  const uint32_t ParityBits = Serial->ParityBit() == none ? 0 : 1;
  const uint32_t StopBits = Serial->StopBits() == sb_1 ? 1 : 2;
  return 1 + DataBits + ParityBits + StopBits;
}

int64_t TDSfGSerialCustomCommObj::TransferAllowanceMs() const
{
  return SerialTransferMs(LargestRealAnswer, LineRate(), BitsPerChar());
}

int64_t TDSfGSerialCustomCommObj::QuietGapMs() const
{
  constexpr int64_t FloorMs = 20;
  return std::max<int64_t>(FloorMs, SerialTransferMs(10, LineRate(), BitsPerChar()));
}

uint32_t TDSfGSerialCustomCommObj::LineRate() const
{
  const size_t Ordinal = Serial ? size_t(Serial->Baudrate()) : BaudrateValues.size();
  return Ordinal < BaudrateValues.size() ? BaudrateValues[Ordinal] : 9600;
}

int32_t OpenCOMPort(TSerial& Serial, TComLogFile* ComLog, int32_t Port, int32_t Baud, TDataBits DataBits,
                    TParityBit Parity, TStopBits StopBits)
{
  Serial.RefreshPort(Port);
  // Only 1..257 can be listed; any other number (a hand-edited 0) is "not present".
  const std::vector<std::string>& Ports = Serial.Ports();
  if (std::find(Ports.begin(), Ports.end(), "COM" + std::to_string(Port)) == Ports.end())
  {
    if (ComLog)
      ComLog->WriteMsg(MsgNotPresent);
    return -1;
  }
  Serial.SetCOMPort(Port);
  Serial.SetBaudrate(TSerial::BaudrateFromValue(Baud));
  Serial.SetDataBits(DataBits);
  Serial.SetParityBit(Parity);
  Serial.SetStopBits(StopBits);
  return OpenCOM(Serial, ComLog) ? 0 : -2;
}

bool OpenCOM(TSerial& Serial, TComLogFile* ComLog)
{
  if (ComLog)
    ComLog->WriteMsg(MsgOpening);
  if (!Serial.Open())
    return false;
  if (ComLog)
    ComLog->WriteMsg(MsgOpened);
  return true;
}

void CloseCOM(TSerial& Serial, TComLogFile* ComLog)
{
  if (!Serial.Active())
    return;
  if (ComLog)
    ComLog->WriteMsg(MsgClosing);
  Serial.Close();
  if (ComLog)
    ComLog->WriteMsg(MsgClosed);
}

// ---------------------------------------------------------------------------------------
// TDSfGSerialCustomCommObj

TDSfGSerialCustomCommObj::TDSfGSerialCustomCommObj(const std::string& SpoolDir, TComLogFile* ComLog)
  : TDSfGCommObj(SpoolDir, ComLog), Serial(std::make_unique<TSerial>())
{
  Serial->SetBufSizeTrm(8192);
  Serial->SetBufSizeRec(8192);
  Serial->SetHandshakeRtsCts(false);
  Serial->SetDTRActive(true);
  Serial->SetRTSActive(true);
}

TDSfGSerialCustomCommObj::~TDSfGSerialCustomCommObj()
{
  CloseCOM(*Serial, ComLog);
}

int32_t TDSfGSerialCustomCommObj::OpenPort(int32_t Port, int32_t Baud, TDataBits DataBits, TParityBit Parity,
                                           TStopBits StopBits)
{
  const int32_t Result = OpenCOMPort(*Serial, ComLog, Port, Baud, DataBits, Parity, StopBits);
  // What the other side sent before the open, or sends as the port opens, is no answer: the
  // first command goes out only once the line has been quiet for a whole gap.
  if (Result == 0)
    NoteLineOpened();
  return Result;
}

bool TDSfGSerialCustomCommObj::SendReceive(const std::string& Command, const TCharSet& EndChars,
                                           int32_t EndCharCount, int32_t ATimeout, bool AAnswerToMemory,
                                           TRueckgabe& Status, bool& ConnLost, int32_t ByteCount)
{
  if (CtsMissing(Status))
  {
    ConnLost = true;
    return false;
  }
  return TDSfGCommObj::SendReceive(Command, EndChars, EndCharCount, ATimeout, AAnswerToMemory, Status, ConnLost,
                                   ByteCount);
}

bool TDSfGSerialCustomCommObj::CtsMissing(TRueckgabe& Status)
{
  if (!Serial->HandshakeRtsCts() || Serial->CTSState())
    return false;
  SetErrorStatus(Status, 9, 14);
  return true;
}

bool TDSfGSerialCustomCommObj::Send(const std::string& Text)
{
  Delay(30);
  // The purge of the input that goes with the write throws away what came within those 30 ms;
  // the monitor shows it first, as the quiet wait shows what it drops.
  size_t Dropped = 0;
  ShowPendingInput(Dropped);
  Serial->TransmitText(Text, true, true);
  return true;
}

void TDSfGSerialCustomCommObj::ShowPendingInput(size_t& ADropped, TDropReason AReason)
{
  for (;;)
  {
    // Line errors are no matter here: these bytes belong to no exchange.
    uint32_t Errors = 0, InCount = 0, OutCount = 0;
    if (!Serial->ClearCommError(Errors, InCount, OutCount) || InCount == 0 || ADropped >= MaxAnswerSize)
      break;
    std::string Piece(std::min<size_t>(InCount, QuietPieceSize), '\0');
    const int32_t Got = Serial->ReceiveBuffer(Piece.data(), int32_t(Piece.size()));
    if (Got <= 0)
      break;
    Piece.resize(size_t(Got));
    ShowDropped(Piece, ADropped, AReason);
  }
}

void TDSfGSerialCustomCommObj::Receive(bool FixedLen, uint32_t MaxLen, std::string& Data)
{
  Data.clear();
  uint32_t Errors = 0, InCount = 0, OutCount = 0;
  uint32_t N = 0;
  if (Serial->ClearCommError(Errors, InCount, OutCount))
  {
    AbortCode = int32_t(Errors | FHeldErrors);
    N = InCount;
  }
  else
    AbortCode = Serial->LastError() + 10000;
  FHeldErrors = 0;
  if (FixedLen && N > MaxLen)
    N = MaxLen;
  if (N > 0)
  {
    Data.resize(N);
    const int32_t Got = Serial->ReceiveBuffer(Data.data(), int32_t(std::min<uint32_t>(N, 0x7fffffff)));
    Data.resize(size_t(Got > 0 ? Got : 0));
  }
}

bool TDSfGSerialCustomCommObj::CheckConnection(TRueckgabe&)
{
  return true;
}

void TDSfGSerialCustomCommObj::ClearInput()
{
  const int64_t Deadline = Clock().MonotonicMs() + ClearInputLimitMs;
  size_t Dropped = 0;
  for (;;)
  {
    uint32_t Errors = 0, InCount = 0, OutCount = 0;
    if (!Serial->ClearCommError(Errors, InCount, OutCount))
      break;
    Delay(50);
    if (InCount == 0)
      break;
    ShowPendingInput(Dropped, TDropReason::AfterAbort);
    Serial->PurgeComm(true, false);
    if (Clock().MonotonicMs() >= Deadline)
      break;
  }
}

void TDSfGSerialCustomCommObj::GetAbortStatus(bool, TRueckgabe& Status)
{
  SetErrorStatus(Status, 3, AbortCode);
}

// ---------------------------------------------------------------------------------------
// TDSfGSerialCommObj

bool TDSfGSerialCommObj::CheckConnection(TRueckgabe& Status)
{
  if (!Serial->DeviceGone())
    return true;
  SetErrorStatus(Status, 3, Serial->LastError() + 10000);
  return false;
}

void TDSfGSerialCommObj::Receive(bool FixedLen, uint32_t MaxLen, std::string& Data)
{
  TDSfGSerialCustomCommObj::Receive(FixedLen, MaxLen, Data);
  if (AbortCode != 0 && Serial->DeviceGone())
    AbortCode = 0;
}
