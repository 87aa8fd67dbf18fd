/*
 * Runs the parameter list tab: the list of the unit's parameters, or of an opened file's; changing
 * one value online or offline; and the export, backup, restore, data sheet and offline open and
 * save. FRows holds a copy of each shown parameter, and FRowSource holds each row's index in the
 * list it was filled from, so an offline change also reaches the matching item in FOfflineFile.
 * Online, a change is written and the unit is read again. Offline, it changes FOfflineFile and
 * sets the window's modified flag, which a successful offline save clears.
 */
#include "ui/pages/parameter_list/parameter_list_page.h"

#include "device/device_access.h"
#include "device/par_file.h"
#include "device/para_result_list.h"
#include "device/parameter_list_restore.h"
#include "foundation/file_path_text.h"
#include "foundation/string_helpers.h"
#include "ui/shared/dialog_service.h"
#include "ui/dialogs/dlg_instanzenfilter.h"
#include "ui/shared/field_writer.h"
#include "ui/window/main_window.h"
#include "ui/window/page_control_lock.h"
#include "ui/pages/pages.h"
#include "ui/dialogs/para_eingabe_dlg.h"
#include "ui/dialogs/para_restore_result_dlg.h"
#include "ui/pages/parameter_list/parameter_list_files.h"
#include "ui/window/pendrix_application.h"
#include "ui/print/data_sheet_print.h"
#include "ui/shared/qt_text.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QTreeWidget>
#include <algorithm>

namespace
{
// Qt filter syntax: each entry is a caption with patterns in brackets, and ";;" separates the
// entries.
const char* const ParFilter = "Parameter-Datei (*.par *.PAR);;Alle Dateien (*)";
const char* const TxtFilter = "Text-Datei (*.txt *.TXT);;Alle Dateien (*)";

// What a refused write answered, as the change message shows it.
QString RefusalText(int ACode)
{
  // Any other code, including 0 when no code was set, adds nothing, and the message is just the
  // failure text.
  switch (ACode)
  {
  case 21: return Txt(": Befehl wird vom Gerät nicht unterstützt");
  case 23: return Txt(": Parameteränderung ist nicht möglich");
  case 24: return Txt(": Befehl ist verboten (Zugang nicht erlaubt)");
  default: return {};
  }
}

// The chosen name comes back as the file system's bytes, ready for the open call.
bool AskFile(QWidget* AParent, TFileDialogRequest::TKind AKind, const char* ATitle, const char* AFilter,
             const QString& AProposed, std::string& AChosen)
{
  TFileDialogRequest Request;
  Request.Kind = AKind;
  Request.Title = Txt(ATitle);
  Request.Filter = Txt(AFilter);
  Request.FileName = AProposed;
  // False when the dialog is cancelled, and AChosen is left unchanged.
  if (!TDialogService::FileDialog(AParent, Request))
    return false;
  AChosen = PathBytes(Request.FileName);
  return true;
}
} // namespace

TParameterListPage::TParameterListPage(TFormMainPendrix& AWindow)
    : FWindow(AWindow), FOfflineFile(std::make_unique<TDTarnikDfueParaList>())
{
  // FList may be null; every use below checks it first.
  FList = FWindow.Control<QTreeWidget>("lvParameter");
  auto OnClick = [this](const char* AName, void (TParameterListPage::*AHandler)())
  {
    if (auto* Button = FWindow.Control<QAbstractButton>(AName))
      connect(Button, &QAbstractButton::clicked, this, AHandler);
  };
  OnClick("chbParaAenderbare", &TParameterListPage::chbParaAenderbareClick);
  OnClick("btnParaAendern", &TParameterListPage::btnParaAendernClick);
  OnClick("bbtnParaSpeichern", &TParameterListPage::bbtnParaSpeichernClick);
  OnClick("btnParaBackup", &TParameterListPage::btnParaBackupClick);
  OnClick("btnParaRestore", &TParameterListPage::btnParaRestoreClick);
  OnClick("btnParaDatenblatt", &TParameterListPage::btnParaDatenblattClick);
  OnClick("btnParaOfflineOeffnen", &TParameterListPage::btnParaOfflineOeffnenClick);
  OnClick("btnParaOfflineSpeichern", &TParameterListPage::btnParaOfflineSpeichernClick);
  if (FList != nullptr)
  {
    connect(FList, &QTreeWidget::itemSelectionChanged, this, &TParameterListPage::lvParameterSelectItem);
    // A double-click and the menu entry go through the button's handler, so they pass the same
    // checks.
    connect(FList, &QTreeWidget::itemDoubleClicked, this, [this] { btnParaAendernClick(); });
    connect(FList, &QWidget::customContextMenuRequested, this, &TParameterListPage::pmParameterPopup);
  }
  if (auto* Entry = FWindow.Control<QAction>("pmiParaAendern"))
    connect(Entry, &QAction::triggered, this, [this] { btnParaAendernClick(); });
}

