#include "tools/sim_faults.h"

bool SimFaultHits(TSimKnobs& Knobs, const std::string& Inner, TSimReply& Reply)
{
  if (Knobs.Fault == TSimFault::None || Knobs.FaultAt <= 0 || --Knobs.FaultAt > 0)
    return false;
  switch (Knobs.Fault)
  {
  case TSimFault::Drop:
    Reply = {TSimReply::Drop, {}};
    break;
  case TSimFault::Silent:
    // Silent for good: every later telegram goes unanswered too.
    Knobs.SilentFor.assign(1, '*');
    Knobs.SilentCount = 0;
    Reply = {TSimReply::Silence, {}};
    break;
  case TSimFault::Endless:
    // It begins like an answer, so the program takes it for one until it never ends.
    Reply = {TSimReply::Endless, '\x02' + Inner.substr(Inner.compare(0, 2, "YW") == 0 ? 2 : 0)};
    break;
  case TSimFault::Refuse:
  case TSimFault::None:
    Reply = {TSimReply::Answer, SimFrame("?")};
    break;
  }
  Knobs.Fault = TSimFault::None;
  return true;
}
