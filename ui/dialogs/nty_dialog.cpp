/*
 * Builds and drives the message-type mask dialog. The constructor lays out the check list, loads
 * the known types from DNTY.dat, adds an item for each mask letter the file does not know, and
 * ticks the items whose letter is in the old mask. Each item's text ends in "(L)", and the letter
 * is read back from that text by NTYItemLetter rather than stored elsewhere. Each tick change
 * compares the ticked letters with the old mask to enable Übertragen, which hands them out through
 * ResultMask; cancelling asks first only while that button is enabled.
 */
#include "ui/dialogs/nty_dialog.h"

#include "foundation/string_helpers.h"
#include "foundation/text_file_stream.h"
#include "platform/event_processing.h"
#include "ui/shared/check_list_box.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/form_builder.h"
#include "ui/pages/nty/nty_data.h"
#include "ui/shared/qt_text.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

#include <algorithm>

char NTYItemLetter(const QString& AItemText)
{
  const std::string Text = ToBytes(AItemText);
  // For "Alarm (A)" the second-to-last byte is 'A'; texts shorter than two bytes give NUL.
  return Text.size() >= 2 ? Text[Text.size() - 2] : '\0';
}

TFormDlgNTY::TFormDlgNTY(QWidget* AOwner, const std::string& ABusadresse, const std::string& AMaske,
                         const std::string& ADataDir)
    : QDialog(AOwner), FDataDir(ADataDir), FOldMask(AMaske.substr(0, std::min(AMaske.size(), NTYMaxMaskLength)))
{
  BuildForm(ABusadresse);
  // Übertragen starts disabled; the ticking in InitNTYMaske runs under a signal blocker, so it
  // does not enable it.
  Control<QPushButton>("bbtnUebertragen")->setEnabled(false);
  InitNTYMaske();
  ResultMask.clear();
}

void TFormDlgNTY::BuildForm(const std::string& ABusadresse)
{
  setObjectName(QStringLiteral("FormDlgNTY"));
  setWindowTitle(QStringLiteral("Nachrichtentypen definieren"));
  setFixedSize(440, 380);
  setModal(true);
  TFormBuilder B(this);
  B.Label(QStringLiteral("lBusadresse"), Txt("Busadresse:") + QStringLiteral(" ") + ToQString(ABusadresse), 12, 10,
          300);
  QGroupBox* Group =
      B.Group(QStringLiteral("gbNTY"), Txt("Nachrichtentypen der Aufmerksamkeits-Telegramme"), 8, 32, 424, 290);
  FList = new TCheckListBox(Group);
  FList->setObjectName(QStringLiteral("clbNTY"));
  FList->setGeometry(10, 20, 404, 226);
  TFormBuilder G(Group);
  G.Button(QStringLiteral("btnAlleMarkieren"), Txt("alle &markieren"), 10, 254, 160);
  G.Button(QStringLiteral("btnMarkaufheben"), Txt("Markierungen auf&heben"), 178, 254, 160);
  QPushButton* Uebertragen = B.Button(QStringLiteral("bbtnUebertragen"), Txt("&Übertragen"), 220, 340, 100);
  Uebertragen->setToolTip(Txt("DSfG-Einstellungen speichern"));
  QPushButton* Cancel = B.Button(QStringLiteral("bbtnCancel"), Txt("&Abbruch"), 328, 340, 100);
  Cancel->setToolTip(Txt("Beenden ohne Speichern"));

  // itemChanged fires for any change of an item, ticks included, and the handler recomputes the
  // whole mask each time.
  connect(FList, &QListWidget::itemChanged, this, &TFormDlgNTY::clbNTYClickCheck);
  connect(Control<QPushButton>("btnAlleMarkieren"), &QPushButton::clicked, this, &TFormDlgNTY::btnAlleMarkierenClick);
  connect(Control<QPushButton>("btnMarkaufheben"), &QPushButton::clicked, this, &TFormDlgNTY::btnMarkaufhebenClick);
  connect(Uebertragen, &QPushButton::clicked, this, &TFormDlgNTY::bbtnUebertragenClick);
  connect(Cancel, &QPushButton::clicked, this, &TFormDlgNTY::bbtnCancelClick);
}

namespace
{
// The list's alphabetical order: letter case not significant; an item goes after its equals.
bool SortsBefore(const QString& A, const QString& B) { return A.compare(B, Qt::CaseInsensitive) < 0; }

QListWidgetItem* NewItem(const QString& AText)
{
  auto* Item = new QListWidgetItem(AText);
  Item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
  Item->setCheckState(Qt::Unchecked);
  return Item;
}
} // namespace

void TFormDlgNTY::AddSorted(const QString& AText)
{
  // The first row that sorts after the text (the list is sorted, so halving finds it).
  int Low = 0, High = FList->count();
  while (Low < High)
  {
    const int Mid = Low + (High - Low) / 2;
    // Equal texts move Low past them, so a new item goes after its equals: inserting "B" into "a",
    // "b", "b", "c" ends with Low 3.
    if (SortsBefore(AText, FList->item(Mid)->text()))
      High = Mid;
    else
      Low = Mid + 1;
  }
  FList->insertItem(Low, NewItem(AText));
}

