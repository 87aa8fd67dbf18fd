// The TCP/IP transport against the simulated unit on loopback and against loopback
// listeners that misbehave on purpose: connect, exchange, refusal, time-out, a late answer,
// the unit closing the line, a reset, a refused and a never-accepted connection, disconnect.
#include "link/com_log_file.h"
#include "link/socket_comm_obj.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/loopback_listener.h"
#include "tools/unit_simulator.h"

#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>

namespace {

const std::string STX = "\x02", ETX = "\x03";
// The simulator is started with this password, and the login sends "I" followed by it.
const std::string Password = "1234567890123456";

// Frames the inner text between STX and ETX.
std::string Telegram(const std::string& Inner)
{
  return STX + Inner + ETX;
}

// Each test gets a simulator in TCP mode on loopback that expects Password, and a fresh transport
// whose monitor output collects in LogText.
class SocketTransportTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TSimOptions O;
    O.Tcp = true;
    O.Password = Password;
    Sim = std::make_unique<TUnitSimulator>(O);
    std::string Error;
    ASSERT_TRUE(Sim->Start(Error)) << Error;
    Obj = std::make_unique<TDSfGClientSocketCommObj>(".", &Log);
  }

  // Connect, send "K", then log in with "I" and the password; a successful login is answered with
  // a bare "I" telegram.
  void ConnectAndLogin()
  {
    int32_t Group = -1, Code = -1;
    ASSERT_TRUE(Obj->Connect("127.0.0.1", Sim->TcpPort(), 120000, Group, Code));
    ASSERT_EQ(Group, 0);
    ASSERT_TRUE(Exchange("K"));
    ASSERT_TRUE(Exchange("I" + Password));
    ASSERT_EQ(St.Antwort, Telegram("I"));
  }

  // Reading ends at the first ETX, one end character. The result lands in St, and LineGone is set
  // when the connection is lost.
  bool Exchange(const std::string& Inner, int32_t Timeout = 5000)
  {
    return Obj->SendReceive(Telegram(Inner), TCharSet{'\x03'}, 1, Timeout, true, St, LineGone, 0);
  }

  std::string LogText;
  TComLogFile Log{[this](const std::string& T) { LogText += T; }};
  std::unique_ptr<TUnitSimulator> Sim;
  std::unique_ptr<TDSfGClientSocketCommObj> Obj;
  TRueckgabe St;
  bool LineGone = false;
};

TEST_F(SocketTransportTest, ConnectsWithLeadingZerosDroppedAndExchangesTelegrams)
{
  // This transport puts "YW" in front of its telegrams.
  EXPECT_EQ(Obj->Prefix, "YW");
  int32_t Group = -1, Code = -1;
  ASSERT_TRUE(Obj->Connect("127.000.000.001", Sim->TcpPort(), 120000, Group, Code));
  EXPECT_EQ(Group, 0);
  EXPECT_EQ(Code, 0);
  EXPECT_EQ(Obj->ClientSocket->Address, "127.0.0.1");
  EXPECT_NE(LogText.find("TCP/IP-Verbindung \xF6"
                         "ffnen..."),
            std::string::npos);
  EXPECT_NE(LogText.find("*** Adresse: 127.0.0.1  Port: " + std::to_string(Sim->TcpPort()) + " ***"),
            std::string::npos);
  EXPECT_NE(LogText.find("TCP/IP-Verbindung ist ge\xF6"
                         "ffnet"),
            std::string::npos);

  // Before the login the unit refuses: the transport delivers the refusal as an answer.
  ASSERT_TRUE(Exchange("YWB003"));
  EXPECT_EQ(St.Antwort, Telegram("?"));
  // After the login, the same request gets the unit's real answer.
  ConnectAndLogin();
  ASSERT_TRUE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 0);
  EXPECT_EQ(St.Antwort, Telegram("B003DF\xDC-Sim NG  "));
  EXPECT_FALSE(LineGone);
  // The unit has seen four telegrams: the refused B003, K, the login, and the B003 that was
  // answered.
  ASSERT_TRUE(Sim->WaitForTelegrams(4, 2000));
  EXPECT_EQ(Sim->Telegrams().back().Raw, Telegram("YWB003"));
}

