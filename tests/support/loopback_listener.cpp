/*
 * Listens for TCP on a loopback port the kernel chooses. A test can then accept connections, or
 * fill the accept queue with its own nonblocking clients.
 */
#include "tests/support/loopback_listener.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace {

sockaddr_in Loopback(int Port)
{
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  A.sin_port = htons(uint16_t(Port));
  return A;
}

} // namespace

TLoopbackListener::TLoopbackListener(int Backlog)
{
  Fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  // Port 0 lets the kernel pick a free port; getsockname then reads back the one that was bound.
  sockaddr_in A = Loopback(0);
  ::bind(Fd, reinterpret_cast<sockaddr*>(&A), sizeof A);
  ::listen(Fd, Backlog);
  socklen_t L = sizeof A;
  ::getsockname(Fd, reinterpret_cast<sockaddr*>(&A), &L);
  Port = ntohs(A.sin_port);
}

TLoopbackListener::~TLoopbackListener()
{
  for (int C : FClients)
    ::close(C);
  if (Fd >= 0)
    ::close(Fd);
}

int TLoopbackListener::Accept()
{
  pollfd P{Fd, POLLIN, 0};
  if (::poll(&P, 1, 3000) != 1)
    return -1;
  return ::accept4(Fd, nullptr, nullptr, SOCK_CLOEXEC);
}

bool TLoopbackListener::FillBacklog()
{
  for (int I = 0; I < 16; ++I)
  {
    const int C = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    const sockaddr_in A = Loopback(Port);
    ::connect(C, reinterpret_cast<const sockaddr*>(&A), sizeof A);
    FClients.push_back(C);
    pollfd P{C, POLLOUT, 0};
    // A nonblocking connect that stays unwritable for 200 ms was not taken into the full queue.
    // Every client socket stays open in FClients until the destructor.
    if (::poll(&P, 1, 200) == 0)
      return true; // this one hangs: the queue is full
  }
  return false;
}
