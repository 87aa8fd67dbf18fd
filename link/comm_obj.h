#pragma once
// The telegram exchange. TCommObj and TDSfGCommObj hold the send-and-receive engine; a
// concrete transport (serial line, modem, TCP/IP) supplies only the five line primitives
// Send, Receive, CheckConnection, ClearInput and GetAbortStatus. Everything runs on the
// one GUI thread: the waits sleep in the event loop until the line has data, the window has
// an event or the step ends, and let the window process its events.
// Results are a Boolean and the status record; nothing here throws for a device error.

#include "link/char_set.h"
#include "link/exchange_timer.h"
#include "link/rueckgabe.h"
#include "platform/clock.h"

#include <cstddef>
#include <cstdint>
#include <string>

class TComLogFile;

class TCommObj
{
public:
  TCommObj(const std::string& SpoolDir, TComLogFile* ComLog);
  virtual ~TCommObj();
  TCommObj(const TCommObj&) = delete;
  TCommObj& operator=(const TCommObj&) = delete;

  // Virtual operations, in slot order.
  // 1. Tick handler of Timer: Elapsed grows by the interval (500 ms).
  virtual void TimerTick();
  // 2. Receives each single data telegram cut out of a data answer. Empty here.
  virtual void HandleTelegram(const std::string& Telegram, char CmdChar);
  // 3. Reads the unit's clock ("1B00") and keeps the offset for the time code.
  virtual bool SyncDeviceTime(int32_t Timeout, TRueckgabe& Status, bool& ConnLost) = 0;
  // 4. Sends Command (nothing when empty) and collects the answer until EndCharCount
  //    characters of EndChars have come (or ByteCount bytes when ByteCount > 0), until the
  //    idle time-out, or until the line is lost or aborts. True exactly when Fehlergruppe = 0.
  //    With EndChars {ETX} the answer is one telegram from its STX to its EndCharCount-th
  //    ETX: bytes before the STX are logged and dropped, bytes after that ETX are no part of
  //    it (data telegrams among them are handed on). The dropped bytes restart no idle time:
  //    the STX must come within the time-out counted from the send.
  virtual bool SendReceive(const std::string& Command, const TCharSet& EndChars, int32_t EndCharCount,
                           int32_t Timeout, bool AnswerToMemory, TRueckgabe& Status, bool& ConnLost,
                           int32_t ByteCount = 0) = 0;

  // A command that carries the time code; renews the clock offset and repeats once when
  // the unit refuses the code. Callers test the result and the status pair.
  bool SendDfueCommand(const std::string& Command, const TCharSet& EndChars, int32_t EndCharCount,
                       int32_t Timeout, bool AnswerToMemory, TRueckgabe& Status, bool& ConnLost);
  // One boot-loader data record (sent up to three times on NAK).
  bool SendFirmwareRecord(const std::string& Data, int32_t Timeout, TRueckgabe& Status, bool& ConnLost);
  // The boot loader's end record.
  bool SendFirmwareEnd(int32_t Timeout, TRueckgabe& Status, bool& ConnLost);

  // A unit that never stops sending must neither fill the memory nor hold the window for
  // ever. One answer holds at most MaxAnswerSize bytes; more ends the exchange with (4, 8).
  // The largest answers a real unit gives are the "sb" parameter telegram of type 'b' with
  // all 999 parameter numbers, long names and long values (999 records of a 4-digit number,
  // a name of 100, an attribute of 5, a maximum length of 3 and a value of 40 characters
  // with their separators: about 157 KB), and the connection logbook "_T" (3,000 records of
  // about 50 bytes: about 150 KB). LargestRealAnswer rounds those up; the size limit allows
  // several times that, so a whole answer is never cut.
  static constexpr size_t LargestRealAnswer = 192 * 1024;
  static constexpr size_t MaxAnswerSize = 1024 * 1024;
  // Before a command goes out the line is quiet (see TDSfGCommObj::WaitForQuietLine). What the
  // unit still sends meanwhile is read in pieces of at most QuietPieceSize bytes, shown on the
  // monitor up to MaxAnswerSize of them (as much as an answer) and dropped; the wait gives up,
  // with (4, 9) and nothing sent, when the unit has not fallen quiet within the command's own
  // idle time-out plus one quiet gap (QuietGapMs) - never later than a silent unit would have
  // ended the command, plus that gap - or within the line's time for the largest real answer
  // (TransferAllowanceMs), whichever is shorter, or has sent more than QuietDropLimit bytes
  // meanwhile.
  static constexpr size_t QuietPieceSize = 64 * 1024;
  static constexpr size_t QuietDropLimit = 32 * MaxAnswerSize;
  // Ends the running exchange at its next wait step and every later one at once, with
  // (200, 1) and nothing sent: the window is closing and nobody waits for the answer.
  void CancelExchanges() { FCancelled = true; }
  bool Cancelled() const { return FCancelled; }

