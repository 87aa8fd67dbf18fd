/*
 * Builds a fixed-width dialog frame with a client panel above a bottom strip holding "Beenden".
 * "Beenden" stays disabled until FormActivate runs, and every close route goes through reject,
 * which asks FormCloseQuery. A derived panel dialog adds a status label whose text and colour
 * callers set.
 */
#include "ui/dialogs/com_dialog.h"

#include "ui/shared/first_control.h"
#include "ui/shared/form_builder.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace
{
constexpr int ClientWidth = 365;
// Height of the bottom strip; SetClientHeight gives the client panel the rest.
constexpr int BottomHeight = 41;
} // namespace

TFormCOMDlg::TFormCOMDlg(QWidget* AParent) : QDialog(AParent)
{
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFont(AParent != nullptr ? AParent->font() : font());
  pnClient = new QFrame(this);
  pnClient->setObjectName(QStringLiteral("pnClient"));
  pnBottom = new QFrame(this);
  pnBottom->setObjectName(QStringLiteral("pnBottom"));
  TFormBuilder B(pnBottom);
  // x = 365 - 95 = 270 with a width of 85 leaves a 10-pixel margin at the right edge.
  bbtnBeenden = B.Button(QStringLiteral("bbtnBeenden"), QStringLiteral("&Beenden"), ClientWidth - 95, 8, 85, 25);
  bbtnBeenden->setAutoDefault(false);
  connect(bbtnBeenden, &QPushButton::clicked, this, &TFormCOMDlg::reject);
  bbtnBeenden->setEnabled(false);
  // With 120 the client panel is 79 high and the bottom strip starts at y = 79.
  SetClientHeight(120);
}

void TFormCOMDlg::SetClientHeight(int AHeight)
{
  setFixedSize(ClientWidth, AHeight);
  pnClient->setGeometry(0, 0, ClientWidth, AHeight - BottomHeight);
  pnBottom->setGeometry(0, AHeight - BottomHeight, ClientWidth, BottomHeight);
}

void TFormCOMDlg::showEvent(QShowEvent* AEvent)
{
  QDialog::showEvent(AEvent);
  // Later shows, such as after a hide, queue no second activation.
  if (FActivationQueued)
    return;
  FActivationQueued = true;
  // A zero timeout defers FormActivate until the event loop runs after the show, for instance
  // inside exec.
  QTimer::singleShot(0, this, [this] { FormActivate(); });
}

void TFormCOMDlg::FormActivate()
{
  bbtnBeenden->setEnabled(true);
  // While the first action ran nothing could take the focus; a keyboard user starts on the
  // dialog's first control.
  if (focusWidget() == nullptr)
    if (QWidget* First = FirstControl(this))
      First->setFocus(Qt::ActiveWindowFocusReason);
}

bool TFormCOMDlg::FormCloseQuery()
{
  return bbtnBeenden->isEnabled();
}

void TFormCOMDlg::reject()
{
  if (FormCloseQuery())
    QDialog::reject();
}

TFormCOMPanelDlg::TFormCOMPanelDlg(QWidget* AParent) : TFormCOMDlg(AParent)
{
  TFormBuilder B(pnClient);
  lStatus = B.Label(QStringLiteral("lStatus"), QStringLiteral("Status:"), 14, 10, 100);
  pStatus = B.Panel(QStringLiteral("pStatus"), 14, 28, 337, 33);
}

void TFormCOMPanelDlg::SetStatus(const QString& AText)
{
  pStatus->setText(AText);
}

void TFormCOMPanelDlg::SetStatusColor(const QColor& AColor)
{
  QPalette Pal = pStatus->palette();
  Pal.setColor(QPalette::WindowText, AColor);
  pStatus->setPalette(Pal);
}