TParameterListPage::~TParameterListPage() = default;

bool TParameterListPage::Offline() const
{
  // Offline work is chosen with the start tab's radio button.
  return FWindow.GetControlChecked("rbStartOffline");
}

void TParameterListPage::Message(TMsgType AType, const QString& AText)
{
  TDialogService::MessageBox(&FWindow, AType, TMsgButtons::Ok, AText);
}

int TParameterListPage::SelectedRow() const
{
  if (FList == nullptr)
    return -1;
  const QList<QTreeWidgetItem*> Selected = FList->selectedItems();
  // Only the first selected item counts. The result is -1 when nothing is selected.
  return Selected.isEmpty() ? -1 : FList->indexOfTopLevelItem(Selected.first());
}

const TDTarnikDfueParaListObj* TParameterListPage::RowObject(int ARow) const
{
  // Out-of-range rows, including -1 for no selection, give null rather than an element.
  return ARow >= 0 && ARow < RowCount() ? FRows[static_cast<size_t>(ARow)].get() : nullptr;
}

std::string TParameterListPage::Kennung() const
{
  return FWindow.GetControlText("EKennung");
}

// ---- The list ---------------------------------------------------------------------------------

void TParameterListPage::ClearRows()
{
  if (FList != nullptr)
    FList->clear();
  // FRows and FRowSource are cleared together, so they stay parallel to the list's rows.
  FRows.clear();
  FRowSource.clear();
}

void TParameterListPage::ClearParameterListView()
{
  ClearRows();
  // The file opened offline goes with its rows: saving can only write what was opened again.
  FOfflineFile->Clear();
  FOfflineType.clear();
  FWindow.SetControlEnabled("btnParaOfflineSpeichern", false);
  FWindow.SetControlEnabled("btnParaAendern", false);
}

void TParameterListPage::FillParameterListView(const std::string& AText, bool AOffline)
{
  TDTarnikDfueParaList Parsed;
  // Without a device, Parsed stays empty and the list is only cleared.
  if (FWindow.FDevice)
    FWindow.FDevice->ParseParameterTelegram(Parsed, AText, AOffline);
  FillFromList(Parsed, AOffline);
}

void TParameterListPage::FillFromList(const TDTarnikDfueParaList& AList, bool AOffline)
{
  if (FList == nullptr)
    return;
  // The selection is restored by position, not by parameter number: with row 5 selected, row 5 is
  // selected again if the new list has more than five rows, even if the filter changed what is
  // there.
  const int Remembered = std::max(SelectedRow(), 0);
  const bool OnlyChangeable = FWindow.GetControlChecked("chbParaAenderbare");
  FList->setUpdatesEnabled(false);
  {
    // Signals are blocked while the list is rebuilt, so itemSelectionChanged does not fire for
    // each clear and set. The button state is set once at the end.
    const QSignalBlocker Quiet(FList);
    ClearRows();
    QList<QTreeWidgetItem*> Items;
    for (int I = 0; I < AList.Count(); ++I)
    {
      const TDTarnikDfueParaListObj* Source = AList.Items(I);
      if (OnlyChangeable && !Source->Aenderbar)
        continue;
      std::string Wert = Source->Wert;
      // Online values are padded to the parameter's length, clamped to 0..255: with MaxLen 8,
      // "abc" becomes "abc" followed by five blanks. Values from a file stay as read.
      if (!AOffline)
        Wert = PadRight(Wert, ' ', static_cast<uint8_t>(std::clamp(Source->MaxLen, 0, 255)));
      // Each row gets its own copy, because AList is often a local list that ends with the caller.
      auto Row = std::make_unique<TDTarnikDfueParaListObj>();
      Row->SetData(Source->Nr, Wert, Source->MaxLen, Source->Bezeichnung, Source->Aenderbar, Source->Typ,
                   Source->Attribut, Source->ListTexte, Source->ListWerte);
      Items.append(new QTreeWidgetItem(
          QStringList{QString::number(Source->Nr), ToQString(Wert), ToQString(Source->Bezeichnung)}));
      FRows.push_back(std::move(Row));
      FRowSource.push_back(I);
    }
    FList->addTopLevelItems(Items);
    if (FList->topLevelItemCount() > Remembered)
    {
      QTreeWidgetItem* Item = FList->topLevelItem(Remembered);
      FList->setCurrentItem(Item);
      FList->scrollToItem(Item);
    }
  }
  FList->setUpdatesEnabled(true);
  FWindow.SetControlEnabled("btnParaAendern", IsSelectedParameterChangeable());
}