  // Fields, in declaration order.
  int64_t DeviceTimeOffset = 0; // unit clock minus PC clock, seconds
  bool DfueCommand = false;     // set only while SendDfueCommand runs
  TExchangeTimer Timer;         // 500 ms, enabled only while an exchange waits
  int32_t Timeout = 0;          // idle time-out of the running exchange, ms
  int32_t Elapsed = 0;          // idle time counted by TimerTick, ms
  TComLogFile* ComLog = nullptr; // not owned; may be none
  bool AnswerToMemory = true;   // False: the answer also goes to a spool file
  std::string LastTelegram;     // the telegram as last sent, after framing
  std::string SpoolDir;         // folder of the spool files
  std::string SpoolFile;        // full name of the current spool file

protected:
  // 0 while the answer has fewer than 2 characters; 1 for a data answer (STX then 'p',
  // 'q', 'r' or 'v'); 2 otherwise.
  static int AnswerKind(const std::string& Answer);
  // Stores the offset between the unit's clock (hexadecimal Unix seconds) and the PC's.
  // False, with the offset unchanged, when the text is not a hexadecimal number.
  bool SetDeviceTimeOffset(const std::string& Answer);
  // The time code for now plus the offset plus 5 seconds.
  std::string GetTelegramCode();
  // One pass of a cooperative wait: block until the line has data, a window event comes or
  // the step ends, let the window work, deliver the timer ticks that are due. The step is
  // 1 ms without a line to watch (or with AWatchLine False, for waits on anything but
  // incoming bytes); with one it lasts until the timer's next tick, at most AMaxStepMs
  // (LineStepMs unless the caller needs a shorter look), since the bytes and a hang-up wake
  // the wait themselves.
  void WaitPass(bool AWatchLine = true, int AMaxStepMs = LineStepMs);
  static constexpr int LineStepMs = 50;
  // The descriptor of the line that the waits watch; -1 (none) here, so a transport without
  // one waits in whole 1 ms steps.
  virtual int LineWaitHandle() const { return -1; }
  // How long the largest real answer (LargestRealAnswer) may take on this line, on top of the
  // idle time-out. Each transport states its own: a serial line reckons with its rate, a line
  // without a rate of its own gives a fixed time.
  virtual int64_t TransferAllowanceMs() const = 0;
  // How long no byte may have come before a command goes out on this line: a few character
  // times on a direct serial line, longer where a modem or a mobile network holds bytes back
  // and hands them on in bursts. Each transport states its own.
  virtual int64_t QuietGapMs() const = 0;
  // Arms the overall bound of an exchange with the idle time-out ATimeout, from now. An
  // exchange lasts at most its idle time-out plus the time the line needs for the largest real
  // answer (TransferAllowanceMs), however steadily the bytes trickle in; then it ends with the
  // time-out's (4, 1). The bound follows the largest real answer, not the size limit: at 9600
  // bits/s the limit's 1 MiB would take 18 minutes, the real answer takes under four.
  void StartExchangeBounds(int32_t ATimeout);
  // True, with the pair in the status, when the exchange must end now: cancelled (200, 1),
  // the answer would grow past MaxAnswerSize with AIncoming more bytes of its own (4, 8), or the
  // overall bound has passed (4, 1). The answer keeps what it holds.
  bool ExchangeOverBounds(const std::string& AAnswer, size_t AIncoming, TRueckgabe& Status) const;

private:
  bool FCancelled = false;
  int64_t FExchangeEndMs = 0;
};

// The time ABytes bytes take on a serial line at ABaud bits per second with ABitsPerChar
// bits per character (start, data, parity and stop bits), in ms, rounded up.
int64_t SerialTransferMs(size_t ABytes, uint32_t ABaud, uint32_t ABitsPerChar);

class TDSfGCommObj : public TCommObj
{
public:
  TDSfGCommObj(const std::string& SpoolDir, TComLogFile* ComLog);
  ~TDSfGCommObj() override;

  bool SyncDeviceTime(int32_t Timeout, TRueckgabe& Status, bool& ConnLost) override;
  bool SendReceive(const std::string& Command, const TCharSet& EndChars, int32_t EndCharCount,
                   int32_t Timeout, bool AnswerToMemory, TRueckgabe& Status, bool& ConnLost,
                   int32_t ByteCount = 0) override;

