// The window's use of the device-access component.
#include "ui/window/main_window.h"

#include "device/device_access.h"

bool TFormMainPendrix::DeviceRead() const
{
  return FDevice && FDevice->FDeviceRead;
}

bool TFormMainPendrix::ReadDeviceData(bool AReadTeilnehmer, bool AInitTabs, bool AConnect)
{
  return FDevice && FDevice->ReadDeviceData(AReadTeilnehmer, AInitTabs, AConnect);
}

void TFormMainPendrix::Disconnect()
{
  if (FDevice)
    FDevice->Disconnect();
}

void TFormMainPendrix::CreateDeviceAccess()
{
  FDevice = std::make_unique<TDeviceAccess>(*this, FComLog.get(), FExeDir, FIniFileName);
  if (FIni)
    FDevice->FParamNr.Load(*FIni);
  else
    FDevice->FParamNr.Load(FIniFileName);
  // Connection state at start: the newer generation assumed, 115200 8N1, nothing read,
  // no prefix or telegram type yet, and no link.
  FDevice->FOldGeneration = false;
  FDevice->FBaudrate = 115200;
  FDevice->FDataBits = 4;
  FDevice->FParity = 0;
  FDevice->FStopBits = 0;
  FDevice->FDeviceRead = false;
  FDevice->FTeilnehmer.clear();
  FDevice->FTelegramType.clear();
  FDevice->FPrefix.clear();
  FDevice->FLineGone = true;
}
