/*
 * Simulates the unit's firmware side for an update. SimFirmwareCommand answers the identity reads
 * and passes the time-coded start command to StartCommand. StartCommand checks the time code, the
 * refusal knob and the address range, then arms the session's boot loader with Begin and fills
 * TSimFirmware::Flash with 0xFF. From then on, SimBootIncoming checks the direct line's rate and
 * hands the bytes to Feed. Feed cuts the buffer into records, stores data records in Flash and
 * schedules each answer through AnswerDue's send clock. An accepted "END" calls Restart, which
 * reloads the identity from the flashed image, applies the post-restart knobs and may queue
 * memory-test lines. The firmware lives in the unit, the boot loader in the session and the test
 * knobs in TSimKnobs.
 */
#include "tools/sim_boot_loader.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "tools/sim_firmware_layout.h"
#include "tools/sim_pty.h"
#include "tools/sim_unit.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace
{
constexpr size_t AddressRecordSize = 5; // 'a', three address bytes, check byte
constexpr int SoftwareVersionParameter = 4;
// The restart takes a moment before the memory test reports: without it the first line
// would follow the "r" on the wire at once and could reach the program in the same read.
constexpr int64_t RestartUs = 100000;

// Code '0' or any other character maps to 0. Begin treats 0 as "listen at the unit's own profile
// rate".
int BaudOfCode(char Code)
{
  switch (Code)
  {
  case '1':
    return 9600;
  case '2':
    return 19200;
  case '3':
    return 38400;
  case '4':
    return 57600;
  case '5':
    return 115200;
  default:
    return 0;
  }
}

// Only uppercase hex digits are accepted, so "00001a" is refused while "00001A" gives 26.
bool ParseHex6(const std::string& S, uint32_t& V)
{
  if (S.size() != 6)
    return false;
  V = 0;
  for (char C : S)
  {
    const int D = (C >= '0' && C <= '9') ? C - '0' : (C >= 'A' && C <= 'F') ? C - 'A' + 10 : -1;
    if (D < 0)
      return false;
    V = V * 16 + static_cast<uint32_t>(D);
  }
  return true;
}

// This is a little-endian 16-bit read; bytes 0xE7, 0x00 give 231. The caller must make sure At + 1
// lies inside Image.
unsigned Word(const std::string& Image, size_t At)
{
  return static_cast<unsigned char>(Image[At]) | static_cast<unsigned>(static_cast<unsigned char>(Image[At + 1])) << 8;
}

TSimReply Answer(const std::string& Text)
{
  return {TSimReply::Answer, SimFrame(Text)};
}

// "1" + 8 code characters + SOH + "Fc" + first address + US + last address.
bool StartCommand(TSimUnit& Unit, const std::string& Cmd, TSimSession& Session, TSimKnobs& Knobs,
                  TSimReply& Reply)
{
  // Layout: '1' at index 0, the time code at indexes 1..8, SOH at 9, "Fc" at 10..11, then the
  // address range.
  if (Cmd.size() < 10 || Cmd[9] != '\x01' || Cmd.compare(10, 2, "Fc") != 0)
    return false;
  // A wrong time code is answered "=". No state changes, and the start command is not recorded.
  if (!Unit.AcceptTimeCode(Cmd.substr(1, 8), Knobs))
  {
    Reply = Answer("=");
    return true;
  }
  const std::string Range = Cmd.substr(12);
  TSimFirmware& Fw = Unit.Firmware();
  // The command is recorded before the refusal and range checks, so a test can see what was sent
  // even when the unit refuses it.
  Fw.StartCommand = "1Fc" + Range;
  uint32_t First = 0, Last = 0;
  if (Knobs.Boot.StartRefusal != 0)
  {
    Reply = Answer(std::string("1F!") + Knobs.Boot.StartRefusal);
    return true;
  }
  // A range is exactly 13 characters: six hex digits, US, six hex digits. First must not lie below
  // the flash base, Last must not be below First, and Last must lie inside the flash.
  if (Range.size() != 13 || Range[6] != US || !ParseHex6(Range.substr(0, 6), First) ||
      !ParseHex6(Range.substr(7), Last) || First < SimFlashBase || Last < First || Last >= SimFlashBase + SimFlashSize)
  {
    Reply = Answer("1F!1");
    return true;
  }
  // The baud code knob applies only on the direct serial route. TCP/IP and modem always get '0',
  // so their rate never changes.
  const char Code = Session.Route == TSimRoute::Serial ? Knobs.Boot.BaudCode : '0';
  Session.Boot.Begin(First, Last, BaudOfCode(Code), Knobs.Boot);
  Fw.Records.clear();
  // Flash covers everything from the base up to Last, so bytes below First also stay 0xFF. For
  // example, Last = base + 0x1FF gives 512 bytes.
  Fw.Flash.assign(Last - SimFlashBase + 1, '\xFF');
  Reply = Answer(std::string("1Fc") + Code);
  return true;
}
} // namespace