TEST_F(SocketTransportTest, SilenceEndsWithTimeOutAndTheLateAnswerIsNotTakenForTheNext)
{
  ConnectAndLogin();
  TSimKnobs K = Sim->Knobs();
  // The unit answers a second after the time-out, on the clock it follows: the time-out comes
  // first however slowly either side runs.
  K.AnswerDelayMs = 6000;
  Sim->SetKnobs(K);
  {
    // Here the clock runs 1000 virtual ms per real ms, and the simulator counts its 6000 ms delay
    // on the same clock.
    TVirtualClock Virtual(1000);
    TClockScope Scope(Virtual);
    TSimFollowsClock Follows(*Sim, Virtual);
    EXPECT_FALSE(Exchange("YWT", 5000));
    // A time-out gives group 4, code 1 and an empty answer, and it does not count as losing the
    // line.
    EXPECT_EQ(St.Fehlergruppe, 4);
    EXPECT_EQ(St.Fehlercode, 1);
    EXPECT_EQ(St.Antwort, "");
    EXPECT_FALSE(LineGone);
    // The answer to "T" arrives after its exchange gave up ...
    for (int I = 0; I < 3000 && Obj->ClientSocket->ReceiveLength() == 0; ++I)
      Clock().Sleep(1);
    ASSERT_GT(Obj->ClientSocket->ReceiveLength(), 0);
  }
  K.AnswerDelayMs = 0;
  Sim->SetKnobs(K);
  // ... and is dropped before the next telegram goes out.
  LogText.clear();
  ASSERT_TRUE(Exchange("YWB003"));
  EXPECT_EQ(St.Antwort, Telegram("B003DF\xDC-Sim NG  "));
  // What was dropped still reaches the log as received data, before the next send block.
  const size_t Late = LogText.find("*** Empfangsdaten:");
  const size_t Sent = LogText.find("*** Sendedaten:");
  ASSERT_NE(Late, std::string::npos);
  ASSERT_NE(Sent, std::string::npos);
  EXPECT_LT(Late, Sent);
  // The dropped block shows the control character as <STX>, which proves the stale answer is what
  // was logged.
  EXPECT_NE(LogText.substr(Late, Sent - Late).find("<STX>"), std::string::npos);
}

TEST_F(SocketTransportTest, AnswerSentWithTheCloseIsReadThenTheNextExchangeFindsTheLineGone)
{
  ConnectAndLogin();
  TSimKnobs K = Sim->Knobs();
  // The simulator closes the connection after its next answer. That answer still arrives, and only
  // the exchange after it finds the line gone (11, 8).
  K.DropAfterTelegrams = 1;
  Sim->SetKnobs(K);
  ASSERT_TRUE(Exchange("YWB003"));
  EXPECT_EQ(St.Antwort, Telegram("B003DF\xDC-Sim NG  "));
  EXPECT_FALSE(LineGone);
  EXPECT_FALSE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 11);
  EXPECT_EQ(St.Fehlercode, 8);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_TRUE(LineGone);
  // With the line gone the hang-up finds nothing to close.
  LogText.clear();
  int32_t Group = -1, Code = -1;
  // A hang-up on a line that is already gone still succeeds, and writes nothing to the monitor.
  EXPECT_TRUE(Obj->Disconnect(10000, Group, Code));
  EXPECT_EQ(LogText, "");
}

// A connection closed partway through an answer discards the partial answer and reports the line
// as gone.
TEST_F(SocketTransportTest, LineDroppedInTheMiddleOfAnAnswer)
{
  ConnectAndLogin();
  TSimKnobs K = Sim->Knobs();
  K.DropMidAnswer = true;
  Sim->SetKnobs(K);
  EXPECT_FALSE(Exchange("YWB"));
  EXPECT_EQ(St.Fehlergruppe, 11);
  EXPECT_EQ(St.Fehlercode, 8);
  EXPECT_EQ(St.Antwort, "");
  EXPECT_TRUE(LineGone);
}

TEST_F(SocketTransportTest, DisconnectClosesWithLogLinesAndANeverConnectedOneWritesNothing)
{
  int32_t Group = -1, Code = -1;
  // Disconnecting a transport that never connected succeeds with group 0 and logs nothing.
  EXPECT_TRUE(Obj->Disconnect(10000, Group, Code));
  EXPECT_EQ(Group, 0);
  EXPECT_EQ(LogText, "");

  ConnectAndLogin();
  LogText.clear();
  EXPECT_TRUE(Obj->Disconnect(10000, Group, Code));
  EXPECT_EQ(Group, 0);
  EXPECT_NE(LogText.find("TCP/IP-Verbindung schlie\xDF"
                         "en..."),
            std::string::npos);
  EXPECT_NE(LogText.find("TCP/IP-Verbindung ist geschlossen"), std::string::npos);
  EXPECT_FALSE(Obj->ClientSocket->Active());
  // An exchange on the closed transport: the line is gone.
  EXPECT_FALSE(Exchange("YWB003"));
  EXPECT_EQ(St.Fehlergruppe, 11);
  EXPECT_EQ(St.Fehlercode, 8);
}

