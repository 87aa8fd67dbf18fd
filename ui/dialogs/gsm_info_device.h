#pragma once
// The GSM information dialog's reads through the device access, as its button wires them.

class TDeviceAccess;
class TFormDFUGSMInfoDlg;

// Each read is one parameter read of ADevice, run as a command loop: the dialog reads every
// second, so a unit that never falls quiet shows in its status line as a silent one does, not
// with a box per read. The line counts as gone without a transport.
void ConnectGsmInfoDialog(TFormDFUGSMInfoDlg& ADialog, TDeviceAccess& ADevice);
