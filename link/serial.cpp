/*
 * Implements the port component declared alongside it. The set of existing COM ports is scanned
 * once per process, and each object keeps its own copy, from which it builds its port list and
 * default selection. TSerial turns its property fields into one TSerialLineSettings record, which
 * it hands to the platform line on Open and on SetFormat. Every I/O and control call checks
 * FActive first, so a closed port yields False, 0 or an empty text. A failing platform call leaves
 * the line's error number in FLastError instead of raising.
 */
#include "link/serial.h"

#include <algorithm>
#include <cerrno>

// Indexed by TBaudrate ordinal, so the order must follow the enum; LineSettings and SetFormat
// bound their lookups by this array's size.
const std::array<uint32_t, 21> BaudrateValues = {50,    110,   150,    300,    600,    1200,   2400,
                                                 4800,  9600,  14400,  19200,  28800,  38400,  56000,
                                                 57600, 115200, 128000, 230400, 256000, 460800, 921600};

void ScanSerialPorts(TPortTable& Table)
{
  // The map is read once for the whole scan, not once per port.
  const TPortPaths Map = ReadPortMap();
  for (int N = 1; N <= MaxComPorts; ++N)
    Table[N - 1] = ComPortExists(Map, N);
}

const TPortTable& GlobalPortTable()
{
  // A function-local static, so the scan runs on the first call only. RefreshPort and
  // RefreshAllPorts later change only an object's own copy of the table, never this one.
  static const TPortTable Table = [] {
    TPortTable T{};
    ScanSerialPorts(T);
    return T;
  }();
  return Table;
}

// ---------------------------------------------------------------------------------------
// TCustomSerial

TCustomSerial::TCustomSerial() : FPortTable(GlobalPortTable())
{
  ComputeAnyPort();
  UpdatePortList();
}

TCustomSerial::~TCustomSerial() = default;

void TCustomSerial::ComputeAnyPort()
{
  FAnyPort = std::any_of(FPortTable.begin(), FPortTable.end(), [](bool B) { return B; });
}

void TCustomSerial::UpdatePortList()
{
  FPorts.clear();
  FCOMPort = 0;
  for (int N = 1; N <= MaxComPorts; ++N)
    if (FPortTable[N - 1])
    {
      FPorts.push_back("COM" + std::to_string(N));
      // The lowest available port becomes the selection, so every refresh replaces a port chosen
      // earlier through SetCOMPort.
      if (FCOMPort == 0)
        FCOMPort = N;
    }
}

void TCustomSerial::RefreshPort(int32_t Port)
{
  // A hand-edited setting may hold any number: only 1..257 ever touch the table.
  if (Port >= 1 && Port <= MaxComPorts)
    FPortTable[Port - 1] = ComPortExists(ReadPortMap(), Port);
  ComputeAnyPort();
  UpdatePortList();
}

void TCustomSerial::RefreshAllPorts()
{
  ScanSerialPorts(FPortTable);
  ComputeAnyPort();
  UpdatePortList();
}

void TCustomSerial::SetCOMPort(int32_t Value)
{
  if (Value < 0 || Value > MaxComPorts)
    return;
  FCOMPort = 0;
  // Value 0, or no port at all, selects none. An absent port also gives 0 rather than keeping the
  // previous port: SetCOMPort(3) with COM3 missing leaves COMPort() at 0.
  if (FAnyPort && Value > 0 && FPortTable[Value - 1])
    FCOMPort = Value;
}

// ---------------------------------------------------------------------------------------
// TSerial

TSerial::TSerial() : FLine(CreateSerialLine())
{
}

TSerial::~TSerial()
{
  Close();
}

TSerialLineSettings TSerial::LineSettings() const
{
  TSerialLineSettings S;
  // An ordinal out of range (a value cast from a settings file) gives rate 0, which no
  // line accepts.
  S.Baud = int(FBaudrate) >= 0 && size_t(FBaudrate) < BaudrateValues.size() ? BaudrateValues[size_t(FBaudrate)] : 0;
  // The ordinal plus 4 gives the bit count: db_8 (ordinal 4) gives 8 bits.
  S.DataBits = int(FDataBits) + 4;
  S.Parity = int(FParityBit);
  S.StopBits = int(FStopBits);
  S.ParityCheck = FParityCheck;
  S.RtsCts = FHandshakeRtsCts;
  S.XOnXOff = FHandshakeXOnXOff;
  S.XOnChar = FXOnChar;
  S.XOffChar = FXOffChar;
  // DTR is raised whenever the DTR/DSR handshake is set, even when FDTRActive is false.
  S.DtrOn = FHandshakeDtrDsr || FDTRActive;
  S.RtsOn = FRTSActive;
  S.StripNull = FEliminateNullChar;
  return S;
}

