/*
 * Answers the modem reset always and the two GSM reads only when the profile has data for them;
 * any other command returns False and leaves Reply alone.
 */
#include "tools/sim_gprs_commands.h"

bool HandleSimGprsCommand(const std::string& Cmd, TSimProfile& Profile, TSimReply& Reply)
{
  if (Cmd == "1B211")
  {
    Reply = {TSimReply::Answer, SimFrame("1B211")};
    return true;
  }
  TSimGsmInfo& Gsm = Profile.Gsm;
  if (Cmd == "B039" && !Gsm.Network.empty())
  {
    Reply = {TSimReply::Answer, SimFrame("B039" + Gsm.Network)};
    return true;
  }
  if (Cmd == "B038" && !Gsm.Signal.empty())
  {
    const std::string& Value = Gsm.Signal[Gsm.NextSignal % Gsm.Signal.size()];
    // NextSignal wraps, so the values 5,17,31 are read as 5, 17, 31, 5 and so on.
    Gsm.NextSignal = (Gsm.NextSignal + 1) % Gsm.Signal.size();
    Reply = {TSimReply::Answer, SimFrame("B038" + Value)};
    return true;
  }
  return false;
}