bool SimFirmwareCommand(TSimUnit& Unit, const std::string& Cmd, TSimSession& Session, TSimKnobs& Knobs,
                        TSimReply& Reply)
{
  const TSimFirmware& Fw = Unit.Firmware();
  if (Cmd == "B320")
    Reply = Answer("B320" + Fw.DeviceType + " " + Fw.Version);
  else if (Cmd == "1B59")
    Reply = Answer("1B59" + Fw.BuildDate);
  else if (Cmd == "1B41")
    Reply = Answer("1B41" + Fw.Info1 + RS + Fw.Info2 + RS);
  else if (Cmd == "B322323" && Fw.NewNumbering)
    Reply = Answer("B322" + Fw.Baujahr + US + "323" + Fw.FabrikNr);
  else if (Cmd == "B103104" && !Fw.NewNumbering)
    Reply = Answer("B103" + Fw.FabrikNr + US + "104" + Fw.Baujahr);
  // Told from the "1B.." reads by the SOH after the time code, never by the code's first
  // character: that is a "B" now and then.
  else if (Cmd.size() > 9 && Cmd[0] == '1' && Cmd[9] == '\x01')
    return StartCommand(Unit, Cmd, Session, Knobs, Reply);
  else
    return false;
  return true;
}

// Every field is reset, so a second start command begins a clean transfer with fresh pacing
// clocks.
void TSimBootLoader::Begin(uint32_t First, uint32_t Last, int Baud, const TSimBootKnobs& Knobs)
{
  FActive = true;
  FFirst = First;
  FLast = Last;
  FAddress = First;
  FBaud = Baud;
  FBuffer.clear();
  FRecordNo = 1;
  // The special answer is armed only when both a record number and an answer text are set. A count
  // below 1 is raised to 1.
  FSpecialLeft = Knobs.AnswerAtRecord > 0 && !Knobs.RecordAnswer.empty() ? std::max(1, Knobs.RecordAnswerCount) : 0;
  FSilentProbes = Knobs.SilentProbes;
  FRxFreeUs = FTxFreeUs = 0;
}

// An answer starts at the later of its trigger time and the moment the sending side is free, then
// occupies Length character times. Example: free at 0, received at 5000, one byte at 1042 µs per
// character gives 6042.
int64_t TSimBootLoader::AnswerDue(int64_t ReceivedUs, size_t Length)
{
  FTxFreeUs = std::max(FTxFreeUs, ReceivedUs) + static_cast<int64_t>(Length) * FUsPerChar;
  return FTxFreeUs;
}

