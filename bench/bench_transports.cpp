// Speed of the transports: exchanges per second and the time from the last byte of an answer
// to the return of the exchange, over loopback TCP/IP and over a pseudo-terminal, each next
// to a plain echo round trip on the same kind of line measured in the same run. The peer is
// a thread that answers every telegram at once and notes when it wrote the answer's last
// byte.
//
// Usage: bench_transports [exchanges per line, default 500]

#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"
#include "tests/support/loopback_listener.h"
#include "tests/support/pty_pair.h"

#include <QCoreApplication>

#include <algorithm>
#include <arpa/inet.h>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <cerrno>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using TSteady = std::chrono::steady_clock;

const std::string Request = "\x02YWB003\x03";
const std::string Answer = "\x02"
                           "B003DF\xDC-Sim NG  \x03";

int64_t NowUs()
{
  return std::chrono::duration_cast<std::chrono::microseconds>(TSteady::now().time_since_epoch()).count();
}

// Answers every telegram (up to its ETX) on Fd with Answer until Stop; notes the time of
// the last byte written.
void EchoPeer(int Fd, std::atomic<bool>& Stop, std::atomic<int64_t>& LastByteUs)
{
  std::string In;
  char Buf[256];
  while (!Stop)
  {
    pollfd P{Fd, POLLIN, 0};
    if (::poll(&P, 1, 20) <= 0)
      continue;
    const ssize_t N = ::read(Fd, Buf, sizeof Buf);
    if (N <= 0)
    {
      if (N == 0 || (errno != EAGAIN && errno != EINTR))
        break;
      continue;
    }
    In.append(Buf, size_t(N));
    size_t Etx;
    while ((Etx = In.find('\x03')) != std::string::npos)
    {
      In.erase(0, Etx + 1);
      size_t Done = 0;
      while (Done < Answer.size())
      {
        const ssize_t W = ::write(Fd, Answer.data() + Done, Answer.size() - Done);
        if (W > 0)
          Done += size_t(W);
        else if (errno != EAGAIN && errno != EINTR)
          return; // the other side is gone
      }
      LastByteUs = NowUs();
    }
  }
}

struct TFigures
{
  double PerSecond = 0;
  double MedianUs = 0;
  double P99Us = 0;
};

TFigures Summarise(std::vector<int64_t> LatencyUs, int64_t TotalUs)
{
  TFigures F;
  if (LatencyUs.empty() || TotalUs <= 0)
    return F;
  std::sort(LatencyUs.begin(), LatencyUs.end());
  F.PerSecond = double(LatencyUs.size()) * 1e6 / double(TotalUs);
  F.MedianUs = double(LatencyUs[LatencyUs.size() / 2]);
  F.P99Us = double(LatencyUs[std::min(LatencyUs.size() - 1, LatencyUs.size() * 99 / 100)]);
  return F;
}

// A plain blocking round trip on Fd: write the request, read up to the answer's ETX.
TFigures PlainRoundTrips(int Fd, int Count, std::atomic<int64_t>& LastByteUs)
{
  std::vector<int64_t> Lat;
  char Buf[256];
  const int64_t Start = NowUs();
  for (int I = 0; I < Count; ++I)
  {
    if (::write(Fd, Request.data(), Request.size()) != ssize_t(Request.size()))
      break;
    std::string Got;
    while (Got.find('\x03') == std::string::npos)
    {
      pollfd P{Fd, POLLIN, 0};
      ::poll(&P, 1, 1000);
      const ssize_t N = ::read(Fd, Buf, sizeof Buf);
      if (N > 0)
        Got.append(Buf, size_t(N));
      else if (N == 0)
        break;
    }
    Lat.push_back(NowUs() - LastByteUs.load());
  }
  return Summarise(Lat, NowUs() - Start);
}

TFigures TransportExchanges(TDSfGCommObj& Obj, int Count, std::atomic<int64_t>& LastByteUs)
{
  std::vector<int64_t> Lat;
  const int64_t Start = NowUs();
  for (int I = 0; I < Count; ++I)
  {
    TRueckgabe St;
    bool Gone = false;
    if (!Obj.SendReceive(Request, TCharSet{'\x03'}, 1, 5000, true, St, Gone, 0) || St.Antwort != Answer)
    {
      std::fprintf(stderr, "exchange %d failed: (%d, %d)\n", I, St.Fehlergruppe, St.Fehlercode);
      break;
    }
    Lat.push_back(NowUs() - LastByteUs.load());
  }
  return Summarise(Lat, NowUs() - Start);
}

void Print(const char* Line, const char* What, const TFigures& F)
{
  std::printf("%-6s %-28s %10.1f /s   last byte -> return: median %8.1f us, p99 %8.1f us\n", Line, What,
              F.PerSecond, F.MedianUs, F.P99Us);
}

