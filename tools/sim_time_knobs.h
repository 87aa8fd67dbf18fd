#pragma once
// What a test can make the simulated unit's time synchronisation do, and where it stands.
// Part of TSimKnobs, so a test sets it with the other knobs.

#include <string>

struct TSimTimeSyncKnobs
{
  enum TMode
  {
    SucceedAfter, // the synchronisation succeeds at the SucceedAfterPolls-th poll
    Never,        // it never succeeds
    Refuse        // the start command ("1B10", "1B36T") is refused with '?'
  } Mode = SucceedAfter;
  int SucceedAfterPolls = 1;
  // Records of the answer to "1B39": the record of the way (LastSNTPcall or LastTIMEcall)
  // and, before it, records the program must pass over.
  std::string Record = "LastTIMEcall";
  std::string RecordsBefore;  // e.g. "LastSNTPcall" RS "Failed" RS "...", without the US after it
  // Not empty: every answer to "1B39" is STX + this + ETX (a short or odd answer).
  std::string Answer1B39;
  bool EmptyNrZeitsynch = false; // reads of NrZeitsynch come without value characters

  // Knobs that make the unit behave so: succeed at the APolls-th poll, never, or refuse.
  static TSimTimeSyncKnobs With(TMode AMode, int APolls = 1)
  {
    TSimTimeSyncKnobs K;
    K.Mode = AMode;
    K.SucceedAfterPolls = APolls;
    return K;
  }

  // State: a synchronisation was started, and the polls since.
  bool Started = false;
  int Polls = 0;
};