// The peer accepts but never reads, so 64 MiB (64 << 20 bytes) fills the socket buffers. The send
// then gives up on its bounded wait, which passes quickly on the 1000-times clock.
TEST(SocketTransport, ASendCutShortByItsBoundedWaitIsNeitherSentNorLogged)
{
  TLoopbackListener L;
  std::string LogText;
  TComLogFile Log([&](const std::string& T) { LogText += T; });
  TDSfGClientSocketCommObj Obj(".", &Log);
  int32_t Group = -1, Code = -1;
  ASSERT_TRUE(Obj.Connect("127.0.0.1", L.Port, 5000, Group, Code));
  const int Peer = L.Accept(); // never reads
  ASSERT_GE(Peer, 0);
  TVirtualClock Virtual(1000);
  TClockScope Scope(Virtual);
  const std::string Big(64 << 20, 'x');
  EXPECT_FALSE(Obj.Send(Big));
  TRueckgabe St;
  bool LineGone = false;
  LogText.clear();
  EXPECT_FALSE(Obj.SendReceive(Big, TCharSet{'\x03'}, 1, 2000, true, St, LineGone, 0));
  // A send that did not complete writes no send block and ends with group 4, the same group as a
  // time-out.
  EXPECT_EQ(LogText.find("*** Sendedaten:"), std::string::npos);
  EXPECT_EQ(St.Fehlergruppe, 4);
  ::close(Peer);
}

TEST(SocketTransport, ARefusedConnectionEndsAtOnceWithTheConnectErrorKind)
{
  // The listener is closed at once, so the port is free but refuses connections.
  int Port = 0;
  {
    TLoopbackListener L;
    Port = L.Port;
  }
  std::string LogText;
  TComLogFile Log([&](const std::string& T) { LogText += T; });
  TDSfGClientSocketCommObj Obj(".", &Log);
  int32_t Group = -1, Code = -1;
  // A time-out would give (11, 7); the refusal comes before it.
  EXPECT_FALSE(Obj.Connect("127.0.0.1", Port, 20000, Group, Code));
  EXPECT_EQ(Group, 11);
  // A refusal is the connect error kind, which maps to 11/4.
  EXPECT_EQ(Code, 4);
  EXPECT_NE(LogText.find("TCP/IP-Verbindung konnte nicht ge\xF6"
                         "ffnet werden"),
            std::string::npos);
}

TEST(SocketTransport, AListenerThatNeverAcceptsEndsWithTheConnectTimeOut)
{
  // A filled backlog means the connection is never accepted. The full 120000 ms connect time-out
  // runs out on the virtual clock, at least 119500 ms by its reading.
  TLoopbackListener L(0);
  ASSERT_TRUE(L.FillBacklog());
  TVirtualClock Virtual(1000);
  TClockScope Scope(Virtual);
  std::string LogText;
  TComLogFile Log([&](const std::string& T) { LogText += T; });
  TDSfGClientSocketCommObj Obj(".", &Log);
  int32_t Group = -1, Code = -1;
  const int64_t Start = Clock().MonotonicMs();
  EXPECT_FALSE(Obj.Connect("127.0.0.1", L.Port, 120000, Group, Code));
  EXPECT_EQ(Group, 11);
  EXPECT_EQ(Code, 7);
  EXPECT_GE(Clock().MonotonicMs() - Start, 119500);
  EXPECT_NE(LogText.find("konnte nicht ge\xF6"
                         "ffnet werden"),
            std::string::npos);
}

// An empty host or a port above 65535 is refused before any connection attempt, with 11/4, and the
// log message names the bad port.
TEST(SocketTransport, NoHostOrNoValidPortCannotBeOpened)
{
  std::string LogText;
  TComLogFile Log([&](const std::string& T) { LogText += T; });
  TDSfGClientSocketCommObj Obj(".", &Log);
  int32_t Group = -1, Code = -1;
  EXPECT_FALSE(Obj.Connect("", 8000, 1000, Group, Code));
  EXPECT_EQ(Group, 11);
  EXPECT_EQ(Code, 4);
  EXPECT_NE(LogText.find("konnte nicht ge\xF6"
                         "ffnet werden: "),
            std::string::npos);
  LogText.clear();
  Group = Code = -1;
  EXPECT_FALSE(Obj.Connect("127.0.0.1", 70000, 1000, Group, Code));
  EXPECT_EQ(Group, 11);
  EXPECT_EQ(Code, 4);
  EXPECT_NE(LogText.find("werden: Ung\xFCltige Portnummer 70000"), std::string::npos);
}

