// The non-blocking TCP client against real loopback listeners.
#include "tests/support/virtual_clock.h"
#include "platform/tcp_socket.h"
#include "tests/support/loopback_listener.h"

#include <gtest/gtest.h>

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <vector>

namespace {

struct TErrors
{
  std::vector<TSocketErrorKind> Kinds;
  void Attach(TTcpClientSocket& S)
  {
    S.SetErrorHandler([this](TSocketErrorKind K, int& Code) {
      Kinds.push_back(K);
      Code = 0;
    });
  }
};

template <class F> bool WaitFor(F Cond, int Passes = 5000)
{
  for (int I = 0; I < Passes; ++I)
  {
    if (Cond())
      return true;
    Clock().Sleep(1);
  }
  return Cond();
}

// Points the socket at the listener, opens it and waits until it is connected.
bool ConnectTo(TTcpClientSocket& S, const TLoopbackListener& L)
{
  S.Address = "127.0.0.1";
  S.Port = L.Port;
  std::string Msg;
  return S.Open(Msg) && WaitFor([&] { return S.Connected(); });
}

TEST(TcpSocket, ConnectsSendsAndReceivesWithoutBlocking)
{
  TLoopbackListener L;
  TTcpClientSocket S;
  TErrors E;
  E.Attach(S);
  S.Address = "127.0.0.1";
  S.Port = L.Port;
  std::string Msg;
  ASSERT_TRUE(S.Open(Msg));
  EXPECT_TRUE(S.Active());
  ASSERT_TRUE(WaitFor([&] { return S.Connected(); }));
  const int Peer = L.Accept();
  ASSERT_GE(Peer, 0);
  EXPECT_EQ(S.ReceiveLength(), 0);
  EXPECT_EQ(S.ReceiveBuf(10), "");
  EXPECT_EQ(S.SendText("\x02YWsa\x03"), 6);
  char Buf[16];
  ASSERT_EQ(::recv(Peer, Buf, sizeof Buf, 0), 6);
  ASSERT_EQ(::send(Peer, "\x02sa\x03", 4, 0), 4);
  ASSERT_TRUE(WaitFor([&] { return S.ReceiveLength() == 4; }));
  EXPECT_EQ(S.ReceiveBuf(2), "\x02s");
  EXPECT_EQ(S.ReceiveBuf(10), "a\x03");
  EXPECT_TRUE(E.Kinds.empty());
  S.Close();
  EXPECT_FALSE(S.Active());
  EXPECT_FALSE(S.Connected());
  ::close(Peer);
}

TEST(TcpSocket, BytesSentWithTheCloseAreReadBeforeTheConnectionCountsAsGone)
{
  TLoopbackListener L;
  TTcpClientSocket S;
  ASSERT_TRUE(ConnectTo(S, L));
  const int Peer = L.Accept();
  ASSERT_GE(Peer, 0);
  ::send(Peer, "answer", 6, 0);
  ::shutdown(Peer, SHUT_WR);
  ASSERT_TRUE(WaitFor([&] { return S.ReceiveLength() == 6; }));
  // The close has arrived once the client side has acknowledged it.
  ASSERT_TRUE(WaitFor([&] {
    tcp_info Info{};
    socklen_t Len = sizeof Info;
    return ::getsockopt(Peer, IPPROTO_TCP, TCP_INFO, &Info, &Len) == 0 && Info.tcpi_state == TCP_FIN_WAIT2;
  }));
  EXPECT_TRUE(S.Connected());
  EXPECT_EQ(S.ReceiveBuf(6), "answer");
  EXPECT_FALSE(S.Connected());
  EXPECT_FALSE(S.Active());
  ::close(Peer);
}

TEST(TcpSocket, ARefusedConnectionIsAConnectError)
{
  int Port = 0;
  {
    TLoopbackListener L; // take a free port, then close it again
    Port = L.Port;
  }
  TTcpClientSocket S;
  TErrors E;
  E.Attach(S);
  S.Address = "127.0.0.1";
  S.Port = Port;
  std::string Msg;
  ASSERT_TRUE(S.Open(Msg));
  // Notifications come as the socket is looked at, the way the transport polls it.
  ASSERT_TRUE(WaitFor([&] { return !S.Active(); }));
  ASSERT_EQ(E.Kinds.size(), 1u);
  EXPECT_EQ(E.Kinds.front(), eeConnect);
  EXPECT_FALSE(S.Connected());
  EXPECT_EQ(S.SendText("x"), -1);
}

TEST(TcpSocket, NoAddressOrAPortOutsideItsRangeCannotBeOpened)
{
  TTcpClientSocket S;
  std::string Msg;
  EXPECT_FALSE(S.Open(Msg));
  EXPECT_FALSE(Msg.empty());
  EXPECT_FALSE(S.Active());
  // A number the socket layer would cut to 16 bits (70000 to 4464) connects nowhere else.
  S.Address = "127.0.0.1";
  for (int Port : {0, -1, 65536, 70000, 2147483647})
  {
    S.Port = Port;
    Msg.clear();
    EXPECT_FALSE(S.Open(Msg)) << Port;
    EXPECT_EQ(Msg, "Ung\xFCltige Portnummer " + std::to_string(Port));
    EXPECT_FALSE(S.Active()) << Port;
  }
}

TEST(TcpSocket, ASendToAClosedPeerFailsWithASendError)
{
  TLoopbackListener L;
  TTcpClientSocket S;
  TErrors E;
  E.Attach(S);
  ASSERT_TRUE(ConnectTo(S, L));
  const int Peer = L.Accept();
  linger Hard{1, 0}; // close with a reset
  ::setsockopt(Peer, SOL_SOCKET, SO_LINGER, &Hard, sizeof Hard);
  ::close(Peer);
  ASSERT_TRUE(WaitFor([&] { return !S.Connected(); }));
  EXPECT_EQ(S.SendText("x"), -1);
  ASSERT_FALSE(E.Kinds.empty());
}

TEST(TcpSocket, ASendToAPeerThatNeverReadsEndsAfterItsBoundedWait)
{
  TLoopbackListener L;
  TTcpClientSocket S;
  ASSERT_TRUE(ConnectTo(S, L));
  const int Peer = L.Accept();
  ASSERT_GE(Peer, 0);
  TVirtualClock Virtual(1000);
  TClockScope Scope(Virtual);
  const std::string Big(64 << 20, 'x');
  // Part of the text went out, but a text cut short is a failed send.
  EXPECT_EQ(S.SendText(Big), -1);
  EXPECT_TRUE(S.Connected());
  ::close(Peer);
}

} // namespace
