#include "ui/dialogs/dlg_instanzenfilter.h"

#include "foundation/string_helpers.h"
#include "ui/shared/dialog_service.h"
#include "ui/dialogs/discard_changes_question.h"
#include "ui/shared/form_builder.h"
#include "ui/shared/qt_text.h"

#include <QListWidget>
#include <QPushButton>

TFormDlgInstanzenfilter::TFormDlgInstanzenfilter(QWidget* AOwner, int ANr, const std::string& ABezeichnung,
                                                 const std::string& AMaske)
    : QDialog(AOwner), FOldMask(AMaske)
{
  setObjectName(QStringLiteral("FormDlgInstanzenfilter"));
  setWindowTitle(Txt("Tarnik-Parameter ändern"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFixedSize(420, 300);
  TFormBuilder B(this);
  B.Label(QStringLiteral("Label1"), Txt("Nummer:"), 12, 12, 90);
  B.Label(QStringLiteral("lNummer"), QString::number(ANr), 110, 12, 290);
  B.Label(QStringLiteral("Label2"), Txt("Bezeichnung:"), 12, 32, 90);
  B.Label(QStringLiteral("lBezeichnung"), ToQString(ABezeichnung), 110, 32, 290);
  B.Label(QStringLiteral("Label3"), Txt("Sichtbare Busadressen:"), 12, 56, 200);
  clbInstanzenfilter = new QListWidget(this);
  clbInstanzenfilter->setObjectName(QStringLiteral("clbInstanzenfilter"));
  // Four columns of eight: the entries run top to bottom and wrap into the next column. The
  // cells have a fixed size and the list is as high as eight rows and its frame, so every
  // address is in view at once and nothing is left to scroll to. The view wraps before an
  // entry that would end on its last pixel row, hence one pixel more; and it keeps no room
  // for a scroll bar that can never be needed.
  const QSize Cell(96, 18);
  clbInstanzenfilter->setFlow(QListView::TopToBottom);
  clbInstanzenfilter->setWrapping(true);
  clbInstanzenfilter->setGridSize(Cell);
  clbInstanzenfilter->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  clbInstanzenfilter->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const int Frame = 2 * clbInstanzenfilter->frameWidth();
  clbInstanzenfilter->setGeometry(12, 76, 396, AddressRows * Cell.height() + 1 + Frame);
  QPushButton* Alle = B.Button(QStringLiteral("btnAlleMarkieren"), Txt("alle &markieren"), 12, 232, 140);
  QPushButton* Keine = B.Button(QStringLiteral("btnMarkaufheben"), Txt("Markierungen auf&heben"), 160, 232, 160);
  bbtnUebertragen = B.Button(QStringLiteral("bbtnUebertragen"), Txt("&Übertragen"), 232, 266, 86);
  bbtnUebertragen->setToolTip(Txt("DSfG-Einstellungen speichern"));
  bbtnUebertragen->setDefault(true);
  bbtnCancel = B.Button(QStringLiteral("bbtnCancel"), Txt("&Abbruch"), 322, 266, 86);
  bbtnCancel->setToolTip(Txt("Beenden ohne Speichern"));

  FResult.clear();
  bbtnUebertragen->setEnabled(false);
  SetMaske(AMaske);

  connect(clbInstanzenfilter, &QListWidget::itemChanged, this, &TFormDlgInstanzenfilter::clbInstanzenfilterClickCheck);
  connect(Alle, &QPushButton::clicked, this, &TFormDlgInstanzenfilter::btnAlleMarkierenClick);
  connect(Keine, &QPushButton::clicked, this, &TFormDlgInstanzenfilter::btnMarkaufhebenClick);
  connect(bbtnUebertragen, &QPushButton::clicked, this, &TFormDlgInstanzenfilter::bbtnUebertragenClick);
  connect(bbtnCancel, &QPushButton::clicked, this, &TFormDlgInstanzenfilter::bbtnCancelClick);
}

void TFormDlgInstanzenfilter::SetMaske(const std::string& AMaske)
{
  const QSignalBlocker Quiet(clbInstanzenfilter);
  clbInstanzenfilter->clear();
  for (int I = 0; I < AddressCount; ++I)
  {
    auto* Item = new QListWidgetItem(QString(QChar(65 + I)), clbInstanzenfilter);
    Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
    Item->setCheckState(Qt::Unchecked);
  }
  // The k-th character from the right belongs to the k-th address.
  const size_t Count = std::min<size_t>(AMaske.size(), AddressCount);
  for (size_t K = 0; K < Count; ++K)
    if (AMaske[AMaske.size() - 1 - K] == '1')
      clbInstanzenfilter->item(static_cast<int>(K))->setCheckState(Qt::Checked);
}

std::string TFormDlgInstanzenfilter::GetMaske() const
{
  std::string Mask;
  for (int I = 0; I < clbInstanzenfilter->count(); ++I)
    Mask.insert(Mask.begin(), clbInstanzenfilter->item(I)->checkState() == Qt::Checked ? '1' : '0');
  return PadLeft(Mask.substr(0, MaskLength), '0', MaskLength);
}

void TFormDlgInstanzenfilter::clbInstanzenfilterClickCheck()
{
  bbtnUebertragen->setEnabled(GetMaske() != FOldMask);
}

void TFormDlgInstanzenfilter::MarkAll(bool ATicked)
{
  {
    const QSignalBlocker Quiet(clbInstanzenfilter);
    for (int I = 0; I < clbInstanzenfilter->count(); ++I)
      clbInstanzenfilter->item(I)->setCheckState(ATicked ? Qt::Checked : Qt::Unchecked);
  }
  clbInstanzenfilterClickCheck();
}

void TFormDlgInstanzenfilter::btnAlleMarkierenClick()
{
  MarkAll(true);
}

void TFormDlgInstanzenfilter::btnMarkaufhebenClick()
{
  MarkAll(false);
}

void TFormDlgInstanzenfilter::bbtnUebertragenClick()
{
  FResult = GetMaske();
  accept();
}

void TFormDlgInstanzenfilter::bbtnCancelClick()
{
  if (bbtnUebertragen->isEnabled())
  {
    if (!ConfirmDiscardChanges(this))
      return;
  }
  QDialog::reject();
}

void TFormDlgInstanzenfilter::reject()
{
  bbtnCancelClick();
}
