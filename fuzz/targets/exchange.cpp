// The exchange's answer assembly: the engine collects whatever the line delivers, in any
// pieces, with gaps, drops and aborts, in every mode a caller uses (end characters, byte
// count, data answers, protocol mode with block check, time-coded commands, the clock read,
// the spool file). It must end, agree with its status pair and leave no spool file behind a
// failure.
//
// Case layout: a mode byte, two end characters, an end-character count, a byte count, then
// steps: a control byte (>= 0xF0: the line drops, or aborts with a code; otherwise a piece of
// (c & 0x3F) bytes after a gap of (c >> 6) * 1500 ms) followed by the piece's bytes.

#include "fuzz/fuzz_target.h"
#include "link/comm_obj.h"
#include "tests/support/scripted_transport.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

TScript ReadScript(TFuzzInput& In)
{
  TScript Script;
  while (!In.AtEnd())
  {
    const uint8_t C = In.Byte();
    if (C >= 0xF8)
      Script.push_back(TScriptStep::AbortLine(0, 1 + (C & 7)));
    else if (C >= 0xF0)
      Script.push_back(TScriptStep::Drop(0));
    else
    {
      std::string Bytes;
      for (int I = C & 0x3F; I > 0 && !In.AtEnd(); --I)
        Bytes += static_cast<char>(In.Byte());
      Script.push_back(TScriptStep::Piece(int64_t(C >> 6) * 1500, Bytes));
    }
  }
  return Script;
}

bool FileExists(const std::string& Name)
{
  struct stat St;
  return stat(Name.c_str(), &St) == 0;
}

} // namespace

PENDRIX_FUZZ_TARGET(exchange)
{
  TFuzzClock FuzzClock;
  TClockScope Scope(FuzzClock);
  TFuzzInput In(Input);
  const uint8_t Mode = In.Byte();
  const TCharSet EndChars{static_cast<char>(In.Byte()), static_cast<char>(In.Byte())};
  const int32_t EndCharCount = In.Below(3);
  const int32_t ByteCount = (Mode & 0x20) ? In.Byte() : 0;
  const bool ToMemory = (Mode & 0x02) == 0;
  const TScript Script = ReadScript(In);

  TScriptedTransport Line(FuzzDir(), nullptr, "YW");
  Line.SetProtocolMode((Mode >> 2) & 3);
  Line.QueueAnswer(Script);
  TRueckgabe Status;
  bool ConnLost = false;
  bool Ok = false;
  const std::string Command = "\x02YWB003\x03";
  switch (Mode & 0x11)
  {
  case 0x00:
    Ok = Line.SendReceive(Command, EndChars, EndCharCount, 5000, ToMemory, Status, ConnLost, ByteCount);
    break;
  case 0x01:
    Ok = Line.SendDfueCommand("\x02YWsa\x03", TCharSet{'\x03'}, 1, 5000, ToMemory, Status, ConnLost);
    // A refusal leaves the result True and says so in the pair; nothing else may.
    FuzzCheck(!Ok || Status.Fehlergruppe == 0 || Status.Fehlergruppe == 15, "time-coded command: odd pair");
    Ok = Ok && Status.Fehlergruppe == 0;
    break;
  case 0x10:
    Ok = Line.SyncDeviceTime(5000, Status, ConnLost);
    break;
  default:
    // Listening without a command: the answer comes all the same.
    Line.Play(Script);
    Ok = Line.SendReceive(std::string(), EndChars, EndCharCount, 5000, ToMemory, Status, ConnLost, ByteCount);
    break;
  }

  FuzzCheck(Ok == (Status.Fehlergruppe == 0), "exchange: result and status pair disagree");
  FuzzCheck(!ConnLost || Line.LineGone, "exchange: a loss the line never reported");
  if (!ToMemory && (Mode & 0x11) != 0x10)
  {
    if (Ok)
    {
      FuzzCheck(FileExists(Status.Antwort), "exchange: the spool file of a good answer is missing");
      unlink(Status.Antwort.c_str());
    }
    else
      FuzzCheck(Line.SpoolFile.empty() || !FileExists(Line.SpoolFile), "exchange: spool file left after a failure");
  }
  if (!Line.SpoolFile.empty())
    unlink(Line.SpoolFile.c_str());

  if (!ToMemory)
    return;
  // A data answer is cut into telegrams that together are the whole buffer.
  std::string Buffer = Status.Antwort, Telegram;
  size_t Total = 0;
  while (!Buffer.empty())
  {
    const size_t Before = Buffer.size();
    ExtractAnswer(Buffer, 'g', Telegram);
    FuzzCheck(!Telegram.empty() && Buffer.size() < Before, "answer cut made no progress");
    Total += Telegram.size();
  }
  FuzzCheck(Total == Status.Antwort.size(), "answer cut lost bytes");
}
