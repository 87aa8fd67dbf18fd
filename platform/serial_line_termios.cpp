#include "platform/serial_line_termios.h"

#include "platform/clock.h"
#include "platform/file_lock.h"

#include <sys/ioctl.h>

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Rates the kernel sets by code; a tty reports these codes to everyone reading its settings.
struct TRateCode
{
  uint32_t Rate;
  unsigned Code;
};

constexpr TRateCode RateCodes[] = {
  {50, B50},         {75, B75},         {110, B110},       {134, B134},       {150, B150},
  {200, B200},       {300, B300},       {600, B600},       {1200, B1200},     {1800, B1800},
  {2400, B2400},     {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
  {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800}, {500000, B500000},
  {576000, B576000}, {921600, B921600}, {1000000, B1000000}};

unsigned RateCode(uint32_t Rate)
{
  for (const TRateCode& R : RateCodes)
    if (R.Rate == Rate)
      return R.Code;
  return BOTHER;
}

bool ValidSettings(const TSerialLineSettings& S)
{
  if (S.Baud == 0 || S.DataBits < 5 || S.DataBits > 8 || S.Parity < 0 || S.Parity > 4)
    return false;
  // The combinations a UART can do: one and a half stop bits only with five data bits,
  // two stop bits never with five.
  switch (S.StopBits)
  {
  case 0:
    return true;
  case 1:
    return S.DataBits == 5;
  case 2:
    return S.DataBits != 5;
  default:
    return false;
  }
}

// A pseudo-terminal (or any tty without modem lines) refuses the modem-line requests.
bool NoModemLines(int Error)
{
  return Error == ENOTTY || Error == EINVAL;
}

} // namespace

TTermiosSerialLine::~TTermiosSerialLine()
{
  Close();
}

bool TTermiosSerialLine::Fail(int Error)
{
  FLastError = Error;
  // On an open line these are the system's word that the device went away; they do not pass.
  if (FFd >= 0 && (Error == EIO || Error == ENXIO || Error == ENODEV))
    FGone = true;
  return false;
}