TEST(SocketTransport, AResetDuringAnExchangeKeepsTheLineGoneStatus)
{
  TLoopbackListener L;
  TDSfGClientSocketCommObj Obj(".", nullptr);
  int32_t Group = -1, Code = -1;
  ASSERT_TRUE(Obj.Connect("127.0.0.1", L.Port, 5000, Group, Code));
  const int Peer = L.Accept();
  ASSERT_GE(Peer, 0);
  // SO_LINGER with a zero time makes close send a reset instead of an orderly end. The exchange
  // must still report the line as gone (11, 8).
  linger Hard{1, 0};
  ::setsockopt(Peer, SOL_SOCKET, SO_LINGER, &Hard, sizeof Hard);
  ::close(Peer);
  TRueckgabe St;
  bool LineGone = false;
  EXPECT_FALSE(Obj.SendReceive(Telegram("YWB003"), TCharSet{'\x03'}, 1, 5000, true, St, LineGone, 0));
  EXPECT_EQ(St.Fehlergruppe, 11);
  EXPECT_EQ(St.Fehlercode, 8);
  EXPECT_TRUE(LineGone);
}

// Every socket error kind maps to group 11. Kinds outside the listed ones, such as 7 and 255, get
// code 11.
TEST(SocketTransport, ErrorKindsMapToGroupEleven)
{
  struct
  {
    uint8_t Kind;
    int32_t Code;
  } Cases[] = {{eeGeneral, 1}, {eeSend, 2},    {eeReceive, 3}, {eeConnect, 4},
               {eeDisconnect, 5}, {eeAccept, 6}, {eeLookup, 10}, {7, 11}, {255, 11}};
  for (const auto& C : Cases)
  {
    int32_t Group = 0, Code = 0;
    SocketErrorToStatus(C.Kind, Group, Code);
    EXPECT_EQ(Group, 11);
    EXPECT_EQ(Code, C.Code) << int(C.Kind);
  }
}

TEST(SocketTransport, AbortStatusGivesTheKindUnlessTheLineIsGone)
{
  TDSfGCustomSocketCommObj Obj(nullptr, ".", nullptr);
  int ErrorCode = 111;
  // SocketError clears the error code it is given and records the abort in AbortCode.
  Obj.SocketError(eeReceive, ErrorCode);
  EXPECT_EQ(ErrorCode, 0);
  EXPECT_EQ(Obj.AbortCode, 1);
  TRueckgabe St{0, 0, "x"};
  // With the line still there, the abort status is group 11 plus the code for the recorded kind
  // (eeReceive gives 3), and the answer is cleared. With the line gone, code 8 is kept.
  Obj.GetAbortStatus(false, St);
  EXPECT_EQ(St.Fehlergruppe, 11);
  EXPECT_EQ(St.Fehlercode, 3);
  EXPECT_EQ(St.Antwort, "");
  TRueckgabe Lost{11, 8, ""};
  Obj.GetAbortStatus(true, Lost);
  EXPECT_EQ(Lost.Fehlercode, 8);
  // Without a socket nothing goes out and the line counts as gone.
  EXPECT_FALSE(Obj.Send("x"));
  EXPECT_FALSE(Obj.CheckConnection(St));
  EXPECT_EQ(St.Fehlercode, 8);
}

// The socket is given to a transport that is then destroyed. The later refusal must not reach the
// destroyed transport, and the socket must still end inactive.
TEST(SocketTransport, ASocketThatOutlivesItsTransportReportsToItNoLonger)
{
  int Port = 0;
  {
    TLoopbackListener L; // take a free port, then close it again
    Port = L.Port;
  }
  TTcpClientSocket Socket;
  {
    TDSfGCustomSocketCommObj Obj(&Socket, ".", nullptr);
  }
  Socket.Address = "127.0.0.1";
  Socket.Port = Port;
  std::string Msg;
  ASSERT_TRUE(Socket.Open(Msg));
  // The refusal is reported while the socket is looked at; the transport is gone by then.
  for (int I = 0; I < 3000 && Socket.Active(); ++I)
    Clock().Sleep(1);
  EXPECT_FALSE(Socket.Active());
}

// Destroying a connected transport closes its socket: the peer's poll wakes and recv returns 0, an
// orderly end of stream.
TEST(SocketTransport, DestroyingAConnectedTransportClosesTheConnection)
{
  TLoopbackListener L;
  auto Obj = std::make_unique<TDSfGClientSocketCommObj>(".", nullptr);
  int32_t Group = -1, Code = -1;
  ASSERT_TRUE(Obj->Connect("127.0.0.1", L.Port, 5000, Group, Code));
  const int Peer = L.Accept();
  ASSERT_GE(Peer, 0);
  Obj.reset();
  pollfd P{Peer, POLLIN, 0};
  ASSERT_EQ(::poll(&P, 1, 3000), 1);
  char C;
  EXPECT_EQ(::recv(Peer, &C, 1, 0), 0);
  ::close(Peer);
}

} // namespace