void PrintRatio(const char* Line, const TFigures& Plain, const TFigures& Transport)
{
  std::printf("%-6s ratio transport/plain: exchanges per second %.3f, median latency %.1f x\n", Line,
              Plain.PerSecond > 0 ? Transport.PerSecond / Plain.PerSecond : 0.0,
              Plain.MedianUs > 0 ? Transport.MedianUs / Plain.MedianUs : 0.0);
}

void RunTcp(int Count)
{
  TLoopbackListener Listener;
  sockaddr_in A{};
  A.sin_family = AF_INET;
  A.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  A.sin_port = htons(uint16_t(Listener.Port));
  const int One = 1;

  // Plain: a blocking client socket.
  TFigures Plain;
  {
    const int C = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    ::setsockopt(C, IPPROTO_TCP, TCP_NODELAY, &One, sizeof One);
    ::connect(C, reinterpret_cast<sockaddr*>(&A), sizeof A);
    const int S = Listener.Accept();
    ::setsockopt(S, IPPROTO_TCP, TCP_NODELAY, &One, sizeof One);
    std::atomic<bool> Stop{false};
    std::atomic<int64_t> Last{0};
    std::thread Peer(EchoPeer, S, std::ref(Stop), std::ref(Last));
    Plain = PlainRoundTrips(C, Count, Last);
    Stop = true;
    Peer.join();
    ::close(C);
    ::close(S);
  }
  // The transport.
  TFigures Transport;
  {
    TDSfGClientSocketCommObj Obj(".", nullptr);
    std::atomic<bool> Stop{false};
    std::atomic<int64_t> Last{0};
    std::thread Acceptor;
    int S = -1;
    Acceptor = std::thread([&] {
      S = Listener.Accept();
      ::setsockopt(S, IPPROTO_TCP, TCP_NODELAY, &One, sizeof One);
    });
    int32_t Group = 0, Code = 0;
    const bool Ok = Obj.Connect("127.0.0.1", Listener.Port, 5000, Group, Code);
    Acceptor.join();
    if (Ok)
    {
      std::thread Peer(EchoPeer, S, std::ref(Stop), std::ref(Last));
      Transport = TransportExchanges(Obj, Count, Last);
      Stop = true;
      Peer.join();
    }
    else
      std::fprintf(stderr, "connect failed: (%d, %d)\n", Group, Code);
    Obj.Disconnect(1000, Group, Code);
    if (S >= 0)
      ::close(S);
  }
  Print("tcp", "plain socket round trip", Plain);
  Print("tcp", "TDSfGClientSocketCommObj", Transport);
  PrintRatio("tcp", Plain, Transport);
}

void RunPty(int Count)
{
  // Plain: the slave opened raw and blocking.
  TFigures Plain;
  {
    TPtyPair Pty;
    auto Line = CreateSerialLine();
    TSerialLineSettings S;
    S.Baud = 115200;
    Line->Open(Pty.SlavePath(), S);
    Line->Close(); // leaves the slave raw
    const int Fd = ::open(Pty.SlavePath().c_str(), O_RDWR | O_NOCTTY);
    std::atomic<bool> Stop{false};
    std::atomic<int64_t> Last{0};
    std::thread Peer(EchoPeer, Pty.MasterFd(), std::ref(Stop), std::ref(Last));
    Plain = PlainRoundTrips(Fd, Count, Last);
    Stop = true;
    Peer.join();
    ::close(Fd);
  }
  // The direct serial transport (its send waits 30 ms first, as the line needs).
  TFigures Transport;
  {
    TPtyPair Pty;
    TTestPortFolder Ports;
    Ports.Link(3, Pty.SlavePath());
    TDSfGSerialCommObj Obj(".", nullptr);
    std::atomic<bool> Stop{false};
    std::atomic<int64_t> Last{0};
    if (Obj.OpenPort(3, 115200, db_8, none, sb_1) == 0)
    {
      std::thread Peer(EchoPeer, Pty.MasterFd(), std::ref(Stop), std::ref(Last));
      Transport = TransportExchanges(Obj, std::max(1, Count / 10), Last);
      Stop = true;
      Peer.join();
    }
    else
      std::fprintf(stderr, "pty open failed\n");
  }
  Print("pty", "plain pty round trip", Plain);
  Print("pty", "TDSfGSerialCommObj", Transport);
  PrintRatio("pty", Plain, Transport);
}

} // namespace

int main(int argc, char** argv)
{
  QCoreApplication App(argc, argv);
  const int Count = argc > 1 ? std::max(10, std::atoi(argv[1])) : 500;
  std::printf("bench_transports: %d exchanges per line (pty transport: %d)\n", Count, std::max(1, Count / 10));
  RunTcp(Count);
  RunPty(Count);
  return 0;
}