  // The five line primitives, in slot order; the only things a transport supplies.
  // 5. Writes the text to the line; False when it could not. The engine never calls it
  //    with an empty text (an exchange with an empty command only listens).
  virtual bool Send(const std::string& Text) = 0;
  // 6. Returns at once with whatever has arrived (possibly nothing); with FixedLen, at
  //    most MaxLen bytes. Must never block.
  virtual void Receive(bool FixedLen, uint32_t MaxLen, std::string& Data) = 0;
  // 7. False when the link is gone, with the status filled (and Antwort emptied).
  virtual bool CheckConnection(TRueckgabe& Status) = 0;
  // 8. Discards pending input.
  virtual void ClearInput() = 0;
  // 9. Fills the status for a non-zero AbortCode. ConnLost tells whether the running
  //    exchange itself found the connection gone (its status is then already filled);
  //    the caller's line-gone flag has been set in that case as well.
  virtual void GetAbortStatus(bool ConnLost, TRueckgabe& Status) = 0;

  // Values above 2 become 2; returns the mode now in force. 0 = off.
  uint8_t SetProtocolMode(uint8_t Mode);

  // Fields, in declaration order.
  int32_t MaxRetries = 3;   // transmissions allowed in protocol mode
  bool ETXReceived = false; // an ETX has been seen in the current answer
  uint8_t BCC = 0;          // running block check of the answer (protocol mode)
  std::string ReceivedBCC;  // the block-check characters after ETX (protocol mode)
  uint8_t Transmissions = 0; // transmissions of the current telegram so far
  uint8_t ProtocolMode = 0; // 0..2; 0 on every connection of this program
  // Set by the transport when the line reports an error; ends the waiting loops. Cleared
  // at the start of every exchange.
  int32_t AbortCode = 0;
  // Address prefix: empty on the direct serial line, "YW" over modem and TCP/IP.
  std::string Prefix;
  // The letter the answer to the commands now sent begins with, where the caller knows it
  // (the unit repeats its command's letter, in either case); '\0': any answer. A framed
  // exchange in memory then drops a whole telegram that begins with another character and
  // is no refusal ("?", "#", "!", "="): an answer that came after its own command's time-out
  // cannot become this command's, and the wait goes on for this command's own answer.
  char AnswerHead = '\0';

protected:
  // Sends LastTelegram and arms the receive state (and the timer).
  void StartSend();
  // Makes sure the line is quiet before a telegram goes out: whatever the unit still sends of
  // an earlier answer is read, logged and dropped until no byte has come for QuietGapMs. A
  // settled line (FLineSettled), or one that has been silent for the gap already, costs one
  // look. ATimeout is the idle time-out of the command that waits: a unit that keeps talking
  // holds it no longer than that time-out plus one gap, so a command never takes longer
  // against a unit that never falls quiet than against one that does not answer at all.
  // False, with the status filled and nothing to be sent, when the unit does not fall quiet
  // within its bounds (4, 9), the line is gone (ConnLost set), the line reports an error, or
  // the exchanges are cancelled (200, 1).
  bool WaitForQuietLine(int32_t ATimeout, TRueckgabe& Status, bool& ConnLost);
  // Why bytes are dropped, for the monitor's note: before a command goes out, or when the
  // input is cleared after an exchange ended by a line error (nothing is sent then).
  enum class TDropReason
  {
    BeforeSend,
    AfterAbort
  };
  // Shows dropped bytes on the monitor, as an answer would be shown, up to MaxAnswerSize of
  // them: a note with the reason before the first, then the bytes. ADropped counts what this
  // drop has taken so far and grows by the piece. The bytes count as line activity.
  void ShowDropped(const std::string& APiece, size_t& ADropped, TDropReason AReason = TDropReason::BeforeSend);
  // The monitor line for the bytes a drop took past the first MaxAnswerSize, which it does not
  // show: a unit streaming megabytes must not cost the monitor their text.
  void LogUnshownDrop(size_t ADropped) const;
  // Notes bytes that came on the line: the quiet wait measures from the last of them.
  void NoteLineBusy(const std::string& APiece);
  // A line just opened has not been watched yet: the first command waits one whole gap from now.
  void NoteLineOpened()
  {
    FLastByteMs = Clock().MonotonicMs();
    FLineSettled = false;
  }
  // Set once a framed exchange has received its whole telegram up to its ETX and nothing
  // after it, or a one-character answer that is its end character (the boot loader's
  // acknowledgement) and nothing else: the unit has finished talking, and the next command
  // needs no wait. An exchange with any other end rule (a byte count, an end character among
  // other bytes, a modem answer, the block check) says nothing about what the unit still sends
  // and leaves it cleared; so does any send or stray byte.
  bool FLineSettled = true;
  // Protocol mode: judges the block check received; see the .cpp.
  bool CheckBCC(TRueckgabe& Status, bool& ConnLost);

private:
  int64_t FLastByteMs = INT64_MIN / 2; // clock time of the last byte seen on the line
};

// Cuts the next telegram off the front of a data answer (only ever called with 'g').
void ExtractAnswer(std::string& Buffer, char CmdChar, std::string& Answer);