void TFormDlgNTY::LoadNTYListe()
{
  // The blocker keeps clearing and filling from firing itemChanged and with it clbNTYClickCheck.
  const QSignalBlocker Quiet(FList);
  FList->clear();
  // The items are gathered first and sorted once, in the order inserting each one after its
  // equals would give: sorting item by item into the list cost the square of the file.
  QStringList Texts;
  try
  {
    // Others may read the file meanwhile, nobody may write it.
    TTextFileStream In(FDataDir + "DNTY.dat", TFileMode::fmRead);
    TEventPacer Events;
    while (In.Position() < In.Size())
    {
      Events.Poll();
      std::string Line;
      In.ReadLn(Line);
      char Letter = '\0';
      std::string Name;
      // Only lines that ParseDNTYLine accepts become items, as "Name (L)".
      if (ParseDNTYLine(Line, Letter, Name))
        Texts.append(ToQString(Name + " (" + std::string(1, Letter) + ")"));
    }
  }
  catch (const EStreamError&)
  {
    // A missing or unreadable file ends the reading; the items read so far stay.
  }
  std::vector<std::pair<QString, QString>> Sorted; // folded key, text
  Sorted.reserve(static_cast<size_t>(Texts.size()));
  for (QString& Text : Texts)
    Sorted.emplace_back(CaseBlindKey(Text), std::move(Text));
  // stable_sort keeps file order among equal keys, the same place AddSorted would give each item
  // after its equals.
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const auto& A, const auto& B) { return A.first < B.first; });
  for (const auto& Item : Sorted)
    FList->addItem(NewItem(Item.second));
}

void TFormDlgNTY::InitNTYMaske()
{
  LoadNTYListe();
  const QSignalBlocker Quiet(FList);
  // An old-mask letter that no item carries gets an "unbekannt" item so it can still show ticked;
  // a letter that occurs twice in the mask is found the second time and added once.
  for (char C : FOldMask)
  {
    bool Known = false;
    for (int Row = 0; Row < FList->count() && !Known; ++Row)
      Known = NTYItemLetter(FList->item(Row)->text()) == C;
    if (!Known)
      AddSorted(Txt("unbekanntes Aufmerksamkeits-Telegramm (%1)").arg(ToQString(std::string(1, C))));
  }
  for (int Row = 0; Row < FList->count(); ++Row)
  {
    const char Letter = NTYItemLetter(FList->item(Row)->text());
    FList->item(Row)->setCheckState(FOldMask.find(Letter) != std::string::npos ? Qt::Checked : Qt::Unchecked);
  }
}

std::string TFormDlgNTY::TickedMask() const
{
  // A letter DNTY.dat lists twice gives two items; it goes into the mask once.
  std::string Mask;
  for (int Row = 0; Row < FList->count(); ++Row)
  {
    const char Letter = NTYItemLetter(FList->item(Row)->text());
    // An item counts only when ticked and its letter is not in the mask yet, so the mask follows
    // the list's order.
    if (FList->item(Row)->checkState() == Qt::Checked && Mask.find(Letter) == std::string::npos)
      Mask += Letter;
  }
  return Mask;
}

void TFormDlgNTY::MarkAll(bool AChecked)
{
  {
    const QSignalBlocker Quiet(FList);
    for (int Row = 0; Row < FList->count(); ++Row)
      FList->item(Row)->setCheckState(AChecked ? Qt::Checked : Qt::Unchecked);
  }
  // Enabled regardless of the outcome; both callers then call clbNTYClickCheck, which sets the
  // button from the real comparison.
  Control<QPushButton>("bbtnUebertragen")->setEnabled(true);
}

void TFormDlgNTY::clbNTYClickCheck()
{
  // The comparison is of strings, order included: with old mask "BA" and A listed before B, the
  // same two ticks give "AB", which differs.
  Control<QPushButton>("bbtnUebertragen")->setEnabled(TickedMask() != FOldMask);
}

void TFormDlgNTY::btnAlleMarkierenClick()
{
  MarkAll(true);
  clbNTYClickCheck();
}

void TFormDlgNTY::btnMarkaufhebenClick()
{
  MarkAll(false);
  clbNTYClickCheck();
}

void TFormDlgNTY::bbtnUebertragenClick()
{
  // ResultMask is set before accept, so a caller reading it after the OK result gets the ticked
  // letters.
  ResultMask = TickedMask();
  accept();
}

void TFormDlgNTY::bbtnCancelClick()
{
  // The question comes only while something differs from the old mask; an answer other than Ja
  // keeps the dialog open.
  if (Control<QPushButton>("bbtnUebertragen")->isEnabled() &&
      TDialogService::MessageBox(this, TMsgType::Bestaetigung, TMsgButtons::JaNein,
                                 Txt("Einstellungen wurden geändert !\nAbbrechen ohne die Änderungen zu übertragen ?")) !=
          TMsgResult::Ja)
    return;
  reject();
}

void TFormDlgNTY::keyPressEvent(QKeyEvent* AEvent)
{
  // Only a bare Esc goes through the cancel question; other keys get the dialog's default
  // handling.
  if (AEvent->key() == Qt::Key_Escape && AEvent->modifiers() == Qt::NoModifier)
  {
    bbtnCancelClick();
    return;
  }
  QDialog::keyPressEvent(AEvent);
}
