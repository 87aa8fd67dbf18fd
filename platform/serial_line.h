#pragma once
// One serial line at the platform boundary. The serial port component above speaks in the
// terms of the Windows communications interface (line-error flags, modem-status bits, queue
// counts); this interface hands it exactly those, whatever the line really is. The real
// implementation sits on termios; tests install a fake line to produce what a
// pseudo-terminal cannot (line errors, a missing CTS, a carrier that drops).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Line-error flags as the Windows serial driver reports them; the error catalogue's
// texts for group 3 are keyed by these values.
constexpr uint32_t CE_RXOVER = 0x0001;   // receive queue overflow
constexpr uint32_t CE_OVERRUN = 0x0002;  // character lost in the UART
constexpr uint32_t CE_RXPARITY = 0x0004; // parity error
constexpr uint32_t CE_FRAME = 0x0008;    // framing error
constexpr uint32_t CE_BREAK = 0x0010;    // break received
constexpr uint32_t CE_TXFULL = 0x0100;   // transmit queue full
constexpr uint32_t CE_IOE = 0x0400;      // input/output error
constexpr uint32_t CE_MODE = 0x8000;     // mode not supported

// Modem-status bits in the Windows layout.
constexpr uint32_t MS_CTS_ON = 0x0010;
constexpr uint32_t MS_DSR_ON = 0x0020;
constexpr uint32_t MS_RING_ON = 0x0040;
constexpr uint32_t MS_RLSD_ON = 0x0080; // carrier detect

// The settings one open applies, in plain numbers.
struct TSerialLineSettings
{
  uint32_t Baud = 9600;     // any rate; standard ones by code, others as arbitrary rate
  int DataBits = 8;         // 5..8
  int Parity = 0;           // 0 none, 1 odd, 2 even, 3 mark, 4 space
  int StopBits = 0;         // 0 one, 1 one and a half (5 data bits only), 2 two (not with 5)
  bool ParityCheck = false; // check the parity of received bytes
  bool RtsCts = false;      // hardware flow control; RTS then follows the driver
  bool XOnXOff = false;     // software flow control in both directions
  char XOnChar = 17;
  char XOffChar = 19;
  bool DtrOn = true;        // DTR level while open
  bool RtsOn = true;        // RTS level while open (without RTS/CTS handshake)
  bool StripNull = false;   // discard received NUL bytes
};

enum class TModemControl
{
  DTR,
  RTS
};

class TSerialLine
{
public:
  virtual ~TSerialLine() = default;
  // Opens the device exclusively and applies the settings; False with LastError() set.
  virtual bool Open(const std::string& DevicePath, const TSerialLineSettings& Settings) = 0;
  virtual void Close() = 0;
  virtual bool IsOpen() const = 0;
  // Changes the settings of the open line; False (and nothing changed) when refused.
  virtual bool Apply(const TSerialLineSettings& Settings) = 0;
  // Writes all bytes, waiting a bounded time for room; the count written, -1 on failure.
  virtual int Write(const char* Data, int Count) = 0;
  // Reads what is there without waiting; the count read (0 = nothing), -1 on failure.
  virtual int Read(char* Buffer, int Count) = 0;
  // The line-error flags raised since the last call (then cleared) and both queue counts.
  virtual bool ClearError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount) = 0;
  virtual bool Purge(bool Receive, bool Transmit) = 0;
  virtual bool SetControl(TModemControl Line, bool On) = 0;
  // Modem-status bits (MS_*); False when they cannot be read.
  virtual bool GetModemStatus(uint32_t& Status) = 0;
  // The system error number of the last failure.
  virtual int LastError() const = 0;
  // True once the system says the device behind the open line is gone (the other end of a
  // pseudo-terminal closed, a USB adapter pulled): a hang-up, or an I/O error on a read, a
  // write or a query; LastError() then holds the error. A line that is merely silent is
  // never gone. A line that cannot tell says False.
  virtual bool HungUp() { return false; }
  // The descriptor a wait can watch for incoming bytes; -1 when there is none (a line
  // that is closed, or one that is no file), and the wait then runs its steps in full.
  virtual int WaitHandle() const { return -1; }
};

// A new, closed line: the termios line unless a test installed another factory.
std::unique_ptr<TSerialLine> CreateSerialLine();

using TSerialLineFactory = std::function<std::unique_ptr<TSerialLine>()>;
// Installs a factory for new lines; an empty one goes back to termios.
void SetSerialLineFactory(TSerialLineFactory Factory);

// Installs a factory for the life of a scope (tests).
class TSerialLineFactoryScope
{
public:
  explicit TSerialLineFactoryScope(TSerialLineFactory Factory) { SetSerialLineFactory(std::move(Factory)); }
  ~TSerialLineFactoryScope() { SetSerialLineFactory(nullptr); }
  TSerialLineFactoryScope(const TSerialLineFactoryScope&) = delete;
  TSerialLineFactoryScope& operator=(const TSerialLineFactoryScope&) = delete;
};