void TSimBootLoader::Feed(const char* Data, size_t Count, int64_t NowUs, int LineBaud, int BitsPerChar,
                          bool DirectLine, TSimUnit& Unit, TSimKnobs& Knobs, std::vector<TSimBootOutput>& Out)
{
  // The character time is rounded up. Ten bits at 9600 baud is 10,000,000 / 9600 = 1041.67, which
  // becomes 1042 µs. A zero rate gives 0, so all answers are due at once.
  FUsPerChar = LineBaud > 0 ? (static_cast<int64_t>(BitsPerChar) * 1000000 + LineBaud - 1) / LineBaud : 0;
  // The receiving side takes the bytes one after the other at the line's rate.
  const int64_t ChunkStartUs = std::max(FRxFreeUs, NowUs);
  const size_t Before = FBuffer.size();
  FBuffer.append(Data, Count);
  // The receive clock carries over between calls, so a burst of chunks is spread out as if it had
  // crossed the line byte by byte.
  FRxFreeUs = ChunkStartUs + static_cast<int64_t>(Count) * FUsPerChar;
  TSimFirmware& Fw = Unit.Firmware();
  const TSimBootKnobs& K = Knobs.Boot;

  size_t Used = 0; // bytes of FBuffer consumed
  auto Reply = [&](const std::string& Bytes, bool Drop = false)
  {
    // Used includes the current record. Bytes before Before arrived in earlier chunks and add no
    // time. Example: Before = 3 and Used = 8 means the record ended 5 character times after
    // ChunkStartUs.
    const int64_t ReceivedUs =
        ChunkStartUs + static_cast<int64_t>(Used > Before ? Used - Before : 0) * FUsPerChar;
    Out.push_back({Bytes, AnswerDue(ReceivedUs, Bytes.size()) - NowUs, Drop});
  };
  // After Restart clears FActive and the buffer, the loop ends; any bytes still in this chunk are
  // discarded.
  while (FActive && Used < FBuffer.size())
  {
    const char Kind = FBuffer[Used];
    size_t Need = 1;
    if (Kind == 'a')
      Need = AddressRecordSize;
    else if (Kind == 'd')
      Need = 2 + (FAddress <= FLast ? std::min<size_t>(SimFwPageSize, FLast - FAddress + 1) : SimFwPageSize);
    else if (Kind == 'E')
      Need = 4;
    // An incomplete record stays in FBuffer until the next chunk completes it.
    if (FBuffer.size() - Used < Need)
      break;
    const std::string Record = FBuffer.substr(Used, Need);
    Used += Need;
    if (Kind == '?')
    {
      // Each silent probe uses up one knob count. After that, every '?' is answered "R".
      if (FSilentProbes > 0)
        --FSilentProbes;
      else
        Reply("R");
      continue;
    }
    if (Kind == 'E')
    {
      if (Record != "END\r")
      {
        // Only the 'E' byte itself is dropped, so scanning resumes at the next byte. A record kind
        // hidden in the rejected bytes is not lost this way.
        Used -= Need - 1; // not the end record: skip one byte of noise
        continue;
      }
      const char Last = K.EndAnswer;
      // Only on TCP/IP or modem does the 'r' carry Drop, which closes the link. A direct line
      // stays open for the memory test.
      Reply(std::string(1, Last), Last == 'r' && !DirectLine);
      if (Last == 'r')
        Restart(Unit, Knobs, DirectLine, FTxFreeUs, Out, NowUs);
      continue;
    }
    if (Kind != 'a' && Kind != 'd')
      continue; // noise between records
    // Records are stored before any check, so repeated and rejected records also appear in
    // Fw.Records.
    Fw.Records.push_back(Record);
    if (FSpecialLeft > 0 && FRecordNo == K.AnswerAtRecord)
    {
      --FSpecialLeft;
      Reply(K.RecordAnswer);
      // With NAK, FRecordNo stays the same, so the resent record meets the same number until
      // FSpecialLeft reaches 0. For example, a count of 2 with NAK rejects record N twice, and the
      // third copy goes through the normal checks. Any other answer ends the special case and
      // counts the record as done without storing it.
      if (K.RecordAnswer != std::string(1, NAK))
      {
        FSpecialLeft = 0;
        ++FRecordNo;
      }
      continue;
    }
    // The last byte must equal the XOR of all the bytes before it, including the kind letter. On a
    // mismatch the unit answers NAK, and the address and record number stay unchanged.
    if (XorChecksum(Record.substr(0, Record.size() - 1)) != static_cast<uint8_t>(Record.back()))
    {
      Reply(std::string(1, NAK));
      continue;
    }
    if (Kind == 'a')
      FAddress = static_cast<unsigned char>(Record[1]) | static_cast<uint32_t>(static_cast<unsigned char>(Record[2])) << 8 |
                 static_cast<uint32_t>(static_cast<unsigned char>(Record[3])) << 16;
    else
    {
      // Data outside the flashed range is not stored, but it is still acknowledged and still
      // advances the address.
      if (FAddress >= SimFlashBase && FAddress - SimFlashBase + (Need - 2) <= Fw.Flash.size())
        Fw.Flash.replace(FAddress - SimFlashBase, Need - 2, Record.substr(1, Need - 2));
      // The address always advances by a full page, even after a short final record.
      FAddress += static_cast<uint32_t>(SimFwPageSize);
    }
    ++FRecordNo;
    Reply(std::string(1, ACK));
  }
  FBuffer.erase(0, Used);
}

