// The Start tab: the way to reach the unit, the confirmation boxes, the stations of the
// settings file with their cross-filling, the port list and the start of the device read.
#include "ui/window/main_window.h"
#include "ui/pages/parameter_list/parameter_list_page.h"

#include "device/device_access.h"
#include "foundation/string_helpers.h"
#include "link/serial.h"
#include "ui/shared/dialog_service.h"
#include "ui/dialogs/modem_konfig_dialog.h"
#include "ui/window/page_control_lock.h"
#include "ui/pages/pages.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/ui_colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QStandardItemModel>
#include <algorithm>

namespace
{
// The three station lists, in the order the window keeps their objects.
const char* const StationLists[] = {"cbStartStationsname", "cbStartRufnummer", "cbStartIPAdresse"};

int StationListIndex(const QComboBox* ACombo)
{
  for (int I = 0; I < 3; ++I)
    if (ACombo->objectName() == QLatin1String(StationLists[I]))
      return I;
  return -1;
}

// The fields the write buttons colour; all go back to normal before a read from the Start tab.
const char* const WriteFields[] = {
    "EKennung",      "EBusAdr",        "cbDSfGBaudRate",   "EPw1",          "EPW2",
    "EPW3",          "EPW4",           "EIPAdr",           "ESubNetMask",   "EGateWay",
    "EServerAdr",    "EDevPort",       "EIPTime",          "ePortTime",     "cbModusGPRS",
    "eAPNGPRS",      "ePasswortGPRS",  "eUserGPRS",        "eServerGPRS",   "ePortGPRS",
    "eTCPListenGPRS", "ePIN",          "eAutoIP1GPRS",     "eAutoIP2GPRS",  "eIPTimeGPRS",
    "ePortTimeGPRS", "eIPTimeZeitSynch", "ePortTimeZeitSynch", "eRufNrTimeZeitSynch", "EGMTDiff",
    "eZyklusTime",   "eRasterGP",      "eNATXP_IPAdr",     "eNATXP_NWMaske", "eNATXP_Gateway",
    "eNATXP_Port",   "eNATXP_Rings"};
} // namespace

bool IsValidTcpPort(const QString& AText)
{
  if (AText.isEmpty() || AText.size() > 5)
    return false;
  for (QChar C : AText)
    if (C < QLatin1Char('0') || C > QLatin1Char('9'))
      return false;
  const int Port = AText.toInt();
  return Port >= 1 && Port <= 65535;
}

void TFormMainPendrix::FillCOMList()
{
  auto* Combo = Control<QComboBox>("cbStartCOM");
  if (Combo == nullptr || !FSerial)
    return;
  Combo->clear();
  for (const std::string& Port : FSerial->Ports())
    Combo->addItem(ToQString(Port));
  if (Combo->count() > 0)
    Combo->setCurrentIndex(0);
}

void TFormMainPendrix::rbStartOnlineClick()
{
  SetStatusLamp(0);
  if (FDevice)
    FDevice->FDeviceRead = false;
  UpdateControls(false);
  const TStartMode Mode = StartMode();
  if (Mode == TStartMode::Modem)
  {
    LoadStationLists("M");
    for (const char* Name : {"cbStartStationsname", "cbStartRufnummer", "eStartPasswort"})
      SetControlText(Name, {});
  }
  else if (Mode == TStartMode::Netzwerk)
  {
    LoadStationLists("I");
    for (const char* Name : {"cbStartStationsname", "cbStartIPAdresse", "eStartPort", "eStartPasswort"})
      SetControlText(Name, {});
  }
}

void TFormMainPendrix::rbStartOfflineClick()
{
  Disconnect();
  SetStatusConnection("Offline");
  UpdateControls(false);
  // Offline the work is the opened file alone: the participants of the unit that was online
  // last are no part of it, nor of its text export.
  if (FDevice)
  {
    FDevice->FTelegramType.clear();
    FDevice->FTeilnehmer.clear();
  }
  if (FParameterList)
  {
    FParameterList->ClearParameterListView();
    FParameterList->ShowDSfGTeilnehmer();
  }
  SetControlEnabled("btnParaOfflineSpeichern", false);
  FOfflineModified = false;
  FOfflineFileName.clear();
}

