#pragma once
// What a test can make the simulated unit and modem do. The simulator copies these under
// its lock; a test changes them at any time with TUnitSimulator::SetKnobs / SetModemKnobs.

#include "tools/sim_service_knobs.h"
#include "tools/sim_boot_knobs.h"
#include "tools/sim_time_knobs.h"

#include <string>

enum class TSimWrongPassword
{
  Refuse,  // answer STX "?" ETX
  DropLine // close the line without an answer
};

// What happens to the telegram a fault is armed for (see TSimKnobs::FaultAt).
enum class TSimFault
{
  None,
  Drop,   // the line drops instead of an answer
  Silent, // no answer, to this telegram and every later one
  Refuse, // answered STX "?" ETX
  Endless // a hostile unit: STX and the command's echo, then EndlessByte for ever (no ETX), or
          // for as long as the endless knobs below say
};

// How a participant on the DSfG bus behind the Ethernet port answers a request passed
// through in bus-transparent mode.
enum class TSimBusAnswer
{
  Long,   // a whole DSfG answer telegram
  Enq,    // ENQ alone: formal error in the request
  Can,    // CAN alone: no such participant
  Nak,    // NAK alone: not passed on in time
  Bang,   // STX "!" ETX: the bus cannot be switched transparent
  Ten,    // exactly 10 characters
  Silent  // nothing at all
};

struct TSimKnobs
{
  int AnswerDelayMs = 0;  // pause before the first byte of every answer
  int PieceSize = 0;      // > 0: answers go out in pieces of this many bytes ...
  int PieceGapMs = 0;     // ... with this pause between them
  // Commands (after STX and the "YW" prefix) that begin with SilentFor get no answer;
  // "*" silences every command. SilentCount > 0 limits it to that many telegrams.
  std::string SilentFor;
  int SilentCount = 0;
  // Commands that begin with RefuseFor ("" = every command) are answered STX RefuseWith ETX.
  // RefuseCount > 0 limits it to that many telegrams.
  char RefuseWith = 0;
  std::string RefuseFor;
  int RefuseCount = 0;
  std::string TextAfterEtx;   // sent right after the ETX of every answer
  // Sent right before the STX of the next TextBeforeCount answers (0: of every answer): the
  // rest of an earlier answer, or a unit that talks while the program sends.
  std::string TextBeforeStx;
  int TextBeforeCount = 0;
  // The direct line: an answer under way goes on when the program lets go of the line, as a
  // real unit's does, and so does a unit that never falls quiet (ChatterAfter); what falls due
  // while nobody holds the line is lost, the rest comes after the program opens it again.
  bool AnswersOutliveTheProgram = false;
  int DropAfterTelegrams = 0; // > 0: after answering that many more telegrams the line drops
  bool DropMidAnswer = false; // the next answer stops halfway and the line drops
  // The FaultAt-th telegram the unit handles from now on (counting from 1; telegrams at wrong
  // line settings do not count) meets Fault; then the knob is spent.
  TSimFault Fault = TSimFault::None;
  int FaultAt = 0;
  // The endless answer: the byte it repeats, and the pause between two of them (0: as fast
  // as the line takes them). It goes on until the line closes, or for EndlessForMs.
  char EndlessByte = 0;
  int EndlessGapMs = 0;
  // An answer far over the size limit that does end: its first EndlessBurstBytes (the echo
  // included) go out at once, then EndlessPieceBytes every EndlessGapMs until EndlessForMs
  // after the answer began (0: for ever), then its ETX. Telegrams that come meanwhile are
  // answered after it.
  int EndlessBurstBytes = 0;
  int EndlessPieceBytes = 1;
  int EndlessForMs = 0;
  // > 0: the ChatterAfter-th telegram the unit answers from now on gets its whole answer, and
  // then EndlessPieceBytes of EndlessByte every EndlessGapMs (at least 1 ms) until the line
  // closes: a unit that never falls quiet. Later telegrams are answered in between.
  int ChatterAfter = 0;
  bool RefuseTimeCodeOnce = false; // the next time-coded command is refused with "=" anyway
  TSimWrongPassword WrongPassword = TSimWrongPassword::Refuse;
  int TimeCodeToleranceSec = 15; // a time code within this many seconds of the unit's clock
  bool RequireLogin = true; // over TCP/IP and modem, commands before the login are refused
  TSimBusAnswer BusAnswer = TSimBusAnswer::Long; // a present participant's answer
  bool BusEmpty = false; // the participant list names nobody
  TSimServiceKnobs Service; // state of the service functions
  TSimTimeSyncKnobs TimeSync; // time synchronisation: success after N polls, never, refusal
  TSimBootKnobs Boot;         // the firmware update's boot loader
};

struct TSimModemKnobs
{
  bool Responsive = true;        // False: the modem answers no AT command at all
  std::string ErrorFor;          // AT commands containing this text (upper case) get ERROR
  std::string PinStatus = "READY"; // answer to "at+cpin?": READY, SIM PIN, SIM PUK, ERROR, ...
  std::string Pin = "1234";      // the PIN "at+cpin=" must give
  std::string DialResult = "CONNECT 9600"; // result word(s) after "atd"
  int DialDelayMs = 0;           // pause between "atd" and its result
  // A modem that keeps passing on what the unit sends after its hang-up: a unit that never
  // falls quiet (TSimKnobs::ChatterAfter) goes on reaching the line after DTR drops and after
  // the program lets go of the port and opens it again.
  bool PassesOnAfterHangUp = false;
};
