/*
 * Builds the unit and the device-access component for one route in a fixed order: the ini file,
 * then the simulator tied to the virtual clock, then the component reading that ini file, then the
 * route picked on the window. The destructor works in reverse: it drops the component before it
 * stops the unit. LogHolds searches the log that ComLog fills.
 */
#include "tests/support/sim_device_fixture.h"

#include "tests/support/test_port_dir.h"
#include "tools/sim_profile.h"

#include <QCoreApplication>

#include <algorithm>
#include <fstream>
#include <unistd.h>

const std::string TSimDeviceFixture::Password = "1234567890123456";

// Log times come from the virtual clock. Port numbers are spread by process id, so pid 1234 gives
// 1234 % 50 = 34, which means COM74 and COM134. The two ranges, 40 to 89 and 100 to 149, never
// overlap.
TSimDeviceFixture::TSimDeviceFixture()
  : ComLog([this](const std::string& T) { Log.emplace_back(VClock.MonotonicMs(), T); }),
    SerialCom(40 + static_cast<int>(getpid() % 50)), ModemCom(100 + static_cast<int>(getpid() % 50))
{
}

TSimDeviceFixture::~TSimDeviceFixture()
{
  // The component goes first, while the unit it talks to is still running.
  Dev.reset();
  if (Sim)
    Sim->Stop();
}

bool TSimDeviceFixture::StartDevice(TSimDeviceRoute ARoute, std::string& AError)
{
  if (!Dir.isValid())
  {
    AError = "no temporary folder";
    return false;
  }
  const std::string IniFile = Dir.path().toStdString() + "/pendrix.ini";
  // Only the modem route writes the ini file. For the other routes the component and FParamNr get
  // a path in the fresh folder where no file exists.
  if (ARoute == TSimDeviceRoute::Modem)
    std::ofstream(IniFile, std::ios::binary)
        << "[Modem]\r\nCOM=" + std::to_string(ModemCom) + "\r\nModel=(Allgemein)\r\nDialMode=t\r\n";
  TSimOptions O;
  O.ProfilePath = SimDefaultProfile(TSimGeneration::NG);
  O.Password = Password;
  O.Tcp = ARoute == TSimDeviceRoute::Tcp;
  O.Serial = ARoute == TSimDeviceRoute::DirectLine;
  // Routes that are not in use get port 0.
  O.SerialCom = O.Serial ? SerialCom : 0;
  O.Modem = ARoute == TSimDeviceRoute::Modem;
  O.ModemCom = O.Modem ? ModemCom : 0;
  O.PortDir = TestPortDir();
  Sim = std::make_unique<TUnitSimulator>(O);
  Sim->FollowClock(&VClock);
  if (!Sim->Start(AError))
    return false;
  Dev = std::make_unique<TDeviceAccess>(Win, &ComLog, QCoreApplication::applicationDirPath().toStdString() + "/",
                                        IniFile);
  Dev->FParamNr.Load(IniFile);
  switch (ARoute)
  {
  case TSimDeviceRoute::Tcp: Win.SelectTcp("127.0.0.1", Sim->TcpPort(), Password); break;
  case TSimDeviceRoute::DirectLine: Win.SelectSerial("COM" + std::to_string(SerialCom)); break;
  case TSimDeviceRoute::Modem: Win.SelectModem("0531600", Password); break;
  }
  return true;
}

void TSimDeviceFixture::Knobs(const std::function<void(TSimKnobs&)>& AChange)
{
  TSimKnobs K = Sim->Knobs();
  AChange(K);
  Sim->SetKnobs(K);
}

bool TSimDeviceFixture::LogHolds(const std::string& AText, size_t AFrom) const
{
  // An AFrom past the end is clamped to the log's size, which gives an empty range and so false.
  return std::any_of(Log.begin() + std::ptrdiff_t(std::min(AFrom, Log.size())), Log.end(),
                     [&](const auto& E) { return E.second.find(AText) != std::string::npos; });
}
