#pragma once
// The GSM information dialog: shows the name of the GSM network and the signal quality
// (0 to 31) the unit reports, read once a second until the technician closes it. It knows
// no device link: it reads through the callback its creator hands it.

#include "ui/dialogs/com_dialog.h"

#include <functional>
#include <string>

class QLabel;
class QProgressBar;
class QTimer;

class TFormDFUGSMInfoDlg : public TFormCOMPanelDlg
{
  Q_OBJECT
public:
  explicit TFormDFUGSMInfoDlg(QWidget* AParent);
  ~TFormDFUGSMInfoDlg() override;

  // Reads the unit's parameter ANr (three digits) into AValue; True when the read succeeded.
  // While it is not set, ticks do nothing.
  std::function<bool(const std::string& ANr, std::string& AValue)> OnLesen;
  // True when the line to the unit is gone: the reading stops then (the read has reported
  // the loss once; every further tick would only report it again).
  std::function<bool()> OnLineGone;

  void StartLesen();
  void TimerLesenTimer();

  QLabel* lNetz = nullptr;
  QLabel* lSQ = nullptr;
  QProgressBar* pbSQ = nullptr;
  QTimer* TimerLesen = nullptr;

protected:
  // The first reading, under the hourglass, with "Beenden" still disabled. It runs once, when
  // the dialog first shows: a message box that re-activates the dialog starts no other.
  void FormActivate() override;
  // Never refuses; shows the hourglass until the dialog is gone.
  bool FormCloseQuery() override;

private:
  // One read of the tick; False when it failed (the status says so).
  bool ReadInto(const char* ANr, std::string& AValue);

  bool FClosing = false;
  bool FHourglass = false;
};
