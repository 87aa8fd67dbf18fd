#pragma once
// The firmware side of the simulated unit: its identity as the firmware update reads it
// ("B320", "1B59", "1B41", the fabrication data), the time-coded start command "1Fc" and the
// boot loader that takes the image afterwards - the probe "?", address records 'a', data
// records 'd' (each closed by the XOR of its bytes), "END" - then restarts the unit into the
// new firmware. On the direct line the boot loader listens only at the rate it announced and
// answers no sooner than the bytes could have crossed the line at that rate, so a transfer
// takes as long as it would on a real line.

#include "tools/sim_boot_knobs.h"

#include <cstdint>
#include <string>
#include <vector>

class TSimUnit;
struct TSimKnobs;
struct TSimReply;
struct TSimSession;

// The unit's firmware and what its boot loader received in the last transfer.
struct TSimFirmware
{
  std::string DeviceType = "4";
  std::string Version = "02.31";          // as "B320" reports it
  std::string BuildDate = "120320241030"; // DDMMYYYYhhmm, as "1B59" reports it
  std::string FabrikNr = "4711000815";
  std::string Baujahr = "2019";
  std::string Info1 = "17";   // first "1B41" value, decimal
  std::string Info2 = "1A2B"; // second "1B41" value, hexadecimal
  // True: the fabrication data answer "B322323"; False: "B103104".
  bool NewNumbering = true;

  std::string StartCommand;         // the start command as received, time code removed
  std::vector<std::string> Records; // every record in arrival order, repeats included
  std::string Flash;                // the flashed range from unit address 0xF00000 on
  int Restarts = 0;
};

// One piece the boot loader sends, DelayUs after the bytes that caused it arrived.
struct TSimBootOutput
{
  std::string Bytes;
  int64_t DelayUs = 0;
  bool Drop = false; // the line goes after it (a TCP/IP link ends with the restart)
};

// The boot loader's state on one line (part of the session).
class TSimBootLoader
{
public:
  bool Active() const { return FActive; }
  // Accepted start command: the image spans unit addresses First..Last; Baud is the rate
  // the boot loader listens at from now on (0: the unit's own).
  void Begin(uint32_t First, uint32_t Last, int Baud, const TSimBootKnobs& Knobs);
  int Baud() const { return FBaud; }

  // Bytes that arrived at NowUs (steady clock). LineBaud > 0 paces the answers as a serial
  // line of that rate with BitsPerChar bits per character would; 0 answers at once.
  void Feed(const char* Data, size_t Count, int64_t NowUs, int LineBaud, int BitsPerChar, bool DirectLine,
            TSimUnit& Unit, TSimKnobs& Knobs, std::vector<TSimBootOutput>& Out);

private:
  // Returns the answer's due time and advances the line's send clock.
  int64_t AnswerDue(int64_t ReceivedUs, size_t Length);
  void Restart(TSimUnit& Unit, TSimKnobs& Knobs, bool DirectLine, int64_t FromUs,
               std::vector<TSimBootOutput>& Out, int64_t NowUs);

  bool FActive = false;
  uint32_t FFirst = 0;
  uint32_t FLast = 0;
  uint32_t FAddress = 0;
  int FBaud = 0;
  std::string FBuffer;
  int FRecordNo = 1;     // the record now being sent, counted from 1 (repeats do not count)
  int FSpecialLeft = 0;  // answers left to give at the chosen record
  int FSilentProbes = 0;
  int64_t FRxFreeUs = 0; // the receiving side is busy until then
  int64_t FTxFreeUs = 0; // the sending side is busy until then
  int64_t FUsPerChar = 0;
};

// The firmware commands (Cmd without prefix). False when Cmd is none of them.
bool SimFirmwareCommand(TSimUnit& Unit, const std::string& Cmd, TSimSession& Session, TSimKnobs& Knobs,
                        TSimReply& Reply);

// Bytes that arrived on a line whose boot loader is active. Fd: the pseudo-terminal of a
// direct line (its rate is read and must be the announced one), -1 for any other line. NowUs:
// the unit's time, which paces the wire and the memory test.
void SimBootIncoming(TSimUnit& Unit, TSimSession& Session, TSimKnobs& Knobs, int Fd, const char* Data,
                     size_t Count, int64_t NowUs, std::vector<TSimBootOutput>& Out);