bool TParameterListPage::IsSelectedParameterChangeable() const
{
  const TDTarnikDfueParaListObj* Row = RowObject(SelectedRow());
  return Row != nullptr && Row->Aenderbar;
}

void TParameterListPage::ShowDSfGTeilnehmer()
{
  FWindow.SetControlText("pDSfGTeilnehmer", FWindow.FDevice ? FWindow.FDevice->FTeilnehmer : std::string());
}

void TParameterListPage::chbParaAenderbareClick()
{
  // Refills as online from an empty text, the same call RereadUnit makes.
  FillParameterListView({}, false);
}

void TParameterListPage::lvParameterSelectItem()
{
  FWindow.SetControlEnabled("btnParaAendern", IsSelectedParameterChangeable());
}

void TParameterListPage::pmParameterPopup(const QPoint& APos)
{
  auto* Menu = FWindow.Control<QMenu>("pmParameter");
  if (Menu == nullptr || FList == nullptr)
    return;
  // The menu entry follows the same rule as the button: on only for a selected changeable row.
  FWindow.SetControlEnabled("pmiParaAendern", IsSelectedParameterChangeable());
  Menu->popup(FList->viewport()->mapToGlobal(APos));
}

// ---- Changing one parameter -------------------------------------------------------------------

bool TParameterListPage::AskNewValue(const TDTarnikDfueParaListObj& AItem, std::string& AValue)
{
  std::unique_ptr<QDialog> Dialog;
  TParaEingabeDlg* Value = nullptr;
  TFormDlgInstanzenfilter* Mask = nullptr;
  // Type "l" gets the filter dialog and every other type gets the value dialog. Only one of Mask
  // and Value is set, which picks the result read at the end.
  if (AItem.Typ == "l")
    Dialog.reset(Mask = new TFormDlgInstanzenfilter(&FWindow, AItem.Nr, AItem.Bezeichnung, AItem.Wert));
  else
    Dialog.reset(Value = new TParaEingabeDlg(&FWindow, AItem.Nr, AItem.Bezeichnung, AItem.Wert, AItem.Typ,
                                             AItem.ListTexte, AItem.ListWerte));
  Dialog->setWindowTitle(Txt("Parameter ändern"));
  // Nothing is sent offline, so the transfer button is relabelled OK.
  if (Offline())
    if (auto* Transfer = Dialog->findChild<QPushButton*>(QStringLiteral("bbtnUebertragen")))
      Transfer->setText(Txt("&OK"));
  if (Dialog->exec() != QDialog::Accepted)
    return false;
  AValue = Mask != nullptr ? Mask->Result() : Value->Result();
  return true;
}

void TParameterListPage::btnParaAendernClick()
{
  const int Row = SelectedRow();
  const TDTarnikDfueParaListObj* Item = RowObject(Row);
  if (Item == nullptr)
    return;
  if (!Item->Aenderbar)
  {
    Message(TMsgType::Informationen, Txt("Der Parameter '") + ToQString(Item->Bezeichnung) +
                                         Txt("' ist nicht einstellbar."));
    return;
  }
  // The row's parameter as it was when the dialog opened: the list may be refilled later on.
  const TDTarnikDfueParaListObj Parameter = *Item;
  std::string Value;
  if (!AskNewValue(Parameter, Value))
    return;
  // Any start mode other than None writes to the unit. Without one, the change is applied only
  // when offline is chosen, and otherwise nothing happens.
  if (FWindow.StartMode() != TStartMode::None)
    ChangeOnline(Parameter, Value);
  else if (Offline())
    ChangeOffline(Row, Value);
}

