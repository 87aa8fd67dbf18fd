#pragma once
// The device-access component with the recording window, on the simulated newer unit over one
// route: a loopback socket, the unit's pseudo-terminal as the direct line, or the simulated
// modem on one. The unit follows the test clock, whose wait steps move it by 10 ms per real
// millisecond; the communication log keeps every text with the clock's time.

#include "device/device_access.h"
#include "link/com_log_file.h"
#include "tests/support/recording_window.h"
#include "tests/support/virtual_clock.h"
#include "tools/unit_simulator.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

enum class TSimDeviceRoute
{
  Tcp,
  DirectLine,
  Modem
};

class TSimDeviceFixture
{
protected:
  TSimDeviceFixture();
  ~TSimDeviceFixture();
  TSimDeviceFixture(const TSimDeviceFixture&) = delete;
  TSimDeviceFixture& operator=(const TSimDeviceFixture&) = delete;

  // Starts the unit and the component and selects the route on the Start tab; false with the
  // reason in AError.
  bool StartDevice(TSimDeviceRoute ARoute, std::string& AError);
  // Changes the unit's knobs.
  void Knobs(const std::function<void(TSimKnobs&)>& AChange);
  // Whether a log text from index AFrom on holds AText.
  bool LogHolds(const std::string& AText, size_t AFrom = 0) const;

  static const std::string Password;
  TVirtualClock VClock{10};
  TClockScope Scope{VClock};
  std::vector<std::pair<int64_t, std::string>> Log;
  TComLogFile ComLog;
  QTemporaryDir Dir;
  int SerialCom;
  int ModemCom;
  std::unique_ptr<TUnitSimulator> Sim;
  TRecordingWindow Win;
  std::unique_ptr<TDeviceAccess> Dev;
};
