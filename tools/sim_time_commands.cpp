/*
 * Answers the time-synchronisation commands from the knobs. A start command ("1B10" on the older
 * generation, "1B36T" on the newer) is refused in Refuse mode; otherwise it sets Started and
 * resets Polls. Each later poll ("1B39", or a read of B058 on the older generation) counts one
 * more poll and reports success once the count reaches SucceedAfterPolls in SucceedAfter mode. Any
 * other command gives nullopt and is left to the unit.
 */
#include "tools/sim_time_commands.h"

#include "foundation/control_chars.h"

namespace
{
constexpr const char* NrZeitsynchRead = "B058";

TSimReply Answer(const std::string& Text) { return {TSimReply::Answer, SimFrame(Text)}; }

// A poll counts towards the success the test asked for.
bool PollSucceeds(TSimTimeSyncKnobs& Knobs)
{
  ++Knobs.Polls;
  // With SucceedAfterPolls 3, polls 1 and 2 fail, and poll 3 and every poll after it succeed; in
  // Never mode the count grows but never succeeds.
  return Knobs.Mode == TSimTimeSyncKnobs::SucceedAfter && Knobs.Polls >= Knobs.SucceedAfterPolls;
}

TSimReply Start(const std::string& Cmd, TSimTimeSyncKnobs& Knobs)
{
  if (Knobs.Mode == TSimTimeSyncKnobs::Refuse)
    return Answer("?");
  Knobs.Started = true;
  Knobs.Polls = 0;
  return Answer(Cmd);
}

TSimReply State1B39(TSimTimeSyncKnobs& Knobs)
{
  // A fixed answer counts no poll.
  if (!Knobs.Answer1B39.empty())
    return Answer(Knobs.Answer1B39);
  // Before a start, no poll is counted and the record always reads Failed.
  const bool Done = Knobs.Started && PollSucceeds(Knobs);
  std::string Text = "1B39";
  Text += US;
  if (!Knobs.RecordsBefore.empty())
    Text += Knobs.RecordsBefore + US;
  Text += Knobs.Record + RS + (Done ? "Successful" : "Failed") + RS + "12.12.2026 12:00:00";
  return Answer(Text);
}

TSimReply ReadNrZeitsynch(TSimTimeSyncKnobs& Knobs)
{
  if (Knobs.EmptyNrZeitsynch)
    return Answer(NrZeitsynchRead);
  return Answer(std::string(NrZeitsynchRead) + (PollSucceeds(Knobs) ? "1" : "0"));
}
} // namespace

bool SimOldGenerationTimeCommand(const std::string& Cmd) { return Cmd == "1B10"; }

std::optional<TSimReply> SimTimeCommand(const std::string& Cmd, bool AOld, TSimTimeSyncKnobs& Knobs)
{
  if (Cmd == "1B10" && AOld)
    return Start(Cmd, Knobs);
  if (Cmd == "1B36T" && !AOld)
    return Start(Cmd, Knobs);
  if (Cmd == "1B39" && !AOld)
    return State1B39(Knobs);
  // The older generation's polls; before a start the parameter reads as stored.
  if (Cmd == NrZeitsynchRead && Knobs.Started && AOld)
    return ReadNrZeitsynch(Knobs);
  return std::nullopt;
}
