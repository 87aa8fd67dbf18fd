/*
 * Drives one nonblocking descriptor, either a loopback TCP socket or a pseudo-terminal, and bounds
 * every read and write by a deadline on the steady clock. Reads go through Collect, which polls in
 * slices and appends to one buffer until a completion test passes, the line fails, or the time
 * runs out. ReadTelegrams, ReadUntil and ReadFor differ only in that test. FTcp chooses between
 * send and write and decides how a hang-up is recognised.
 */
#include "tests/support/sim_test_line.h"

#include "foundation/control_chars.h"
#include "tools/sim_unit.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <termios.h>
#include <unistd.h>

namespace
{
// Real steady time, independent of any test clock, so the waits here always end.
int64_t NowMs()
{
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

speed_t SpeedCode(int Baud)
{
  switch (Baud)
  {
  case 0:
    return B0;
  case 1200:
    return B1200;
  case 2400:
    return B2400;
  case 4800:
    return B4800;
  case 9600:
    return B9600;
  case 19200:
    return B19200;
  case 38400:
    return B38400;
  case 57600:
    return B57600;
  case 115200:
    return B115200;
  // Any other rate, 300 or 230400 for example, falls back to 9600 without an error.
  default:
    return B9600;
  }
}
} // namespace

TSimTestLine::~TSimTestLine()
{
  Close();
}

void TSimTestLine::Close()
{
  if (FFd >= 0)
    close(FFd);
  FFd = -1;
}

bool TSimTestLine::ConnectTcp(int Port)
{
  Close();
  FFd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (FFd < 0)
    return false;
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  A.sin_port = htons(static_cast<uint16_t>(Port));
  if (connect(FFd, reinterpret_cast<sockaddr*>(&A), sizeof(A)) != 0)
  {
    Close();
    return false;
  }
  // Nonblocking mode is set only after connect, so connect itself blocks until it succeeds or
  // fails.
  fcntl(FFd, F_SETFL, fcntl(FFd, F_GETFL) | O_NONBLOCK);
  FTcp = true;
  return true;
}

bool TSimTestLine::OpenPty(const std::string& Path, int Baud, int DataBits, char Parity, int StopBits)
{
  Close();
  // O_NOCTTY keeps the slave from becoming the test process's controlling terminal.
  FFd = open(Path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (FFd < 0)
    return false;
  FTcp = false;
  return SetLine(Baud, DataBits, Parity, StopBits);
}

bool TSimTestLine::SetLine(int Baud, int DataBits, char Parity, int StopBits)
{
  termios T{};
  if (tcgetattr(FFd, &T) != 0)
    return false;
  cfmakeraw(&T);
  // Size, parity and stop bits are cleared first, so a later call such as 7E1 after 8N1 starts
  // from nothing.
  T.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB);
  T.c_cflag |= (DataBits == 7 ? CS7 : CS8) | CLOCAL | CREAD;
  if (Parity == 'E' || Parity == 'O')
    T.c_cflag |= PARENB | (Parity == 'O' ? PARODD : 0);
  if (StopBits == 2)
    T.c_cflag |= CSTOPB;
  // VMIN and VTIME of 0 make read return at once with whatever is there, and poll does all the
  // waiting.
  T.c_cc[VMIN] = 0;
  T.c_cc[VTIME] = 0;
  cfsetispeed(&T, SpeedCode(Baud));
  cfsetospeed(&T, SpeedCode(Baud));
  if (tcsetattr(FFd, TCSANOW, &T) == 0)
    return true;
  // glibc reports EINVAL when none of the changes took: on a pseudo-terminal, which forces
  // 8 data bits and no parity, that is the case for 7E1 at the rate already set.
  termios Now{};
  return errno == EINVAL && tcgetattr(FFd, &Now) == 0 && cfgetospeed(&Now) == SpeedCode(Baud);
}

bool TSimTestLine::Write(const std::string& Bytes)
{
  size_t Done = 0;
  const int64_t End = NowMs() + 2000;
  while (Done < Bytes.size() && NowMs() < End)
  {
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, so the error comes back as -1
    // instead.
    const ssize_t N = FTcp ? send(FFd, Bytes.data() + Done, Bytes.size() - Done, MSG_NOSIGNAL)
                           : write(FFd, Bytes.data() + Done, Bytes.size() - Done);
    if (N > 0)
      Done += static_cast<size_t>(N);
    else if (N < 0 && errno != EAGAIN && errno != EINTR)
      return false;
    else
    {
      // When nothing was taken or the error can be retried, this waits up to 10 ms for room and
      // then tries again until the 2 s deadline.
      pollfd P{FFd, POLLOUT, 0};
      poll(&P, 1, 10);
    }
  }
  // A partial write at the deadline counts as a failure.
  return Done == Bytes.size();
}

namespace
{
// Reads what is there; False when the line is gone.
bool ReadSome(int Fd, std::string& Into, int WaitMs)
{
  pollfd P{Fd, POLLIN, 0};
  // A poll timeout or error counts as nothing there yet, not as a lost line.
  if (poll(&P, 1, WaitMs) <= 0)
    return true;
  char Buf[4096];
  const ssize_t N = read(Fd, Buf, sizeof(Buf));
  if (N > 0)
  {
    Into.append(Buf, static_cast<size_t>(N));
    return true;
  }
  if (N < 0 && (errno == EAGAIN || errno == EINTR))
    return true;
  // A read of 0, which is end of stream, or any other error means the line is gone.
  return false;
}

// Collects what arrives until Done finds the text complete, the line goes or the time is up.
template <class TDone>
std::string Collect(int Fd, int TimeoutMs, TDone Done)
{
  std::string R;
  const int64_t End = NowMs() + TimeoutMs;
  while (Fd >= 0 && !Done(R))
  {
    const int64_t Left = End - NowMs();
    // Each poll waits at most 50 ms or the time left, whichever is smaller.
    if (Left <= 0 || !ReadSome(Fd, R, static_cast<int>(std::min<int64_t>(Left, 50))))
      break;
  }
  return R;
}
} // namespace

std::string TSimTestLine::ReadTelegrams(int Count, int TimeoutMs)
{
  return Collect(FFd, TimeoutMs,
                 [Count](const std::string& R) { return std::count(R.begin(), R.end(), ETX) >= Count; });
}

std::string TSimTestLine::ReadUntil(const std::string& Until, int TimeoutMs)
{
  return Collect(FFd, TimeoutMs, [&Until](const std::string& R) { return R.find(Until) != std::string::npos; });
}

std::string TSimTestLine::ReadFor(int Ms)
{
  return Collect(FFd, Ms, [](const std::string&) { return false; });
}

bool TSimTestLine::WaitClosed(int TimeoutMs)
{
  const int64_t End = NowMs() + TimeoutMs;
  std::string Ignored;
  while (FFd >= 0)
  {
    const int64_t Left = End - NowMs();
    if (Left <= 0)
      return false;
    pollfd P{FFd, POLLIN, 0};
    if (poll(&P, 1, static_cast<int>(std::min<int64_t>(Left, 50))) > 0)
    {
      // A pseudo-terminal hang-up is taken from POLLHUP, while a TCP close shows up as a read of 0
      // in ReadSome.
      if (!FTcp && (P.revents & POLLHUP))
        return true;
      if (!ReadSome(FFd, Ignored, 0))
        return true;
    }
  }
  return false;
}

std::string TSimTestLine::Exchange(const std::string& Command, int TimeoutMs)
{
  // A failed write returns empty text, the same result as no answer.
  if (!Write(SimFrame(Command)))
    return {};
  return ReadTelegrams(1, TimeoutMs);
}