bool TSerial::Open()
{
  // An already active port is not reopened. A port number outside 1..MaxComPorts fails without
  // touching FLastError.
  if (FActive || FCOMPort <= 0 || FCOMPort > MaxComPorts || !FLine)
    return false;
  const std::string Device = ComPortDevice(FCOMPort);
  if (Device.empty())
  {
    FLastError = ENOENT;
    return false;
  }
  FActive = FLine->Open(Device, LineSettings());
  if (!FActive)
    FLastError = FLine->LastError();
  return FActive;
}

void TSerial::Close()
{
  if (!FActive)
    return;
  FLine->Close();
  FActive = false;
}

void TSerial::SetActive(bool Value)
{
  if (Value)
    Open();
  else
    Close();
}

bool TSerial::ClearErrors()
{
  uint32_t Errors = 0, In = 0, Out = 0;
  return ClearCommError(Errors, In, Out);
}

bool TSerial::ClearCommError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount)
{
  Errors = 0;
  InCount = 0;
  OutCount = 0;
  if (!FActive)
  {
    FLastError = EBADF;
    return false;
  }
  if (FLine->ClearError(Errors, InCount, OutCount))
    return true;
  FLastError = FLine->LastError();
  return false;
}

bool TSerial::DeviceGone()
{
  if (!FActive || !FLine || !FLine->HungUp())
    return false;
  FLastError = FLine->LastError();
  return true;
}

bool TSerial::SetFormat(TBaudrate Baudrate, TDataBits DataBits, TParityBit Parity, TStopBits StopBits)
{
  if (!FActive)
    return false;
  if (int(Baudrate) < 0 || size_t(Baudrate) >= BaudrateValues.size())
    return false;
  // The fields are stored only after Apply succeeds, so a refused setting leaves the object
  // describing the line as it was.
  ClearErrors();
  TSerialLineSettings S = LineSettings();
  S.Baud = BaudrateValues[size_t(Baudrate)];
  S.DataBits = int(DataBits) + 4;
  S.Parity = int(Parity);
  S.StopBits = int(StopBits);
  // Any parity other than none switches parity checking on, as SetParityBit does.
  S.ParityCheck = Parity != none;
  if (!FLine->Apply(S))
  {
    FLastError = FLine->LastError();
    return false;
  }
  FBaudrate = Baudrate;
  FDataBits = DataBits;
  FParityBit = Parity;
  FStopBits = StopBits;
  FParityCheck = Parity != none;
  return true;
}

bool TSerial::SetControlLine(TModemControl Line, bool On)
{
  // This uses the comma operator: ClearErrors runs only on an active port, its result is ignored,
  // and the result is that of the control change.
  return FActive && (ClearErrors(), FLine->SetControl(Line, On));
}

bool TSerial::SetDTR()
{
  return SetControlLine(TModemControl::DTR, true);
}

bool TSerial::SetRTS()
{
  return SetControlLine(TModemControl::RTS, true);
}

bool TSerial::ClearDTR()
{
  return SetControlLine(TModemControl::DTR, false);
}

bool TSerial::ClearRTS()
{
  return SetControlLine(TModemControl::RTS, false);
}

bool TSerial::ModemStatusOn(uint32_t Bit)
{
  uint32_t Status = 0;
  return FActive && FLine->GetModemStatus(Status) && (Status & Bit) != 0;
}

bool TSerial::CTSState()
{
  return ModemStatusOn(MS_CTS_ON);
}

bool TSerial::DCDState()
{
  return ModemStatusOn(MS_RLSD_ON);
}

void TSerial::ClearAndPurge(bool Receive, bool Transmit)
{
  ClearErrors();
  if (Transmit)
    FLine->Purge(false, true);
  if (Receive)
    FLine->Purge(true, false);
}

void TSerial::PurgeBuffers()
{
  if (FActive)
    ClearAndPurge(true, true);
}

bool TSerial::PurgeComm(bool Receive, bool Transmit)
{
  if (!FActive)
    return false;
  if (FLine->Purge(Receive, Transmit))
    return true;
  FLastError = FLine->LastError();
  return false;
}

void TSerial::GetQueueCounts(uint32_t& InCount, uint32_t& OutCount)
{
  InCount = 0;
  OutCount = 0;
  if (!FActive)
    return;
  uint32_t Errors = 0;
  // This is the same driver call ClearCommError makes, so any line-error flags it reports are
  // dropped here.
  if (!FLine->ClearError(Errors, InCount, OutCount))
  {
    InCount = 0;
    OutCount = 0;
  }
}

uint32_t TSerial::InQueueCount()
{
  uint32_t In = 0, Out = 0;
  GetQueueCounts(In, Out);
  return In;
}