void TFormMainPendrix::cbStartCOMChange()
{
  SetStatusLamp(0);
  if (FDevice)
    FDevice->FDeviceRead = false;
  UpdateControls(false);
}

void TFormMainPendrix::ClearStationObjects()
{
  for (int I = 0; I < 3; ++I)
  {
    if (auto* Combo = Control<QComboBox>(StationLists[I]))
      for (int Item = 0; Item < Combo->count(); ++Item)
        Combo->setItemData(Item, QVariant());
    FStationObjects[static_cast<size_t>(I)].clear();
  }
}

void TFormMainPendrix::FillStationCombo(QComboBox* ACombo, TStationList& AItems, bool AKeepText)
{
  const int List = StationListIndex(ACombo);
  if (List < 0)
    return;
  const QString Typed = ACombo->currentText();
  // Sorted as the list control sorts: alphabetically, letter case not significant. Each text
  // is converted and folded once, not at every comparison.
  struct TSortItem
  {
    QString Key;
    QString Text;
    TStationListItem* Item;
  };
  std::vector<TSortItem> Sorted;
  Sorted.reserve(AItems.size());
  for (TStationListItem& Item : AItems)
  {
    QString Text = ToQString(Item.Text);
    Sorted.push_back({CaseBlindKey(Text), std::move(Text), &Item});
  }
  std::stable_sort(Sorted.begin(), Sorted.end(), [](const TSortItem& A, const TSortItem& B) { return A.Key < B.Key; });
  ACombo->clear();
  auto& Objects = FStationObjects[static_cast<size_t>(List)];
  Objects.clear();
  // The rows go in at once: adding them one by one let the list react to every row.
  QList<QStandardItem*> Rows;
  Rows.reserve(static_cast<qsizetype>(Sorted.size()));
  for (auto& [Key, Text, Item] : Sorted)
  {
    TStationDataObj* Object = Item->Object.get();
    Objects.push_back(std::move(Item->Object));
    auto* Row = new QStandardItem(Text);
    Row->setData(QVariant::fromValue(reinterpret_cast<quintptr>(Object)), Qt::UserRole);
    Rows.append(Row);
  }
  // A combo box keeps its items in a standard item model (none of ours is given another).
  static_cast<QStandardItemModel*>(ACombo->model())->invisibleRootItem()->appendRows(Rows);
  ACombo->setCurrentIndex(-1);
  ACombo->setEditText(AKeepText ? Typed : QString());
}

void TFormMainPendrix::LoadStationLists(const std::string& AKind)
{
  if (!FIni)
    return;
  TStationList Names;
  TStationList Addresses;
  FIni->GetStationList(&Names, &Addresses, AKind);
  FillStationCombo(Control<QComboBox>("cbStartStationsname"), Names, true);
  FillStationCombo(Control<QComboBox>(AKind == "M" ? "cbStartRufnummer" : "cbStartIPAdresse"), Addresses, true);
}

const TStationDataObj* TFormMainPendrix::StationObject(const char* AList, int AIndex) const
{
  auto* Combo = Control<QComboBox>(AList);
  if (Combo == nullptr || AIndex < 0 || AIndex >= Combo->count())
    return nullptr;
  return reinterpret_cast<const TStationDataObj*>(Combo->itemData(AIndex).value<quintptr>());
}

int TFormMainPendrix::FindStationItem(QComboBox* ACombo) const
{
  const QString Text = ACombo->currentText();
  for (int I = 0; I < ACombo->count(); ++I)
    if (ACombo->itemText(I).compare(Text, Qt::CaseInsensitive) == 0)
      return I;
  return -1;
}