bool TTermiosSerialLine::HungUp()
{
  if (FFd < 0)
    return false;
  if (!FGone)
  {
    // A hung-up tty (its pseudo-terminal's other end closed, its USB adapter pulled) reports
    // the hang-up at once; a line that is only quiet reports nothing.
    pollfd P{FFd, POLLIN, 0};
    if (::poll(&P, 1, 0) > 0 && (P.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0)
      Fail(EIO);
  }
  return FGone;
}

bool TTermiosSerialLine::Open(const std::string& DevicePath, const TSerialLineSettings& Settings)
{
  if (FFd >= 0)
    return Fail(EBUSY);
  if (!ValidSettings(Settings))
    return Fail(EINVAL);
  const int Fd = ::open(DevicePath.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (Fd < 0)
    return Fail(errno);
  // The tty's exclusive mode does not hold against a privileged process, so another copy of
  // this program is kept out by an advisory lock as well.
  if (!TryLockFile(Fd, TFileLockKind::Exclusive))
  {
    const int E = errno == EWOULDBLOCK ? EBUSY : errno;
    ::close(Fd);
    return Fail(E);
  }
  if (::ioctl(Fd, TIOCEXCL) != 0 || ::ioctl(Fd, TCGETS2, &FSaved) != 0)
  {
    const int E = errno;
    ::close(Fd);
    return Fail(E);
  }
  FFd = Fd;
  FGone = false;
  FHaveSaved = true;
  if (!Apply(Settings))
  {
    const int E = FLastError;
    Close();
    return Fail(E);
  }
  // Initial line levels; a line without modem lines simply has none.
  int Rts = TIOCM_RTS, Dtr = TIOCM_DTR;
  if (!Settings.RtsCts)
    ::ioctl(FFd, Settings.RtsOn ? TIOCMBIS : TIOCMBIC, &Rts);
  ::ioctl(FFd, Settings.DtrOn ? TIOCMBIS : TIOCMBIC, &Dtr);
  FHaveCounters = ReadCounters(FCounters);
  return true;
}

void TTermiosSerialLine::Close()
{
  if (FFd < 0)
    return;
  if (FHaveSaved)
    ::ioctl(FFd, TCSETS2, &FSaved);
  ::ioctl(FFd, TIOCNXCL);
  ::close(FFd);
  FFd = -1;
  FGone = false;
  FHaveSaved = false;
  FHaveCounters = false;
}

bool TTermiosSerialLine::Apply(const TSerialLineSettings& S)
{
  if (FFd < 0)
    return Fail(EBADF);
  if (!ValidSettings(S))
    return Fail(EINVAL);
  termios2 T{};
  if (::ioctl(FFd, TCGETS2, &T) != 0)
    return Fail(errno);
  // Raw bytes both ways: no line editing, no translation, no signals.
  T.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF | IXANY |
                 INPCK | IGNPAR | IUCLC | IMAXBEL);
  T.c_oflag &= ~OPOST;
  T.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL | ICANON | ISIG | IEXTEN);
  T.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR | CSTOPB | CRTSCTS | CBAUD | (CBAUD << IBSHIFT));
  T.c_cflag |= CREAD | CLOCAL | HUPCL;
  static const unsigned Sizes[] = {CS5, CS6, CS7, CS8};
  T.c_cflag |= Sizes[S.DataBits - 5];
  switch (S.Parity)
  {
  case 1:
    T.c_cflag |= PARENB | PARODD;
    break;
  case 2:
    T.c_cflag |= PARENB;
    break;
  case 3: // mark: the parity bit is always 1
    T.c_cflag |= PARENB | CMSPAR | PARODD;
    break;
  case 4: // space: the parity bit is always 0
    T.c_cflag |= PARENB | CMSPAR;
    break;
  default:
    break;
  }
  if (S.ParityCheck && S.Parity != 0)
    T.c_iflag |= INPCK;
  if (S.StopBits != 0)
    T.c_cflag |= CSTOPB; // with five data bits the UART sends one and a half
  if (S.RtsCts)
    T.c_cflag |= CRTSCTS;
  if (S.XOnXOff)
  {
    T.c_iflag |= IXON | IXOFF;
    T.c_cc[VSTART] = static_cast<cc_t>(S.XOnChar);
    T.c_cc[VSTOP] = static_cast<cc_t>(S.XOffChar);
  }
  T.c_cc[VMIN] = 0;
  T.c_cc[VTIME] = 0;
  const unsigned Code = RateCode(S.Baud);
  T.c_cflag |= Code | (Code << IBSHIFT);
  T.c_ispeed = S.Baud;
  T.c_ospeed = S.Baud;
  if (::ioctl(FFd, TCSETS2, &T) != 0)
    return Fail(errno);
  FBaud = S.Baud;
  FStripNull = S.StripNull;
  return true;
}

int TTermiosSerialLine::Write(const char* Data, int Count)
{
  if (FFd < 0)
  {
    FLastError = EBADF;
    return -1;
  }
  if (Count <= 0)
    return 0;
  // A write waits for room as Windows does, but never for ever: twice the time the bytes
  // take on the wire, plus two seconds for a peer that holds the line (flow control).
  const int64_t WireMs = int64_t(Count) * 20000 / int64_t(FBaud ? FBaud : 1);
  const int64_t Deadline = Clock().MonotonicMs() + 2000 + WireMs;
  int Written = 0;
  while (Written < Count)
  {
    const ssize_t N = ::write(FFd, Data + Written, size_t(Count - Written));
    if (N > 0)
    {
      Written += int(N);
      continue;
    }
    if (N < 0 && errno == EINTR)
      continue;
    if (N < 0 && errno != EAGAIN)
    {
      Fail(errno);
      return Written > 0 ? Written : -1;
    }
    if (Clock().MonotonicMs() >= Deadline)
      break;
    // The window keeps working while the line takes the bytes.
    Clock().WaitStep(-1, 1);
  }
  return Written;
}

int TTermiosSerialLine::Read(char* Buffer, int Count)
{
  if (FFd < 0)
  {
    FLastError = EBADF;
    return -1;
  }
  if (Count <= 0)
    return 0;
  ssize_t N;
  do
    N = ::read(FFd, Buffer, size_t(Count));
  while (N < 0 && errno == EINTR);
  if (N < 0)
  {
    if (errno == EAGAIN)
      return 0;
    Fail(errno);
    return -1;
  }
  if (!FStripNull)
    return int(N);
  int Kept = 0;
  for (ssize_t I = 0; I < N; ++I)
    if (Buffer[I] != '\0')
      Buffer[Kept++] = Buffer[I];
  return Kept;
}

