// The device read over a connected line, fed whatever the unit answers: the identifier, the
// parameter set (dates, times, numbers, device type, the values for every field), the clock
// read and the time-coded "sa", then the parameter list parsed from the stored answers. The
// read must end, keep its flags consistent and never take a failed read for a good one.
//
// Case layout: the answers to the telegrams in the order they are sent, separated by 0xFF;
// when they run out, the unit is silent.

#include "device/device_access.h"
#include "fuzz/fuzz_target.h"
#include "tests/support/recording_window.h"
#include "tests/support/scripted_transport.h"

PENDRIX_FUZZ_TARGET(device_read)
{
  TFuzzClock FuzzClock;
  TClockScope Scope(FuzzClock);
  TFuzzInput In(Input);
  const bool InitTabs = In.Flag();

  TRecordingWindow Win;
  TDeviceAccess Dev(Win, nullptr, FuzzDefinitionDir(), FuzzDir() + "pendrix.ini");
  auto Line = std::make_unique<TScriptedTransport>(FuzzDir(), nullptr, "YW");
  Line->Responder = [&In](const std::string&) {
    if (In.AtEnd())
      return TScript{};
    return TScript{TScriptStep::Piece(0, In.Piece('\xff'))};
  };
  Dev.FCommObj = std::move(Line);
  Dev.FRoute = TDeviceAccess::TRoute::Tcp;
  Dev.FLineGone = false;

  const bool Read = Dev.ReadDeviceData(true, InitTabs, false);
  FuzzCheck(Read == Dev.FDeviceRead, "device read: result and read flag disagree");
  FuzzCheck(!Dev.FOldGeneration || Dev.FAnswerSa.empty(), "device read: older generation with an \"sa\" answer");
  FuzzCheck(!Win.Hourglass, "device read: hourglass left on");

  std::string Value;
  for (const char* Nr : {"001", "002", "003", "061", "448", ""})
    FuzzCheck(!Dev.GetParameterFromAnswer(Value, Nr) || Value.size() < Dev.FAnswerB.size(),
              "device read: a parameter value longer than its answer");

  TDTarnikDfueParaList List;
  Dev.ParseParameterTelegram(List, std::string(), false);
}