void TFormMainPendrix::cbStartStationsnameChange()
{
  auto* Combo = Control<QComboBox>("cbStartStationsname");
  const TStationDataObj* Station = StationObject("cbStartStationsname", FindStationItem(Combo));
  if (Station == nullptr)
    return;
  const TStartMode Mode = StartMode();
  if (Mode == TStartMode::Modem)
    SetControlText("cbStartRufnummer", Station->Data.Address);
  else if (Mode == TStartMode::Netzwerk)
  {
    std::string Rest = Station->Data.Address;
    const std::string Host = CutString(Rest, ':');
    SetControlText("cbStartIPAdresse", Host);
    SetControlText("eStartPort", Rest);
  }
}

void TFormMainPendrix::cbStartStationsnameSelect()
{
  SetControlText("eStartPasswort", {});
  cbStartStationsnameChange();
}

void TFormMainPendrix::cbStartRufnummerChange()
{
  auto* Combo = Control<QComboBox>("cbStartRufnummer");
  if (const TStationDataObj* Station = StationObject("cbStartRufnummer", FindStationItem(Combo)))
    SetControlText("cbStartStationsname", Station->Data.Name);
}

void TFormMainPendrix::cbStartRufnummerSelect()
{
  SetControlText("eStartPasswort", {});
  cbStartRufnummerChange();
}

void TFormMainPendrix::cbStartIPAdresseChange()
{
  auto* Combo = Control<QComboBox>("cbStartIPAdresse");
  const TStationDataObj* Station = StationObject("cbStartIPAdresse", FindStationItem(Combo));
  if (Station == nullptr)
    return;
  SetControlText("cbStartStationsname", Station->Data.Name);
  std::string Rest = Station->Data.Address;
  CutString(Rest, ':');
  SetControlText("eStartPort", Rest);
}

void TFormMainPendrix::cbStartIPAdresseSelect()
{
  SetControlText("eStartPasswort", {});
  cbStartIPAdresseChange();
}

void TFormMainPendrix::sbtnStartCheckCOMsClick()
{
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (FSerial)
    FSerial->RefreshAllPorts();
  FillCOMList();
  QApplication::restoreOverrideCursor();
}

void TFormMainPendrix::btnStartModemKonfigClick()
{
  if (!FIni)
    return;
  TFormModemKonfig Dialog(this, FSerial.get(), FExeDir);
  Dialog.SetEinstellungen(FIni->GetModemCOM(), FIni->GetModemModel(), FIni->GetDialMode(), FIni->GetPIN());
  if (Dialog.exec() != QDialog::Accepted)
    return;
  // A refused write has shown its message; the settings after it are not tried.
  FIni->SetModemCOM(Dialog.COM) && FIni->SetModemModel(Dialog.Model) && FIni->SetDialMode(Dialog.DialMode) &&
      FIni->SetPIN(Dialog.PIN);
}

