/*
 * Carries the exchange over a TCP socket and maps socket errors to error group 11. The error
 * handler that AttachSocket installs records the error kind and sets AbortCode. The Connect and
 * Disconnect loops watch AbortCode, and EndWait turns a recorded kind into its status pair.
 * Connect and Disconnect each reset Timeout, Elapsed, AbortCode and the Group/Code outputs before
 * they start. Each then loops on WaitPass until the socket reaches the wanted state, Elapsed
 * reaches Timeout or an error comes.
 */
#include "link/socket_comm_obj.h"

#include "foundation/string_helpers.h"
#include "link/com_log_file.h"
#include "platform/clock.h"
#include "platform/event_processing.h"

namespace {

// Log texts (single-byte text: "ö" is 0xF6, "ß" is 0xDF).
const std::string MsgOpening = "TCP/IP-Verbindung \xF6"
                               "ffnen...";
const std::string MsgOpened = "TCP/IP-Verbindung ist ge\xF6"
                              "ffnet";
const std::string MsgNotOpened = "TCP/IP-Verbindung konnte nicht ge\xF6"
                                 "ffnet werden";
const std::string MsgClosing = "TCP/IP-Verbindung schlie\xDF"
                               "en...";
const std::string MsgClosed = "TCP/IP-Verbindung ist geschlossen";

} // namespace

// Kind comes as a byte (ErrorKind stores it so), so a value outside the enum falls to the default
// code 11.
void SocketErrorToStatus(uint8_t Kind, int32_t& Group, int32_t& Code)
{
  Group = 11;
  switch (Kind)
  {
  case eeGeneral:
    Code = 1;
    break;
  case eeSend:
    Code = 2;
    break;
  case eeReceive:
    Code = 3;
    break;
  case eeConnect:
    Code = 4;
    break;
  case eeDisconnect:
    Code = 5;
    break;
  case eeAccept:
    Code = 6;
    break;
  case eeLookup:
    Code = 10;
    break;
  default:
    Code = 11;
    break;
  }
}

// ---------------------------------------------------------------------------------------
// TDSfGCustomSocketCommObj

TDSfGCustomSocketCommObj::TDSfGCustomSocketCommObj(TTcpClientSocket* Socket, const std::string& SpoolDir,
                                                   TComLogFile* ComLog)
  : TDSfGCommObj(SpoolDir, ComLog)
{
  Prefix = "YW";
  // The client subclass passes nullptr here and attaches its own socket later.
  AttachSocket(Socket);
}

TDSfGCustomSocketCommObj::~TDSfGCustomSocketCommObj()
{
  if (Socket)
    Socket->SetErrorHandler(nullptr);
}

void TDSfGCustomSocketCommObj::AttachSocket(TTcpClientSocket* NewSocket)
{
  // Re-attaching the same socket keeps it attached and only replaces the handler.
  if (Socket && Socket != NewSocket)
    Socket->SetErrorHandler(nullptr);
  Socket = NewSocket;
  if (Socket)
    Socket->SetErrorHandler([this](TSocketErrorKind Kind, int& ErrorCode) { SocketError(Kind, ErrorCode); });
}

void TDSfGCustomSocketCommObj::SocketError(TSocketErrorKind Kind, int& ErrorCode)
{
  // A nonzero AbortCode is what ends the connect and disconnect waits. The kind is kept for
  // GetAbortStatus and EndWait.
  AbortCode = 1;
  ErrorKind = uint8_t(Kind);
  ErrorCode = 0;
}

bool TDSfGCustomSocketCommObj::Send(const std::string& Text)
{
  // What a late answer left in the input has been read and dropped before (the engine waits
  // for a quiet line before every telegram).
  if (!Socket)
    return false;
  // Any return other than -1 counts as sent.
  return Socket->SendText(Text) != -1;
}

void TDSfGCustomSocketCommObj::Receive(bool FixedLen, uint32_t MaxLen, std::string& Data)
{
  Data.clear();
  if (!Socket)
    return;
  // With FixedLen, e.g. 300 bytes pending and MaxLen 100, only 100 are taken and the rest stays
  // for the next call. Nothing pending leaves Data empty.
  int64_t N = Socket->ReceiveLength();
  if (FixedLen && N > int64_t(MaxLen))
    N = int64_t(MaxLen);
  if (N >= 1)
    Data = Socket->ReceiveBuf(int(N));
}

bool TDSfGCustomSocketCommObj::CheckConnection(TRueckgabe& Status)
{
  // No socket at all counts as a lost connection.
  if (Socket && Socket->Connected())
    return true;
  SetErrorStatus(Status, 11, 8);
  return false;
}

// Nothing is discarded here.
void TDSfGCustomSocketCommObj::ClearInput()
{
}

