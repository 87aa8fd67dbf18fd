// The NTY masks tab: the list of the masks of every bus address for one bus-address number,
// and the change of one mask through the dialog.
#include "ui/window/main_window.h"

#include "device/device_access.h"
#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"
#include "ui/shared/dialog_service.h"
#include "ui/pages/nty/nty_data.h"
#include "ui/dialogs/nty_dialog.h"
#include "ui/window/page_control_lock.h"
#include "ui/window/pendrix_application.h"
#include "ui/pages/pages.h"
#include "ui/shared/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

namespace
{
// The bus addresses of a DSfG bus, in list order.
const char BusLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_";

// One row of the list with the bus address it stands for and that address's mask.
class TNTYItem : public QTreeWidgetItem
{
public:
  TNTYItem(char ALetter, std::string AMask) : Letter(1, ALetter), Mask(std::move(AMask)) {}
  std::string Letter;
  std::string Mask;
};

// Switches a widget's repainting off for a scope and on again on every way out.
class TUpdatesSuspended
{
public:
  explicit TUpdatesSuspended(QWidget* AWidget) : FWidget(AWidget) { FWidget->setUpdatesEnabled(false); }
  ~TUpdatesSuspended() { FWidget->setUpdatesEnabled(true); }

private:
  QWidget* FWidget;
};
} // namespace

void TFormMainPendrix::FillNTYListView(bool AKeepSelection)
{
  auto* List = Control<QTreeWidget>("lvNTY");
  if (List == nullptr)
    return;
  int Select = 0;
  if (AKeepSelection && List->currentItem() != nullptr && List->currentItem()->isSelected())
    Select = List->indexOfTopLevelItem(List->currentItem());
  {
    TUpdatesSuspended Suspended(List);
    List->clear();
    const std::string Answer = FDevice ? FDevice->FAnswerA : std::string();
    std::vector<TNTYMaskRecord> Records;
    if (!Answer.empty())
    {
      // An empty answer names no masks either: the unit does not know the command.
      if (!ParseNTYAnswer(Answer, Records))
        TDialogService::MessageBox(this, TMsgType::Fehler, TMsgButtons::Ok,
                                   Txt("Funktion wird vom Gerät nicht unterstützt !"));
      else
      {
        const bool OnlyActive = GetControlChecked("chbNTYaktiveTeilnehmer");
        const std::string Teilnehmer = FDevice->FTeilnehmer;
        for (const char* L = BusLetters; *L != '\0'; ++L)
          if (!OnlyActive || Teilnehmer.find(*L) != std::string::npos)
          {
            auto* Item = new TNTYItem(*L, {});
            Item->setText(0, ToQString(std::string(1, *L)));
            List->addTopLevelItem(Item);
          }
        for (const TNTYMaskRecord& Record : Records)
          for (int Row = 0; Row < List->topLevelItemCount(); ++Row)
          {
            auto* Item = static_cast<TNTYItem*>(List->topLevelItem(Row));
            if (Item->Letter[0] != Record.Letter)
              continue;
            Item->setText(1, ToQString(Record.Shown));
            Item->Mask = Record.Mask;
            break;
          }
      }
    }
  }
  const bool HasRows = List->topLevelItemCount() > 0;
  SetControlEnabled("btnNTYAendern", HasRows);
  SetControlEnabled("pmiNTYAendern", HasRows);
  if (List->topLevelItemCount() > Select)
  {
    QTreeWidgetItem* Item = List->topLevelItem(Select);
    List->setCurrentItem(Item);
    Item->setSelected(true);
    List->scrollToItem(Item);
  }
}

void TFormMainPendrix::ReadNTYPage()
{
  // A failed read must not leave another bus-address number's masks in the list: a change
  // would then send one address's mask to another.
  if (!FDevice->ReadTeilnehmerliste() || !FDevice->ReadNTYMasken())
    FDevice->FAnswerA.clear();
  FillNTYListView(true);
}

void TFormMainPendrix::chbNTYaktiveTeilnehmerClick()
{
  FillNTYListView(false);
}

bool TFormMainPendrix::NTYChangeAllowed() const
{
  // The context menu and the double-click are offered exactly as the button is: with a
  // connection and a list to change.
  auto* Button = Control<QPushButton>("btnNTYAendern");
  return Button != nullptr && Button->isEnabled() && IsShown("btnNTYAendern") && FDevice && FDevice->FCommObj;
}

void TFormMainPendrix::btnNTYAendernClick()
{
  auto* List = Control<QTreeWidget>("lvNTY");
  if (!NTYChangeAllowed() || List == nullptr || List->currentItem() == nullptr || !List->currentItem()->isSelected())
    return;
  const auto* Row = static_cast<const TNTYItem*>(List->currentItem());
  TFormDlgNTY Dialog(this, Row->Letter, Row->Mask, FExeDir);
  if (Dialog.exec() != QDialog::Accepted)
    return;

  TPageControlLock Lock(FPC, Control<QPushButton>("btnNTYAendern"));
  const std::string Command = 'A' + GetControlText("EBusAdrNr_NTY") + Row->Letter + Dialog.ResultMask;
  const bool Ok = FDevice->SendCommandShortEcho(Command);
  TDialogService::PlainMessageBox(this, ApplicationTitle(),
                                  Ok ? Txt("NTY-Parametrierung erfolgreich") : Txt("NTY-Parametrierung fehlgeschlagen"));
  if (FDevice->FLineGone)
    return;
  ReadNTYPage();
}

void TFormMainPendrix::ConnectNTYHandlers()
{
  if (auto* Box = Control<QCheckBox>("chbNTYaktiveTeilnehmer"))
    connect(Box, &QCheckBox::clicked, this, &TFormMainPendrix::chbNTYaktiveTeilnehmerClick);
  if (auto* Button = Control<QPushButton>("btnNTYAendern"))
    connect(Button, &QPushButton::clicked, this, &TFormMainPendrix::btnNTYAendernClick);
  auto* List = Control<QTreeWidget>("lvNTY");
  auto* Menu = Control<QMenu>("pmNTY");
  auto* Aendern = Control<QAction>("pmiNTYAendern");
  if (List == nullptr || Menu == nullptr || Aendern == nullptr)
    return;
  connect(List, &QTreeWidget::itemDoubleClicked, this, [this] { btnNTYAendernClick(); });
  connect(Aendern, &QAction::triggered, this, &TFormMainPendrix::btnNTYAendernClick);
  connect(List, &QWidget::customContextMenuRequested, this,
          [this, List, Menu, Aendern](const QPoint& APos)
          {
            Aendern->setEnabled(NTYChangeAllowed());
            Menu->popup(List->viewport()->mapToGlobal(APos));
          });
}
