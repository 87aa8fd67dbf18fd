#pragma once
// The communication log: every telegram sent, every piece of an answer received and every
// connection step becomes display text (time stamp, control characters by name, the PC's
// memory status) handed to a receiver, the monitor page in the program. All text is
// single-byte (Latin-1) bytes. Nothing in here ever raises an error to the caller: a
// log that cannot be written must not disturb an exchange.

#include "link/log_file_object.h"

#include <cstdint>
#include <functional>
#include <string>

class TComLogFile : public TLogFileObject
{
public:
  using TTextReceiver = std::function<void(const std::string& Text)>;

  // A missing receiver makes every write a no-op.
  explicit TComLogFile(TTextReceiver OnText);

  // Dir 'S': a telegram sent (block with the send heading); 'E': the first piece of an
  // answer (block with the receive heading); anything else ('D'): a further piece, no
  // heading. The heading and the data text reach the receiver as two texts.
  void WriteData(char Dir, const std::string& Data);
  // One framed entry with the text and the time stamp.
  void WriteMsg(const std::string& Text);
  // As WriteMsg, plus a line with the address and port.
  void WriteAddressMsg(const std::string& Text, const std::string& Address, int32_t Port);

  bool ToFile = false; // never set in this program: every entry goes to the receiver
  TTextReceiver OnText;
};

// Time stamp of the log entries: "08.12.2026  20:15:07,042".
std::string ComLogTimeStamp(double DateTime);
// The memory line of the headings, without its "*** " and " [MB] ***" frame.
std::string ComLogMemoryLine();
