#pragma once
// The transport over TCP/IP: a client connection to the unit's Ethernet interface (or a
// GPRS link). It supplies the five line primitives of the exchange, turns socket errors into
// error group 11, and connects and disconnects with a time-out, writing each step to the
// communication log.

#include "link/comm_obj.h"
#include "platform/tcp_socket.h"

#include <cstdint>
#include <memory>
#include <string>

// Group 11 and the code of a socket error kind: general 1, send 2, receive 3, connect 4,
// disconnect 5, accept 6, lookup 10, anything else 11.
void SocketErrorToStatus(uint8_t Kind, int32_t& Group, int32_t& Code);

class TDSfGCustomSocketCommObj : public TDSfGCommObj
{
public:
  // Socket: the connection the primitives work on, not owned; may be none.
  TDSfGCustomSocketCommObj(TTcpClientSocket* Socket, const std::string& SpoolDir, TComLogFile* ComLog);
  // The socket may outlive this object: its error notification is taken back.
  ~TDSfGCustomSocketCommObj() override;

  // Sends the text. False without a socket or when the socket refuses the text.
  bool Send(const std::string& Text) override;
  void Receive(bool FixedLen, uint32_t MaxLen, std::string& Data) override;
  // False, with (11, 8), once the connection is gone and its last bytes have been read.
  bool CheckConnection(TRueckgabe& Status) override;
  void ClearInput() override;
  void GetAbortStatus(bool ConnLost, TRueckgabe& Status) override;

  // The socket's error notification: ends a running wait and keeps the kind.
  void SocketError(TSocketErrorKind Kind, int& ErrorCode);
  int LineWaitHandle() const override { return Socket ? Socket->WaitHandle() : -1; }
  // The line has no rate of its own: the largest answer gets two minutes.
  int64_t TransferAllowanceMs() const override { return 120000; }
  // One second: the unit may sit behind a mobile network (GPRS) that holds bytes back and
  // hands them on in bursts.
  int64_t QuietGapMs() const override { return 1000; }

  TTcpClientSocket* Socket = nullptr;
  uint8_t ErrorKind = 0; // kind of the last socket error

protected:
  void AttachSocket(TTcpClientSocket* NewSocket);
};

class TDSfGClientSocketCommObj : public TDSfGCustomSocketCommObj
{
public:
  TDSfGClientSocketCommObj(const std::string& SpoolDir, TComLogFile* ComLog);
  // Closes a standing connection (waiting at most 5000 ms) before the socket goes.
  ~TDSfGClientSocketCommObj() override;

  // Connects to Host (leading zeros of its dotted groups dropped) and Port within Timeout
  // ms. False with (11, 7) on time-out, (11, kind code) on a socket error, (11, 4) when the
  // socket cannot even be opened.
  bool Connect(const std::string& Host, int32_t Port, int32_t Timeout, int32_t& Group, int32_t& Code);
  // Closes the connection; True at once when none stands. (11, 9) when the close is not
  // confirmed within Timeout ms.
  bool Disconnect(int32_t Timeout, int32_t& Group, int32_t& Code);

  std::unique_ptr<TTcpClientSocket> ClientSocket; // owned

private:
  // The common end of the connect and disconnect waits: timer off, pending messages
  // processed, and a socket error reported during the wait turned into its pair.
  bool EndWait(bool Result, int32_t& Group, int32_t& Code);
};