void TParameterListPage::ChangeOnline(const TDTarnikDfueParaListObj& AItem, const std::string& AValue)
{
  if (!FWindow.FDevice)
    return;
  TDeviceAccess& Device = *FWindow.FDevice;
  const std::string Nr = ParaNrText(AItem.Nr);
  // The button is off for the run and on again in every case, also when the list read again
  // offers no change for the row now selected.
  TPageControlLock Lock(FWindow.PC(), FWindow.Control<QPushButton>("btnParaAendern"));

  // A value is written without its trailing blanks first; only a refusal over a standing line
  // tries it once more as it stands. The message tells what the last attempt gave.
  int Code = 0;
  std::string Trimmed = TrimRightChar(AValue, ' ');
  // For "12" followed by blanks, "12" is tried first, and the value with its blanks is tried only
  // if that fails while the line still stands.
  bool Written = Device.WriteParameter(Nr, Trimmed, Code);
  if (!Written && !Device.FLineGone)
  {
    // The code is cleared before the retry, so the message never shows the first attempt's
    // refusal.
    Code = 0;
    std::string Whole = AValue;
    Written = Device.WriteParameter(Nr, Whole, Code);
  }
  const QString Text = Written ? Txt("Parametrierung erfolgreich") : Txt("Parametrierung fehlgeschlagen") + RefusalText(Code);
  TDialogService::PlainMessageBox(&FWindow, ApplicationTitle(), Text);
  // Over a lost line there is nothing to read back.
  if (Device.FLineGone)
    return;
  RereadUnit(false);
}

void TParameterListPage::ChangeOffline(int ARow, const std::string& AValue)
{
  if (ARow < 0 || ARow >= RowCount() || FList == nullptr)
    return;
  // The list shows the value in full, while the row and the file item keep it cut to WertLen.
  FList->topLevelItem(ARow)->setText(1, ToQString(AValue));
  const std::string Cut = CutToWidth(AValue, TDTarnikDfueParaListObj::WertLen);
  FRows[static_cast<size_t>(ARow)]->Wert = Cut;
  // FRowSource maps the row to its item in the opened file. A null item leaves the file unchanged.
  if (TDTarnikDfueParaListObj* Source = FOfflineFile->Items(FRowSource[static_cast<size_t>(ARow)]))
    Source->Wert = Cut;
  FWindow.FOfflineModified = true;
}

void TParameterListPage::RereadUnit(bool AHourglass)
{
  if (FWindow.FDevice)
    FWindow.FDevice->ReadDeviceData(true, false, false);
  // The read ends its own hourglass; a restore keeps one until the list is filled again.
  if (AHourglass)
    FWindow.SetHourglass(true);
  FillParameterListView({}, false);
  ShowDSfGTeilnehmer();
}

// ---- Files ------------------------------------------------------------------------------------

bool TParameterListPage::SaveParameterListAsText(const std::string& AFileName)
{
  std::vector<const TDTarnikDfueParaListObj*> Items;
  TDTarnikDfueParaList Parsed;
  if (Offline())
  {
    // Offline the unit's last answer is no part of the work: the opened file is exported,
    // every parameter of it with the changes made, also those the changeable-only list hides.
    for (int I = 0; I < FOfflineFile->Count(); ++I)
      Items.push_back(FOfflineFile->Items(I));
  }
  else if (FWindow.FDevice)
  {
    // The telegram type is saved and put back around the parse, so an export leaves FTelegramType
    // as it was.
    const std::string Type = FWindow.FDevice->FTelegramType;
    FWindow.FDevice->ParseParameterTelegram(Parsed, {}, false);
    FWindow.FDevice->FTelegramType = Type;
    for (int I = 0; I < Parsed.Count(); ++I)
      Items.push_back(Parsed.Items(I));
  }
  // The participants line is taken from the panel, as shown.
  const std::string Text = ParameterListText(FWindow.GetControlText("pDSfGTeilnehmer"), Items);
  if (ReplaceFileWithText(AFileName, Text))
    return true;
  ShowGeneralError("Die Datei \"" + PathAsText(AFileName) + "\" konnte nicht angelegt werden.");
  return false;
}

void TParameterListPage::bbtnParaSpeichernClick()
{
  std::string FileName;
  if (AskFile(&FWindow, TFileDialogRequest::Save, "Parameter speichern unter", TxtFilter,
              ProposedExportName(Kennung()), FileName))
    SaveParameterListAsText(FileName);
}