int32_t TSerial::TransmitBuffer(const char* Buffer, int32_t Count, bool PurgeReceive, bool PurgeTransmit)
{
  if (!FActive || !Buffer || Count <= 0)
    return 0;
  if (PurgeReceive || PurgeTransmit)
    ClearAndPurge(PurgeReceive, PurgeTransmit);
  // Writes go out in pieces of the transmit buffer size, at least 16. With 1024 and Count 2500 the
  // pieces are 1024, 1024 and 452.
  const int32_t Chunk = int32_t(std::max<uint32_t>(16, std::min<uint32_t>(FBufSizeTrm, 0x7fffffff)));
  int32_t Total = 0;
  while (Total < Count)
  {
    const int32_t Want = std::min(Chunk, Count - Total);
    const int N = FLine->Write(Buffer + Total, Want);
    if (N <= 0)
    {
      // A write of 0 stops the loop without recording an error number.
      if (N < 0)
        FLastError = FLine->LastError();
      break;
    }
    Total += N;
    // A short write ends the loop and the rest is not retried; the caller sees this as a return
    // below Count.
    if (N < Want)
      break;
  }
  return Total;
}

int32_t TSerial::TransmitText(const std::string& Text, bool PurgeReceive, bool PurgeTransmit)
{
  if (Text.empty())
    return 0;
  return TransmitBuffer(Text.data(), int32_t(std::min<size_t>(Text.size(), 0x7fffffff)), PurgeReceive,
                        PurgeTransmit);
}

int32_t TSerial::TransmitChar(char C)
{
  if (!FActive)
    return 0;
  const int N = FLine->Write(&C, 1);
  return N > 0 ? N : 0;
}

int32_t TSerial::ReceiveBuffer(char* Buffer, int32_t Count)
{
  if (!FActive || !Buffer || Count <= 0)
    return 0;
  const int N = FLine->Read(Buffer, Count);
  if (N < 0)
  {
    FLastError = FLine->LastError();
    return 0;
  }
  return N;
}

std::string TSerial::ReceiveText()
{
  if (!FActive)
    return {};
  // Only the queued count is read. A shorter read, or a failed one that returns 0, shrinks the
  // text to what actually came.
  const uint32_t Count = InQueueCount();
  if (Count == 0)
    return {};
  std::string Text(Count, '\0');
  const int32_t N = ReceiveBuffer(Text.data(), int32_t(std::min<uint32_t>(Count, 0x7fffffff)));
  Text.resize(size_t(N));
  return Text;
}

TBaudrate TSerial::BaudrateFromValue(int32_t Value)
{
  TBaudrate Result = br_000050;
  // This picks the highest rate not above Value. For example, 10000 gives br_009600, since 9600 ≤
  // 10000 < 14400. Anything below 50, negatives included, falls back to br_000050.
  for (size_t I = 0; I < BaudrateValues.size(); ++I)
    if (int64_t(BaudrateValues[I]) <= int64_t(Value))
      Result = TBaudrate(I);
  return Result;
}

void TSerial::SetBufSizeTrm(uint32_t Value)
{
  FBufSizeTrm = std::max<uint32_t>(16, Value);
}

void TSerial::SetBufSizeRec(uint32_t Value)
{
  FBufSizeRec = std::max<uint32_t>(16, Value);
  // Shrinking the receive buffer pulls XOffLimit down to it and XOnLimit below that. With the
  // defaults, a BufSizeRec of 16 gives XOffLimit 16 and XOnLimit 15.
  FXOffLimit = std::min(FXOffLimit, FBufSizeRec);
  if (FXOnLimit >= FXOffLimit)
    FXOnLimit = FXOffLimit - 1;
}

void TSerial::SetXOffLimit(uint32_t Value)
{
  // The value is raised to XOnLimit + 1 when it is not above XOnLimit, and then capped at
  // BufSizeRec; the cap is applied last.
  if (Value <= FXOnLimit)
    Value = FXOnLimit + 1;
  if (Value > FBufSizeRec)
    Value = FBufSizeRec;
  FXOffLimit = Value;
}

void TSerial::SetXOnLimit(uint32_t Value)
{
  // A positive value at or above XOffLimit drops to XOffLimit − 1, and a value of 0 is always
  // kept.
  if (Value >= FXOffLimit && Value > 0)
    Value = FXOffLimit > 0 ? FXOffLimit - 1 : 0;
  FXOnLimit = Value;
}

void TSerial::SetParityBit(TParityBit Value)
{
  FParityBit = Value;
  FParityCheck = Value != none;
}

std::string SerialParamsText(int32_t Baud, int DataBits, int Parity, int StopBits)
{
  static const char* const ParityLetters[] = {"N", "O", "E", "M", "S"};
  static const char* const StopTexts[] = {"1", "1,5", "2"};
  std::string Text = std::to_string(Baud) + " ";
  Text += DataBits >= db_4 && DataBits <= db_8 ? std::to_string(DataBits + 4) : std::string("?");
  Text += " ";
  Text += Parity >= none && Parity <= space ? ParityLetters[Parity] : "?";
  Text += " ";
  Text += StopBits >= sb_1 && StopBits <= sb_2 ? StopTexts[StopBits] : "?";
  return Text;
}