bool TTermiosSerialLine::ReadCounters(serial_icounter_struct& Counters) const
{
  return ::ioctl(FFd, TIOCGICOUNT, &Counters) == 0;
}

bool TTermiosSerialLine::ClearError(uint32_t& Errors, uint32_t& InCount, uint32_t& OutCount)
{
  Errors = 0;
  InCount = 0;
  OutCount = 0;
  if (FFd < 0)
    return Fail(EBADF);
  int In = 0;
  if (::ioctl(FFd, TIOCINQ, &In) != 0)
    return Fail(errno);
  int Out = 0;
  if (::ioctl(FFd, TIOCOUTQ, &Out) != 0)
    Out = 0;
  InCount = In > 0 ? uint32_t(In) : 0;
  OutCount = Out > 0 ? uint32_t(Out) : 0;
  // The driver counts line errors; what grew since the last look is what is pending now.
  serial_icounter_struct Now{};
  if (ReadCounters(Now))
  {
    if (FHaveCounters)
    {
      if (Now.buf_overrun != FCounters.buf_overrun)
        Errors |= CE_RXOVER;
      if (Now.overrun != FCounters.overrun)
        Errors |= CE_OVERRUN;
      if (Now.parity != FCounters.parity)
        Errors |= CE_RXPARITY;
      if (Now.frame != FCounters.frame)
        Errors |= CE_FRAME;
      if (Now.brk != FCounters.brk)
        Errors |= CE_BREAK;
    }
    FCounters = Now;
    FHaveCounters = true;
  }
  return true;
}

bool TTermiosSerialLine::Purge(bool Receive, bool Transmit)
{
  if (FFd < 0)
    return Fail(EBADF);
  if (!Receive && !Transmit)
    return true;
  const int Which = Receive && Transmit ? TCIOFLUSH : (Receive ? TCIFLUSH : TCOFLUSH);
  if (::ioctl(FFd, TCFLSH, Which) != 0)
    return Fail(errno);
  return true;
}

bool TTermiosSerialLine::SetControl(TModemControl Line, bool On)
{
  if (FFd < 0)
    return Fail(EBADF);
  int Bits = Line == TModemControl::DTR ? TIOCM_DTR : TIOCM_RTS;
  if (::ioctl(FFd, On ? TIOCMBIS : TIOCMBIC, &Bits) == 0)
    return true;
  const int E = errno;
  if (!NoModemLines(E))
    return Fail(E);
  // No modem lines: DTR is dropped the POSIX way, by the output rate 0, and raised by
  // setting the rate again. The other end of a pseudo-terminal sees that as a hang-up.
  if (Line == TModemControl::DTR)
  {
    termios2 T{};
    if (::ioctl(FFd, TCGETS2, &T) == 0)
    {
      T.c_cflag &= ~CBAUD;
      T.c_cflag |= On ? RateCode(FBaud) : B0;
      T.c_ospeed = On ? FBaud : 0;
      ::ioctl(FFd, TCSETS2, &T);
    }
  }
  return true;
}

bool TTermiosSerialLine::GetModemStatus(uint32_t& Status)
{
  Status = 0;
  if (FFd < 0)
    return Fail(EBADF);
  int Bits = 0;
  if (::ioctl(FFd, TIOCMGET, &Bits) == 0)
  {
    if (Bits & TIOCM_CTS)
      Status |= MS_CTS_ON;
    if (Bits & TIOCM_DSR)
      Status |= MS_DSR_ON;
    if (Bits & TIOCM_RNG)
      Status |= MS_RING_ON;
    if (Bits & TIOCM_CD)
      Status |= MS_RLSD_ON;
    return true;
  }
  const int E = errno;
  if (!NoModemLines(E) && E != EIO)
    return Fail(E);
  // No modem lines: CTS and DSR stand; the carrier stands until the other side hangs up.
  Status = MS_CTS_ON | MS_DSR_ON;
  pollfd P{FFd, POLLIN, 0};
  if (E != EIO && ::poll(&P, 1, 0) >= 0 && (P.revents & POLLHUP) == 0)
    Status |= MS_RLSD_ON;
  return true;
}