void TSimBootLoader::Restart(TSimUnit& Unit, TSimKnobs& Knobs, bool DirectLine, int64_t FromUs,
                             std::vector<TSimBootOutput>& Out, int64_t NowUs)
{
  FActive = false;
  FBuffer.clear();
  TSimFirmware& Fw = Unit.Firmware();
  // Restarts counts every successful "END", whether or not the image contained an identity.
  ++Fw.Restarts;
  // The unit comes up with what the image says about itself.
  const std::string& I = Fw.Flash;
  // An image too short to reach the identity area leaves the previous identity in place.
  if (I.size() >= SimFwIdentityEnd)
  {
    char Text[16];
    Fw.DeviceType = std::to_string(Word(I, SimFwDeviceTypeAt));
    const unsigned V = Word(I, SimFwVersionAt);
    // The version word 231 becomes "02.31", the same form that "B320" reports.
    std::snprintf(Text, sizeof(Text), "%02u.%02u", (V / 100) % 100, V % 100);
    Fw.Version = Text;
    Fw.BuildDate = I.substr(SimFwBuildDateAt, 12);
    Fw.FabrikNr = I.substr(SimFwFabrikNrAt, 12);
    // The fabrication number is cut at its first NUL, so zero padding in the image does not reach
    // "B322323" or "B103104".
    Fw.FabrikNr.erase(std::find(Fw.FabrikNr.begin(), Fw.FabrikNr.end(), '\0'), Fw.FabrikNr.end());
    Fw.Baujahr = std::to_string(Word(I, SimFwBaujahrAt));
    Fw.Info1 = std::to_string(Word(I, SimFwInfo1At));
    std::snprintf(Text, sizeof(Text), "%X", Word(I, SimFwInfo2At));
    Fw.Info2 = Text;
    // The software version parameter follows the new identity as "V02.31". The knob values below
    // are applied afterwards, so they override it.
    Unit.SetValue(SoftwareVersionParameter, "V" + Fw.Version);
  }
  for (const auto& [Nr, Value] : Knobs.Boot.ValuesAfterRestart)
    Unit.SetValue(Nr, Value);
  std::vector<TSimParameter>& Parameters = Unit.Profile().Parameters;
  // NoParametersAfterRestart removes every parameter. Otherwise, only the numbers in
  // DroppedAfterRestart are removed.
  std::erase_if(Parameters,
                [&](const TSimParameter& P)
                {
                  return Knobs.Boot.NoParametersAfterRestart ||
                         std::find(Knobs.Boot.DroppedAfterRestart.begin(), Knobs.Boot.DroppedAfterRestart.end(),
                                   P.Nr) != Knobs.Boot.DroppedAfterRestart.end();
                });
  // The memory test runs only on a direct line, with a positive duration and a paced line; without
  // pacing there would be no character time to schedule lines by.
  if (!DirectLine || Knobs.Boot.MemTestMs <= 0 || FUsPerChar <= 0)
    return;
  // The memory test reports on the direct line while it runs.
  const std::string Line = "Speichertest Block ...... OK\r\n";
  int64_t At = FromUs + RestartUs;
  const int64_t EndUs = At + static_cast<int64_t>(Knobs.Boot.MemTestMs) * 1000;
  // Each line is scheduled when its last character has crossed the line, and lines are produced
  // until their start passes EndUs. Example: a line is 30 characters, or 31260 µs at 1042 µs per
  // character, so MemTestMs = 100 gives four lines.
  for (int Block = 0; At < EndUs; ++Block)
  {
    char Number[8];
    // The block number replaces the six dots at index 19; the modulo keeps it at six digits.
    std::snprintf(Number, sizeof(Number), "%06d", Block % 1000000);
    std::string L = Line;
    L.replace(19, 6, Number);
    At += static_cast<int64_t>(L.size()) * FUsPerChar;
    Out.push_back({L, At - NowUs, false});
  }
}

void SimBootIncoming(TSimUnit& Unit, TSimSession& Session, TSimKnobs& Knobs, int Fd, const char* Data,
                     size_t Count, int64_t NowUs, std::vector<TSimBootOutput>& Out)
{
  int Baud = 0, StopBits = 1;
  if (Fd >= 0)
  {
    // If the pseudo-terminal's settings cannot be read, the bytes are ignored.
    if (!ReadSimPtyLine(Fd, Baud, StopBits))
      return;
    // The rate announced in the start command is used; 0 falls back to the profile's rate.
    const int Wanted = Session.Boot.Baud() > 0 ? Session.Boot.Baud() : Unit.Profile().Baud;
    if (Baud != Wanted)
      return; // at another rate the boot loader hears only noise
  }
  // A character is counted as 1 start bit, 8 data bits and the stop bits. Lines other than the
  // direct line pass baud 0, so their answers are not paced.
  Session.Boot.Feed(Data, Count, NowUs, Baud, 1 + 8 + StopBits, Fd >= 0, Unit, Knobs, Out);
}