void TDSfGCustomSocketCommObj::GetAbortStatus(bool ConnLost, TRueckgabe& Status)
{
  if (ConnLost)
    return; // the connection check has filled the status already: (11, 8)
  SocketErrorToStatus(ErrorKind, Status.Fehlergruppe, Status.Fehlercode);
  // The answer is emptied so no partial reply is taken with the error pair.
  Status.Antwort.clear();
}

// ---------------------------------------------------------------------------------------
// TDSfGClientSocketCommObj

TDSfGClientSocketCommObj::TDSfGClientSocketCommObj(const std::string& SpoolDir, TComLogFile* ComLog)
  : TDSfGCustomSocketCommObj(nullptr, SpoolDir, ComLog), ClientSocket(std::make_unique<TTcpClientSocket>())
{
  // The base runs before ClientSocket exists, so the socket can only be attached once the member
  // is built.
  AttachSocket(ClientSocket.get());
}

TDSfGClientSocketCommObj::~TDSfGClientSocketCommObj()
{
  int32_t Group = 0, Code = 0;
  Disconnect(5000, Group, Code);
  // ClientSocket is destroyed before the base destructor runs. With Socket nulled, the base does
  // not touch a freed socket.
  Socket = nullptr;
}

bool TDSfGClientSocketCommObj::Connect(const std::string& Host, int32_t Port, int32_t ATimeout, int32_t& Group,
                                       int32_t& Code)
{
  ClientSocket->Address = StripIPAddressZeros(Host);
  ClientSocket->Port = Port;
  Timeout = ATimeout;
  Group = 0;
  Code = 0;
  // Clearing AbortCode keeps an error from an earlier wait from ending this one at once.
  AbortCode = 0;
  Elapsed = 0;
  Timer.Start();
  ProcessPendingEvents();
  if (ComLog)
    ComLog->WriteAddressMsg(MsgOpening, ClientSocket->Address, Port);

  std::string Message;
  // An open that fails gives (11, 4), and the socket's message goes to the log.
  if (!ClientSocket->Open(Message))
  {
    Timer.Stop();
    Group = 11;
    Code = 4;
    if (ComLog)
      ComLog->WriteAddressMsg(MsgNotOpened + ": " + Message, ClientSocket->Address, Port);
    return false;
  }

  bool Result = false;
  for (;;)
  {
    // Connected is checked first, so a connection that came up wins over a cancel or time-out seen
    // in the same pass.
    if (ClientSocket->Connected())
    {
      Result = true;
      break;
    }
    if (AbortCode != 0)
      break;
    if (Cancelled())
    {
      // The window has closed: nobody waits for this connection any more.
      Group = 200;
      Code = 1;
      break;
    }
    if (Elapsed >= Timeout)
    {
      Group = 11;
      Code = 7;
      break;
    }
    // A connection comes up by turning writable, which no wait for incoming bytes sees.
    WaitPass(false);
  }
  if (ComLog)
    ComLog->WriteAddressMsg(Result ? MsgOpened : MsgNotOpened, ClientSocket->Address, Port);
  // A socket error recorded during the wait overrides the pair set here, e.g. (11, 7) becomes the
  // error kind's pair.
  return EndWait(Result, Group, Code);
}

bool TDSfGClientSocketCommObj::Disconnect(int32_t ATimeout, int32_t& Group, int32_t& Code)
{
  Timeout = ATimeout;
  Group = 0;
  Code = 0;
  AbortCode = 0;
  // With no socket or no active connection, nothing is logged and the result is (0, 0).
  if (!ClientSocket || !ClientSocket->Active())
    return true;
  Elapsed = 0;
  Timer.Start();
  ProcessPendingEvents();
  if (ComLog)
    ComLog->WriteAddressMsg(MsgClosing, ClientSocket->Address, ClientSocket->Port);
  ClientSocket->Close();
  bool Result = true;
  // Close only starts the close; the loop waits until the socket reports itself inactive.
  while (ClientSocket->Active())
  {
    if (Elapsed >= Timeout)
    {
      Group = 11;
      Code = 9;
      Result = false;
      break;
    }
    WaitPass(false);
  }
  if (Result && ComLog)
    ComLog->WriteAddressMsg(MsgClosed, ClientSocket->Address, ClientSocket->Port);
  return EndWait(Result, Group, Code);
}

bool TDSfGClientSocketCommObj::EndWait(bool Result, int32_t& Group, int32_t& Code)
{
  Timer.Stop();
  // Events still queued are processed before AbortCode is read, so an error that they report still
  // counts.
  ProcessPendingEvents();
  if (AbortCode == 0)
    return Result;
  // Even a successful wait turns false here, e.g. a send error gives (11, 2).
  SocketErrorToStatus(ErrorKind, Group, Code);
  return false;
}
