// The time tab's judges of the unit's answers: any "1B39" answer, value of `NrZeitsynch` or
// saved listen value gives a verdict without a read beyond it.

#include "device/time_sync.h"
#include "fuzz/fuzz_target.h"

PENDRIX_FUZZ_TARGET(time_sync)
{
  const bool Done = TimeSyncAnswerSuccessful(Input);
  FuzzCheck(!Done || Input.find("Successful") != std::string::npos, "1B39: success without its word");
  FuzzCheck(NrZeitsynchDone(Input) == (!Input.empty() && Input[0] != '0'), "NrZeitsynch: verdict");
  const std::string Listen = TcpListenValueForIpWay(Input);
  FuzzCheck(Listen == Input || Listen == "+00001", "listen value: neither the saved one nor the default");
}