bool TParameterListPage::LoadParFileOrSay(const std::string& AFileName, std::string& AText)
{
  // Only a telegram passes. An unreadable file gets its own message, and a file without a telegram
  // falls through to the message below.
  switch (LoadParFile(AFileName, AText))
  {
  case TParFileContent::Telegram:
    return true;
  case TParFileContent::Unreadable:
    Message(TMsgType::Fehler, Txt("Fehler beim Lesen der Parameter aus Datei"));
    return false;
  case TParFileContent::NoTelegram:
    break;
  }
  // Refused before anything is shown or sent: a cut file must not reach the unit in part.
  Message(TMsgType::Fehler, Txt("Ausgewählte Datei enthält keine gespeicherten Parameter !"));
  return false;
}

bool TParameterListPage::ReadUnitTelegram(std::string& AAnswer)
{
  TDeviceAccess& Device = *FWindow.FDevice;
  // Callers make sure FDevice is set before calling this.
  return Device.FOldGeneration ? Device.ReadParameterTelegramB(AAnswer) : Device.ReadParameterTelegramSB(AAnswer);
}

void TParameterListPage::btnParaBackupClick()
{
  if (!FWindow.FDevice)
    return;
  TDeviceAccess& Device = *FWindow.FDevice;
  std::string Answer;
  {
    // The scope ends before the file dialog opens, so the window is not held while the user
    // chooses a name.
    TWriteScope Scope(FWindow.PC(), FWindow);
    if (!ReadUnitTelegram(Answer))
      return;
  }
  std::string FabrikNr;
  // The serial number is taken from the answer just read and is used only for the proposed name.
  Device.GetParameterFromAnswer(FabrikNr, Device.FParamNr.FabrikNr);
  std::string FileName;
  if (!AskFile(&FWindow, TFileDialogRequest::Save, "Parameter sichern unter", ParFilter,
               ProposedBackupName(Device.FOldGeneration, Kennung(), FabrikNr), FileName))
    return;
  // The answer is saved exactly as the unit sent it.
  if (!WriteParFile(FileName, Answer))
    Message(TMsgType::Fehler, Txt("Fehler beim Schreiben der Parameter in Datei"));
}

void TParameterListPage::btnParaRestoreClick()
{
  if (!FWindow.FDevice)
    return;
  TDeviceAccess& Device = *FWindow.FDevice;
  std::string FileName;
  if (!AskFile(&FWindow, TFileDialogRequest::Open, "Parameterdatei auswählen", ParFilter, {}, FileName))
    return;
  std::string FileText;
  if (!LoadParFileOrSay(FileName, FileText))
    return;
  TParaResultList Results;
  TDTarnikDfueParaList Unit;
  {
    TWriteScope Scope(FWindow.PC(), FWindow);
    std::string Answer;
    if (!ReadUnitTelegram(Answer))
      return;
    // The reader ends its own hourglass; the writes that follow keep one.
    FWindow.SetHourglass(true);
    Device.ParseParameterTelegram(Unit, Answer, false);
    bool LineUp = true;
    // When the unit gave no parameters, nothing is compared or written and LineUp stays true. The
    // message at the end then reports that no parameters could be read.
    if (Unit.Count() > 0)
    {
      TDTarnikDfueParaList File;
      if (!Device.ParseParameterTelegram(File, FileText, false))
      {
        // The hourglass set above is turned off before the message, since this return skips the
        // read that would end it.
        FWindow.SetHourglass(false);
        Message(TMsgType::Fehler, Txt("Ausgewählte Datei enthält keine gespeicherten Parameter !"));
        return;
      }
      // Results collects each parameter that differed. A false result skips the read-back.
      LineUp = RestoreParameterDifferences(Device, Unit, File, Results);
    }
    // Over a lost line there is nothing to read back; the loss has been reported once.
    if (LineUp && !Device.FLineGone)
      RereadUnit(true);
  }
  // Three outcomes: differences were handled, the unit and the file already match, or the unit's
  // parameters could not be read.
  if (Results.Count() > 0)
  {
    TFormParaRestoreResultDlg Dialog(&FWindow, Results, FileName);
    Dialog.exec();
  }
  else if (Unit.Count() > 0)
    Message(TMsgType::Informationen, Txt("Die Parameter im Gerät und in der Parameterdatei sind identisch. "
                                         "Parametrierung nicht erforderlich !"));
  else
    Message(TMsgType::Fehler, Txt("Einspielen der Parameter ist nicht möglich. Es konnten keine aktuellen "
                                  "Geräteparameter gelesen werden !"));
}

