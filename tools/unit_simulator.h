#pragma once
// The simulated DFÜ unit with its front ends: TCP/IP on loopback, a direct serial line on a
// pseudo-terminal and a modem on a pseudo-terminal. It runs on a thread of its own with
// poll() on plain descriptors, so it answers while the program under test blocks its own
// thread in a cooperative wait. Tests start it, wait for nothing (Start returns when every
// front end is ready), steer it with knobs, read the telegrams it received and stop it.

#include "tools/sim_followed_clock.h"
#include "tools/sim_knobs.h"
#include "tools/sim_unit.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct TSimOptions
{
  std::string ProfilePath; // empty: the newer-generation profile beside the executable
  std::string Password = "1234567890123456";
  bool Tcp = false;
  int TcpPort = 0; // 0: a free port, see TcpPort()
  bool Serial = false;
  int SerialCom = 0; // > 0: link comN in the port folder to the serial pseudo-terminal
  bool Modem = false;
  int ModemCom = 0;       // > 0: link comN to the modem's pseudo-terminal
  std::string PortDir;    // empty: $PENDRIX_PORT_DIR, else ~/.config/pendrix/ports
};

// One telegram the unit received.
struct TSimTelegram
{
  TSimRoute Route = TSimRoute::Tcp;
  std::string Raw;         // STX .. ETX as it came (the first bytes of an over-long one)
  std::string Inner;       // between STX and ETX, prefix included
  int64_t TimeMs = 0;      // the unit's time (steady clock, or the followed clock), milliseconds
  bool LineMatched = true; // serial line: the program's line settings matched the unit's
  bool Overlong = false;
};

class TUnitSimulator
{
public:
  explicit TUnitSimulator(TSimOptions Options);
  ~TUnitSimulator();
  TUnitSimulator(const TUnitSimulator&) = delete;
  TUnitSimulator& operator=(const TUnitSimulator&) = delete;

  // Loads the profile, opens the front ends and starts the thread; returns when all of them
  // are ready. False with a German reason in Error otherwise.
  bool Start(std::string& Error);
  void Stop();
  bool Running() const;

  // Keeps the unit's delays (slow answers, pieces, dialling) on Clock instead of the steady
  // clock, and holds Clock while the unit is at work on what the program sent it, so a test
  // on that clock sees the same answers at the same virtual times however busy the machine
  // is. nullptr (and Stop) let go of the clock again; see TSimFollowsClock for a clock that
  // lives shorter than the unit.
  void FollowClock(TSimFollowedClock* Clock);
  // True while the running unit has nothing to do until the program sends, reads or the time
  // moves on: its thread waits for its lines, and answers held back for a line that is full
  // wait for room there.
  bool Idle() const;

  int TcpPort() const;
  // Slave paths of the pseudo-terminals (they change after the simulator dropped the line).
  std::string SerialPath() const;
  std::string ModemPath() const;
  // The comN links in the port folder (empty when none was asked for).
  std::string SerialLink() const;
  std::string ModemLink() const;

  TSimKnobs Knobs() const;
  void SetKnobs(const TSimKnobs& Knobs);
  TSimModemKnobs ModemKnobs() const;
  void SetModemKnobs(const TSimModemKnobs& Knobs);

  std::vector<TSimTelegram> Telegrams() const;
  std::vector<std::string> ModemCommands() const; // AT command lines as received
  void ClearRecords();
  // Waits (bounded) until at least Count telegrams were received.
  bool WaitForTelegrams(size_t Count, int TimeoutMs) const;
  // Waits (bounded) until the modem is in data mode (True) or in command mode (False).
  bool WaitForModemData(bool DataMode, int TimeoutMs) const;
  bool ModemInDataMode() const;
  // Bytes the unit has written to the program's lines so far. A pseudo-terminal hands them to
  // the other end through the kernel's own buffering, which a busy machine may hold up for a
  // moment: a test that runs its clock until bytes arrive can tell "sent, still on the way"
  // from "not sent yet".
  uint64_t BytesSent() const;
  // Number of connections the TCP/IP front end accepted so far.
  int TcpConnections() const;
  // Waits (bounded) until no TCP/IP connection is open any more; False when one still is.
  bool WaitForTcpClosed(int TimeoutMs) const;

  // Drops every line now: TCP/IP connections are closed, the pseudo-terminals closed (the
  // program sees its line go) and made anew. Returns once the simulator's thread has done it.
  void DropLines();

  // The unit's data and clock.
  std::string ParameterValue(int Nr) const;
  // See TSimUnit::SetValue: a date or time set here stays as set until a "C" sets the clock.
  bool SetParameterValue(int Nr, const std::string& Value);
  void SetClockOffset(int64_t Seconds);
  void SetWallClock(std::function<int64_t()> WallClock);
  TSimGeneration Generation() const;
  // The unit's firmware and what its boot loader received (see sim_boot_loader.h).
  TSimFirmware Firmware() const;
  void SetFirmware(const TSimFirmware& Firmware);
  // Writes a firmware image that the unit takes as an update (its device type, a newer
  // version and build date) into Folder as "ZTK_<type>.BIN"; the file's name in FileName.
  // False with a German reason when the unit has no firmware update (older generation) or
  // the file cannot be written.
  bool WriteFirmwareImage(const std::string& Folder, std::string& FileName, std::string& Error) const;

  struct TImpl;

private:
  std::unique_ptr<TImpl> FImpl;
};

// The unit follows a clock for the life of a scope (a test's own clock that ends before the
// fixture stops the unit).
class TSimFollowsClock
{
public:
  TSimFollowsClock(TUnitSimulator& Sim, TSimFollowedClock& Clock) : FSim(Sim) { FSim.FollowClock(&Clock); }
  ~TSimFollowsClock() { FSim.FollowClock(nullptr); }
  TSimFollowsClock(const TSimFollowsClock&) = delete;
  TSimFollowsClock& operator=(const TSimFollowsClock&) = delete;

private:
  TUnitSimulator& FSim;
};
