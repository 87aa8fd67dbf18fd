#pragma once
// A TCP client socket that never blocks the one GUI thread. Opening starts the connection
// in the background; every query looks at the socket without waiting and moves its state on
// (connected, closed by the peer, failed), so a caller that polls every millisecond sees the
// connection come up or go away. Errors are handed to one handler with their kind, as the
// socket layer of the transport expects them; the system error number is kept only for the
// log text.

#include <cstdint>
#include <functional>
#include <string>

// Kinds of socket error, in the order the transport's error table numbers them.
enum TSocketErrorKind : uint8_t
{
  eeGeneral,
  eeSend,
  eeReceive,
  eeConnect,
  eeDisconnect,
  eeAccept,
  eeLookup
};

class TTcpClientSocket
{
public:
  // Kind and system error number; the handler sets ErrorCode to 0 to take the error over.
  using TErrorHandler = std::function<void(TSocketErrorKind Kind, int& ErrorCode)>;

  TTcpClientSocket() = default;
  ~TTcpClientSocket();
  TTcpClientSocket(const TTcpClientSocket&) = delete;
  TTcpClientSocket& operator=(const TTcpClientSocket&) = delete;

  std::string Address;
  int Port = 0;

  void SetErrorHandler(TErrorHandler Handler) { FOnError = std::move(Handler); }

  // Starts connecting to Address:Port. False when the socket cannot even be started (no
  // address given, a port outside 1..65535, no socket to be had); Message then says why. A refused or unreachable
  // peer or an unknown host is not a failure here: it arrives through the error handler.
  bool Open(std::string& Message);
  // Closes the connection at once.
  void Close();
  // Opened and not yet closed (connecting or connected).
  bool Active();
  // Connected, or closed by the peer with bytes still unread: the answer that came with
  // the close is read before the loss shows.
  bool Connected();
  // Sends all bytes (a bounded wait for room); the count sent, -1 on failure, also when
  // the wait ends before the last byte was taken.
  int SendText(const std::string& Text);
  // Bytes ready to be read now.
  int ReceiveLength();
  // Up to Count bytes of those ready.
  std::string ReceiveBuf(int Count);
  // The descriptor a wait can watch for incoming bytes; -1 when closed.
  int WaitHandle() const { return FFd; }

private:
  enum class TState
  {
    Closed,
    Connecting,
    Connected
  };
  void Update();
  void Error(TSocketErrorKind Kind, int Code);

  int FFd = -1;
  TState FState = TState::Closed;
  bool FPeerClosed = false; // end of stream seen; unread bytes may remain
  TErrorHandler FOnError;
};