bool TFormMainPendrix::CheckStartInputs()
{
  const TStartMode Mode = StartMode();
  auto Fail = [this](const QString& AMessage)
  {
    TDialogService::MessageBox(this, TMsgType::Fehler, TMsgButtons::Ok, AMessage);
    return false;
  };
  auto Empty = [this](const char* AName) { return GetControlText(AName).empty(); };
  if (Mode == TStartMode::Seriell)
  {
    auto* Combo = Control<QComboBox>("cbStartCOM");
    if (Combo == nullptr || Combo->currentIndex() < 0)
      return Fail(Txt("Serielle Schnittstelle ist nicht ausgewählt !"));
    return true;
  }
  if (Mode != TStartMode::Modem && Mode != TStartMode::Netzwerk)
    return true;
  if (Empty("cbStartStationsname"))
    return Fail(Txt("Stationsname ist nicht eingegeben !"));
  if (Empty("eStartPasswort"))
    return Fail(Txt("Login-Passwort ist nicht eingegeben !"));
  if (Mode == TStartMode::Netzwerk)
  {
    if (Empty("cbStartIPAdresse"))
      return Fail(Txt("IP-Adresse ist nicht eingegeben !"));
    if (Empty("eStartPort"))
      return Fail(Txt("Port ist nicht eingegeben !"));
  }
  else if (Empty("cbStartRufnummer"))
    return Fail(Txt("Rufnummer ist nicht eingegeben !"));

  // The station list keeps its fields apart with "|" and each station on a line of its own:
  // such a text would break the stored list. A control character (the command line can hand
  // one over) would also end the login telegram early. A port beyond the 16-bit range would
  // reach another port than the one typed.
  struct TTextField
  {
    const char* Control;
    const char* Label;
    bool Stored;
  };
  const TTextField Fields[] = {
      {"cbStartStationsname", "Stationsname", true},
      {Mode == TStartMode::Netzwerk ? "cbStartIPAdresse" : "cbStartRufnummer",
       Mode == TStartMode::Netzwerk ? "IP-Adresse" : "Rufnummer", true},
      {"eStartPasswort", "Login-Passwort", false},
  };
  for (const TTextField& Field : Fields)
  {
    // The unit and the settings file take single-byte text: a character beyond it would be
    // stored and sent as "?" without a word.
    const QString Typed = ControlQText(Field.Control);
    if (std::any_of(Typed.begin(), Typed.end(), [](QChar C) { return C.unicode() > 0xFF; }))
      return Fail(QString::fromLatin1(Field.Label) +
                  QString::fromUtf8(" enthält Zeichen, die nicht übertragen werden können !"));
    const std::string Text = GetControlText(Field.Control);
    if (Field.Stored && Text.find('|') != std::string::npos)
      return Fail(QString::fromLatin1(Field.Label) + QStringLiteral(" darf das Zeichen \"|\" nicht enthalten !"));
    if (std::any_of(Text.begin(), Text.end(), [](char C) { return static_cast<unsigned char>(C) < 32; }))
      return Fail(QString::fromLatin1(Field.Label) + QStringLiteral(" darf keine Steuerzeichen enthalten !"));
  }
  if (Mode == TStartMode::Netzwerk && !IsValidTcpPort(ToQString(GetControlText("eStartPort"))))
    return Fail(QStringLiteral("Port muss eine Zahl von 1 bis 65535 sein !"));
  return true;
}

void TFormMainPendrix::ResetWriteFieldColors()
{
  for (const char* Name : WriteFields)
    SetControlColor(Name, TControlColor::clWindow);
  SetControlColor("chbModemResetGPRS", TControlColor::clBtnFace);
  for (int Row = 1; Row <= 31; ++Row)
    for (int Col = 1; Col <= 4; ++Col)
      if (TNATParaObj* Cell = NATParaObj(Row, Col))
      {
        Cell->Changed = 0;
        Cell->Color = clWindow();
      }
  RepaintNATGrids();
}

void TFormMainPendrix::BtnStartDevReadClick()
{
  if (!CheckStartInputs())
    return;
  const TStartMode Mode = StartMode();
  if ((Mode == TStartMode::Modem || Mode == TStartMode::Netzwerk) && FIni)
  {
    const bool Modem = Mode == TStartMode::Modem;
    const std::string Kind = Modem ? "M" : "I";
    const std::string Address = Modem ? GetControlText("cbStartRufnummer")
                                      : GetControlText("cbStartIPAdresse") + ":" + GetControlText("eStartPort");
    // One reading of the settings file serves the lists, the store and the lists again.
    const TIniFile::TReadOnce ReadOnce(*FIni);
    // The names as the list holds them, so a known station keeps its entry number.
    TStationList Names;
    FIni->GetStationList(&Names, nullptr, Kind);
    if (!FIni->WriteStation(Names, Kind, GetControlText("cbStartStationsname"), Address))
      return;
    LoadStationLists(Kind);
  }

  {
    TPageControlLock Lock(FPC);
    struct TAfterRead
    {
      TFormMainPendrix* Window;
      ~TAfterRead()
      {
        if (auto* Reset = Window->Control<QCheckBox>("chbModemResetGPRS"))
          Reset->setCheckState(Qt::Unchecked);
        Window->FSavedTCPListen.clear();
        // The read ends with the normal cursor, also when an error left it early.
        Window->SetHourglass(false);
      }
    } AfterRead{this};
    ResetWriteFieldColors();
    ResetFwUpdStatus();
    if (ReadDeviceData(false, true, true))
      SetActivePage("tsAllgParameter");
  }
}
