#pragma once
// The command protocol of the simulated DFÜ unit, without any line: one command in (the text
// between STX and ETX, prefix removed), one reply out. The simulator's front ends (TCP/IP,
// direct serial line, modem) feed it; it keeps the parameter store, the login state of each
// session and the unit's clock.

#include "tools/sim_boot_loader.h"
#include "tools/sim_knobs.h"
#include "tools/sim_profile.h"

#include <cstdint>
#include <functional>
#include <string>

enum class TSimRoute
{
  Tcp,
  Serial,
  Modem
};

// State of one connection to the unit.
struct TSimSession
{
  TSimRoute Route = TSimRoute::Tcp;
  bool LoggedIn = false;
  bool BusTransparent = false; // TCP/IP: telegrams go to the DSfG bus (sim_dsfg_bus.h)
  TSimBootLoader Boot{}; // active from an accepted firmware start command to the restart
};

struct TSimReply
{
  enum TKind
  {
    Answer,  // send Text (STX .. ETX)
    Silence, // send nothing
    Drop,    // drop the line without an answer
    Endless  // send Text, then the knobs' endless byte until the line closes
  } Kind = Silence;
  std::string Text;
};

class TSimUnit
{
public:
  TSimUnit(TSimProfile Profile, std::string Password);

  // The reply to one telegram. Inner is the text between STX and ETX as it came.
  TSimReply Handle(const std::string& Inner, TSimSession& Session, TSimKnobs& Knobs);

  // The unit's clock: Unix seconds counted from the local wall-clock time, plus an offset.
  int64_t UnixTime() const;
  void SetClockOffset(int64_t Seconds) { FClockOffset = Seconds; }
  // Replaces the wall clock the unit's clock runs on (tests); empty = the real local time.
  void SetWallClock(std::function<int64_t()> WallClock) { FWallClock = std::move(WallClock); }

  TSimProfile& Profile() { return FProfile; }
  const TSimProfile& Profile() const { return FProfile; }
  // The value as the unit reports it (date and time parameters follow the clock).
  std::string Value(const TSimParameter& P) const;
  // Sets a value as a test wants it; False for an unknown number. A date or time set so is
  // reported as it is (a unit with a broken clock) until a "C" sets the clock again.
  bool SetValue(int Nr, const std::string& Value);
  // True when the 8-character time code matches the unit's clock (and no knob refuses it).
  bool AcceptTimeCode(const std::string& Code, TSimKnobs& Knobs) const;
  TSimFirmware& Firmware() { return FFirmware; }

private:
  std::string TypeBTelegram() const;
  std::string TypeABTelegram(char Type) const;
  TSimReply Write(const std::string& Args);
  TSimReply Nty(const std::string& Args);
  TSimReply TimeCoded(const std::string& Cmd, TSimKnobs& Knobs);
  bool SetClockPart(int Nr, const std::string& Value);

  TSimProfile FProfile;
  std::string FPassword;
  int64_t FClockOffset = 0;
  std::function<int64_t()> FWallClock;
  TSimFirmware FFirmware;
};

// STX + Text + ETX.
std::string SimFrame(const std::string& Text);
