/*
 * Wires the GSM dialog's two callbacks to a device access the dialog does not own.
 */
#include "ui/dialogs/gsm_info_device.h"

#include "device/device_access.h"
#include "ui/dialogs/gsm_info_dialog.h"

void ConnectGsmInfoDialog(TFormDFUGSMInfoDlg& ADialog, TDeviceAccess& ADevice)
{
  // ADevice is captured by reference, so it must outlive every call of these callbacks.
  ADialog.OnLesen = [&ADevice](const std::string& ANr, std::string& AValue)
  {
    // The command loop object is scoped to this single read.
    const TDeviceAccess::TCommandLoop Reads(ADevice);
    return ADevice.ReadSingleParameter(ANr, AValue);
  };
  ADialog.OnLineGone = [&ADevice] { return ADevice.FLineGone; };
}
