#include "ui/dialogs/gsm_info_dialog.h"

#include "platform/ini_file.h"
#include "ui/shared/display_bar.h"
#include "ui/shared/form_builder.h"
#include "ui/shared/qt_text.h"

#include <QApplication>
#include <QColor>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <algorithm>

namespace
{
// The parameters read, fixed for this dialog.
const char* const NrNetz = "039";
const char* const NrSignal = "038";

QString Reading() { return QString::fromUtf8("GSM-Information lesen..."); }
QString Success() { return QString::fromUtf8("GSM-Information wurde erfolgreich gelesen"); }
QString ReadFailed() { return QString::fromUtf8("Fehler beim Senden/Empfangen aufgetreten"); }
QString NoInformation() { return QString::fromUtf8("Keine Information verfügbar"); }

// Restores the cursor of the screen that was in force when it was made.
class TCursorScope
{
public:
  TCursorScope() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~TCursorScope() { QApplication::restoreOverrideCursor(); }
  TCursorScope(const TCursorScope&) = delete;
  TCursorScope& operator=(const TCursorScope&) = delete;
};
} // namespace

TFormDFUGSMInfoDlg::TFormDFUGSMInfoDlg(QWidget* AParent) : TFormCOMPanelDlg(AParent)
{
  setObjectName(QStringLiteral("FormDFUGSMInfoDlg"));
  setWindowTitle(QStringLiteral("GSM-Information lesen"));
  SetClientHeight(243);
  TFormBuilder B(pnClient);
  B.Label({}, QStringLiteral("Netz:"), 14, 78, 100);
  lNetz = B.Label(QStringLiteral("lNetz"), {}, 110, 78, 233);
  B.Label({}, QString::fromUtf8("Signalqualität:"), 14, 130, 100);
  lSQ = B.Label(QStringLiteral("lSQ"), {}, 110, 130, 53);
  const int BarX = 180;
  const int BarW = 150;
  pbSQ = new TDisplayBar(pnClient);
  pbSQ->setObjectName(QStringLiteral("pbSQ"));
  pbSQ->setAccessibleName(QString::fromUtf8("Signalqualität"));
  pbSQ->setRange(0, 31);
  pbSQ->setValue(0);
  pbSQ->setTextVisible(false);
  pbSQ->setGeometry(BarX, 128, BarW, 17);
  // The words stand over their ranges, the numbers under the values they mark.
  auto At = [&](int AValue) { return BarX + AValue * BarW / 31; };
  // A word wider than its range runs on to the right rather than being cut off.
  auto Word = [&](const char* AText, int AFrom, int ATo)
  {
    QLabel* Label = B.Label({}, QString::fromLatin1(AText), At(AFrom), 110, At(ATo) - At(AFrom));
    Label->resize(std::max(Label->width(), Label->sizeHint().width()), Label->height());
  };
  Word("schlecht", 0, 11);
  Word("normal", 11, 23);
  Word("sehr gut", 23, 31);
  for (int Mark : {0, 11, 23, 31})
    B.Label({}, QString::number(Mark), At(Mark) - 4, 148, 20);
  TimerLesen = new QTimer(this);
  TimerLesen->setObjectName(QStringLiteral("TimerLesen"));
  TimerLesen->setInterval(1000);
  connect(TimerLesen, &QTimer::timeout, this, &TFormDFUGSMInfoDlg::TimerLesenTimer);
}

TFormDFUGSMInfoDlg::~TFormDFUGSMInfoDlg()
{
  if (FHourglass)
    QApplication::restoreOverrideCursor();
}

void TFormDFUGSMInfoDlg::FormActivate()
{
  TCursorScope Hourglass;
  // "Beenden" is enabled after the first reading, also when an error left it.
  struct TBaseActivation
  {
    TFormDFUGSMInfoDlg* Dialog;
    ~TBaseActivation() { Dialog->TFormCOMPanelDlg::FormActivate(); }
  } Base{this};
  StartLesen();
}

bool TFormDFUGSMInfoDlg::FormCloseQuery()
{
  if (!FHourglass)
  {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FHourglass = true;
  }
  bbtnBeenden->setEnabled(false);
  FClosing = true;
  TimerLesen->stop();
  return true;
}

void TFormDFUGSMInfoDlg::StartLesen()
{
  SetStatus(Reading());
  SetStatusColor(palette().color(QPalette::WindowText));
  TimerLesen->start();
  TimerLesenTimer();
}

bool TFormDFUGSMInfoDlg::ReadInto(const char* ANr, std::string& AValue)
{
  if (OnLesen(ANr, AValue))
    return true;
  SetStatus(ReadFailed());
  SetStatusColor(QColor(255, 0, 0));
  return false;
}

void TFormDFUGSMInfoDlg::TimerLesenTimer()
{
  if (!OnLesen)
    return;
  TimerLesen->stop();
  // The next tick comes a full interval after this one ended, whatever ends it; not once the
  // dialog is closing or the line is gone.
  struct TRestart
  {
    TFormDFUGSMInfoDlg* Dialog;
    ~TRestart()
    {
      const bool LineGone = Dialog->OnLineGone && Dialog->OnLineGone();
      if (!Dialog->FClosing && !LineGone)
        Dialog->TimerLesen->start();
    }
  } Restart{this};

  SetStatus(Reading());
  SetStatusColor(palette().color(QPalette::WindowText));
  std::string Value;
  if (!ReadInto(NrNetz, Value))
  {
    lNetz->clear();
    return;
  }
  lNetz->setText(Value == "?" ? NoInformation() : ToQString(Value));
  if (!ReadInto(NrSignal, Value))
  {
    lSQ->clear();
    return;
  }
  lSQ->setText(ToQString(Value));
  int Signal = -1;
  if (!ParseDecimalInteger(Value, Signal))
    Signal = -1;
  pbSQ->setValue(Signal >= pbSQ->minimum() && Signal <= pbSQ->maximum() ? Signal : 0);
  SetStatus(Success());
  SetStatusColor(QColor(0, 128, 0));
}
