/*
 * Keeps one non-blocking TCP client descriptor whose state goes from Closed to Connecting to
 * Connected and back to Closed. Open resolves the address and starts the connect. Update, run by
 * Active and Connected, polls with a zero timeout to finish the connect, notice socket errors and
 * record the peer's close. SendText, ReceiveLength and ReceiveBuf use the same descriptor, and
 * connect, send and receive errors go through Error to the one handler.
 */
#include "platform/tcp_socket.h"

#include "platform/clock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// How long one send may wait for room in a full socket buffer.
constexpr int64_t SendWaitMs = 5000;

} // namespace

TTcpClientSocket::~TTcpClientSocket()
{
  Close();
}

void TTcpClientSocket::Close()
{
  if (FFd >= 0)
    ::close(FFd);
  FFd = -1;
  FState = TState::Closed;
  FPeerClosed = false;
}

void TTcpClientSocket::Error(TSocketErrorKind Kind, int Code)
{
  // A zero Code is passed on as -1, so the handler never receives 0, the value it sets to take the
  // error over.
  int ErrorCode = Code ? Code : -1;
  if (FOnError)
    FOnError(Kind, ErrorCode);
  // Nothing is raised here when the handler leaves the code set: the caller of this class
  // sees the error through its state.
}

bool TTcpClientSocket::Open(std::string& Message)
{
  Message.clear();
  // An open descriptor, connecting or connected, makes a second Open succeed without doing
  // anything.
  if (FFd >= 0)
    return true;
  if (Address.empty())
  {
    Message = "Keine Adresse angegeben";
    return false;
  }
  // The socket layer keeps only 16 bits of the number: 70000 would quietly become 4464.
  if (Port < 1 || Port > 65535)
  {
    Message = "Ung\xFCltige Portnummer " + std::to_string(Port);
    return false;
  }
  addrinfo Hints{};
  Hints.ai_family = AF_UNSPEC;
  Hints.ai_socktype = SOCK_STREAM;
  Hints.ai_flags = AI_NUMERICSERV;
  addrinfo* Found = nullptr;
  const std::string Service = std::to_string(Port);
  const int Lookup = ::getaddrinfo(Address.c_str(), Service.c_str(), &Hints, &Found);
  if (Lookup != 0 || !Found)
  {
    if (Found)
      ::freeaddrinfo(Found);
    // EAI_SYSTEM means the reason is in errno; any other lookup code is passed on as getaddrinfo
    // gave it.
    Error(eeLookup, Lookup == EAI_SYSTEM ? errno : Lookup);
    return true;
  }
  // Only the first address found is tried; the non-blocking flag makes connect return at once.
  const int Fd = ::socket(Found->ai_family, Found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, Found->ai_protocol);
  if (Fd < 0)
  {
    Message = std::strerror(errno);
    ::freeaddrinfo(Found);
    return false;
  }
  // Telegrams are short and answered at once; no reason to hold them back.
  const int One = 1;
  ::setsockopt(Fd, IPPROTO_TCP, TCP_NODELAY, &One, sizeof One);
  // FFd is set before connect so that Close in the failure branch closes this descriptor.
  FFd = Fd;
  const int Rc = ::connect(Fd, Found->ai_addr, Found->ai_addrlen);
  // errno is saved before freeaddrinfo, which may change it.
  const int E = errno;
  ::freeaddrinfo(Found);
  // A non-blocking connect normally gives EINPROGRESS and Update learns the outcome later; an
  // immediate refusal closes the socket and is reported, while Open still returns true.
  if (Rc == 0)
    FState = TState::Connected;
  else if (E == EINPROGRESS || E == EINTR)
    FState = TState::Connecting;
  else
  {
    Close();
    Error(eeConnect, E);
  }
  return true;
}