void TParameterListPage::btnParaDatenblattClick()
{
  // A customer's sheet shows the unit as it is: after a firmware update (version, restored
  // values) only a new read can say so.
  if (FWindow.FDevice && FWindow.FDevice->FAnswersPredateFirmware)
  {
    Message(TMsgType::Warnung,
            Txt("Die Geräteparameter wurden seit dem Firmware-Update nicht neu gelesen. Das Datenblatt wird "
                "erst nach dem Lesen der aktuellen Geräteparameter gedruckt (Register 'Start' - Schalter '") +
                ToQString(FWindow.GetControlText("BtnStartDevRead")).remove(QLatin1Char('&')) + Txt("')."));
    return;
  }
  // The printer is made once and kept, so the choices made in the dialog carry over to the next
  // print.
  if (!FPrinter)
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (!TDialogService::PrinterDialog(&FWindow, *FPrinter))
    return;
  TDTarnikDfueParaList List;
  std::string Teilnehmer;
  if (FWindow.FDevice)
  {
    FWindow.FDevice->ParseParameterTelegram(List, {}, false);
    Teilnehmer = FWindow.FDevice->FTeilnehmer;
  }
  // A parameter missing from the list gives an empty value for the sheet.
  auto ValueOf = [&List](int ANr)
  {
    const TDTarnikDfueParaListObj* Item = List.FindByParaNr(ANr);
    return Item != nullptr ? Item->Wert : std::string();
  };
  TFormPrintDFUParameter Sheet(ValueOf(4), ValueOf(103), ValueOf(104), Teilnehmer, &List, FWindow.FLogoFile);
  std::string Error;
  if (!Sheet.Print(*FPrinter, Error))
    ShowGeneralError(Error);
}

void TParameterListPage::btnParaOfflineOeffnenClick()
{
  if (!FWindow.FDevice)
    return;
  // Unsaved offline changes are dropped only with the technician's consent.
  if (FWindow.FOfflineModified &&
      TDialogService::MessageBox(&FWindow, TMsgType::Warnung, TMsgButtons::JaNein,
                                 Txt("Parameter wurden offline geändert ! Änderungen verwerfen ?")) != TMsgResult::Ja)
    return;
  std::string FileName;
  if (!AskFile(&FWindow, TFileDialogRequest::Open, "Parameterdatei auswählen", ParFilter,
               PathQString(FWindow.FOfflineFileName), FileName))
    return;
  std::string Text;
  if (!LoadParFileOrSay(FileName, Text))
    return;
  // The file is parsed into a new list, so a failed parse leaves the file opened before, and its
  // rows, in place.
  auto Parsed = std::make_unique<TDTarnikDfueParaList>();
  if (!FWindow.FDevice->ParseParameterTelegram(*Parsed, Text, true))
  {
    Message(TMsgType::Fehler, Txt("Ausgewählte Datei enthält keine gespeicherten Parameter !"));
    return;
  }
  // Only a file that was read takes the place of the one before.
  FOfflineFile = std::move(Parsed);
  // The type is remembered so the offline save can build the same kind of telegram.
  FOfflineType = FWindow.FDevice->FTelegramType;
  FWindow.FOfflineFileName = FileName;
  FWindow.FOfflineModified = false;
  // Filled as offline, so the values are shown as the file holds them, without padding.
  FillFromList(*FOfflineFile, true);
  FWindow.SetControlEnabled("btnParaOfflineSpeichern", true);
}

void TParameterListPage::btnParaOfflineSpeichernClick()
{
  std::string FileName;
  if (!AskFile(&FWindow, TFileDialogRequest::Save, "Parameter speichern unter", ParFilter,
               PathQString(FWindow.FOfflineFileName), FileName))
    return;
  // Every parameter of the opened file goes back, with the changes made; a telegram that
  // cannot be built (an 'a' file) or holds nothing never replaces a file.
  std::vector<const TDTarnikDfueParaListObj*> Items;
  for (int I = 0; I < FOfflineFile->Count(); ++I)
    Items.push_back(FOfflineFile->Items(I));
  std::string Telegram;
  if (FWindow.FDevice)
    FWindow.FDevice->BuildParameterTelegram(FOfflineType, Items, Telegram);
  // An empty list is refused before any write. Without a device the telegram stays empty, and the
  // parameter-file writer refuses an empty text.
  if (Items.empty() || !WriteParFile(FileName, Telegram))
  {
    Message(TMsgType::Fehler, Txt("Fehler beim Schreiben der Parameter in Datei"));
    return;
  }
  // Only a successful save clears the flag that guards against dropping offline changes.
  FWindow.FOfflineModified = false;
}