void TTcpClientSocket::Update()
{
  if (FFd < 0)
    return;
  if (FState == TState::Connecting)
  {
    pollfd P{FFd, POLLOUT, 0};
    // Writable, or any revents at all, means the connect has finished, well or badly; until then
    // the state stays Connecting.
    if (::poll(&P, 1, 0) <= 0 || P.revents == 0)
      return;
    int SoError = 0;
    socklen_t Len = sizeof SoError;
    // SO_ERROR holds the outcome of the connect: 0 for success, otherwise the errno, such as
    // ECONNREFUSED.
    if (::getsockopt(FFd, SOL_SOCKET, SO_ERROR, &SoError, &Len) != 0)
      SoError = errno;
    if (SoError == 0)
    {
      FState = TState::Connected;
      return;
    }
    Close();
    Error(eeConnect, SoError);
    return;
  }
  // POLLRDHUP reports a peer that has shut down its sending side, even while unread bytes remain.
  pollfd P{FFd, short(POLLIN | POLLRDHUP), 0};
  if (::poll(&P, 1, 0) <= 0)
    return;
  if (P.revents & POLLERR)
  {
    int SoError = 0;
    socklen_t Len = sizeof SoError;
    ::getsockopt(FFd, SOL_SOCKET, SO_ERROR, &SoError, &Len);
    if (SoError != 0)
    {
      Close();
      Error(eeDisconnect, SoError);
      return;
    }
  }
  // The peer's close is only recorded here; Connected closes the socket once nothing is left to
  // read.
  if (!FPeerClosed && (P.revents & (POLLRDHUP | POLLHUP)))
    FPeerClosed = true;
}

bool TTcpClientSocket::Active()
{
  Update();
  return FState != TState::Closed;
}

bool TTcpClientSocket::Connected()
{
  Update();
  // Example: the peer sends 12 bytes and closes; Connected stays true until ReceiveBuf has taken
  // all 12, then FIONREAD gives 0 and the socket is closed.
  if (FState == TState::Connected && FPeerClosed && ReceiveLength() == 0)
    Close();
  return FState == TState::Connected;
}

int TTcpClientSocket::SendText(const std::string& Text)
{
  if (FFd < 0 || FState != TState::Connected)
  {
    Error(eeSend, ENOTCONN);
    return -1;
  }
  size_t Sent = 0;
  const int64_t Deadline = Clock().MonotonicMs() + SendWaitMs;
  while (Sent < Text.size())
  {
    // MSG_NOSIGNAL makes a send to a closed peer fail with EPIPE instead of raising SIGPIPE.
    const ssize_t N = ::send(FFd, Text.data() + Sent, Text.size() - Sent, MSG_NOSIGNAL);
    if (N > 0)
    {
      Sent += size_t(N);
      continue;
    }
    if (N < 0 && errno == EINTR)
      continue;
    // EAGAIN (buffer full) falls through to the wait; any other error ends the send, and a reset
    // or broken pipe also closes the socket.
    if (N < 0 && errno != EAGAIN)
    {
      const int E = errno;
      if (E == EPIPE || E == ECONNRESET)
        Close();
      Error(eeSend, E);
      return -1;
    }
    // A telegram cut short is no telegram: the caller must not take it for sent.
    if (Clock().MonotonicMs() >= Deadline)
      return -1;
    // The window keeps working while the line takes the bytes.
    Clock().WaitStep(-1, 1);
  }
  return int(Sent);
}

int TTcpClientSocket::ReceiveLength()
{
  if (FFd < 0)
    return 0;
  int N = 0;
  // A failing ioctl counts as nothing to read.
  if (::ioctl(FFd, FIONREAD, &N) != 0 || N < 0)
    return 0;
  return N;
}

std::string TTcpClientSocket::ReceiveBuf(int Count)
{
  std::string Data;
  if (FFd < 0 || Count <= 0)
    return Data;
  Data.resize(size_t(Count));
  ssize_t N;
  do
    N = ::recv(FFd, Data.data(), Data.size(), 0);
  while (N < 0 && errno == EINTR);
  // EAGAIN, no bytes ready, returns empty and keeps the socket; other errors close it and are
  // reported.
  if (N < 0)
  {
    const int E = errno;
    Data.clear();
    if (E != EAGAIN)
    {
      Close();
      Error(eeReceive, E);
    }
    return Data;
  }
  // recv returning 0 is the end of stream; the flag lets Connected close the socket once it is
  // drained.
  if (N == 0)
    FPeerClosed = true;
  Data.resize(size_t(N));
  return Data;
}
