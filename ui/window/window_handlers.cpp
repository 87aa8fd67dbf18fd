// Binds the controls' events to the window's handlers.
#include "ui/window/main_window.h"

#include "ui/shared/edit_list.h"
#include "ui/pages/parameter_list/parameter_list_page.h"
#include "ui/pages/service/service_page.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// Each helper looks up a control by name and connects it only if a control of that type exists; a
// missing control is skipped without notice. Qt connections add up, so calling this a second time
// would run every handler twice.
void TFormMainPendrix::ConnectHandlers()
{
  auto OnClick = [this](const char* AName, void (TFormMainPendrix::*AHandler)())
  {
    if (auto* Button = Control<QAbstractButton>(AName))
      connect(Button, &QAbstractButton::clicked, this, AHandler);
  };
  // A radio button runs its handler when it becomes selected, by the user or by the program.
  auto OnSelect = [this](const char* AName, void (TFormMainPendrix::*AHandler)())
  {
    // toggled fires both for the button that becomes selected and for the one that loses
    // selection. Only the selected one runs the handler, so switching between two radio buttons
    // runs it once.
    if (auto* Button = Control<QRadioButton>(AName))
      connect(Button, &QRadioButton::toggled, this, [this, AHandler](bool AChecked)
              {
                if (AChecked)
                  (this->*AHandler)();
              });
  };
  // Typing runs the change handler; picking from the open list runs the select handler.
  auto OnStationList = [this](const char* AName, void (TFormMainPendrix::*AChange)(),
                              void (TFormMainPendrix::*ASelect)())
  {
    auto* Combo = Control<TEditList>(AName);
    if (Combo == nullptr)
      return;
    // textEdited fires only for typing, not for text set by the program.
    connect(Combo->lineEdit(), &QLineEdit::textEdited, this, AChange);
    connect(Combo, &TEditList::Picked, this, ASelect);
  };

  // This is the veto the page control asks for before a person's page change; returning false
  // keeps the page.
  FPC->OnChanging = [this] { return PCChanging(); };
  connect(FPC, &TMultiRowTabWidget::currentChanged, this, &TFormMainPendrix::OnPageChanged);
  // Return reaches the page's default button before the focused control sees it.
  qApp->installEventFilter(this);

  OnSelect("rbStartOnlineSeriell", &TFormMainPendrix::rbStartOnlineClick);
  OnSelect("rbStartOnlineModem", &TFormMainPendrix::rbStartOnlineClick);
  OnSelect("rbStartOnlineNetzwerk", &TFormMainPendrix::rbStartOnlineClick);
  OnSelect("rbStartOffline", &TFormMainPendrix::rbStartOfflineClick);
  // toggled also fires for changes made by the program, such as the reset after a new start, so
  // the start page is re-evaluated for those too.
  for (const char* Name : {"chbStartRS232", "chbStartDevOn", "chbStartGeraetModem", "chbStartPCModem",
                           "chbStartGeraetEthernet", "chbStartPCEthernet"})
    if (auto* Box = Control<QCheckBox>(Name))
      connect(Box, &QCheckBox::toggled, this, [this] { UpdateControls(false); });
  // activated fires only for a choice made by the user.
  if (auto* Combo = Control<QComboBox>("cbStartCOM"))
    connect(Combo, &QComboBox::activated, this, &TFormMainPendrix::cbStartCOMChange);
  OnStationList("cbStartStationsname", &TFormMainPendrix::cbStartStationsnameChange,
                &TFormMainPendrix::cbStartStationsnameSelect);
  OnStationList("cbStartRufnummer", &TFormMainPendrix::cbStartRufnummerChange,
                &TFormMainPendrix::cbStartRufnummerSelect);
  OnStationList("cbStartIPAdresse", &TFormMainPendrix::cbStartIPAdresseChange,
                &TFormMainPendrix::cbStartIPAdresseSelect);
  OnClick("sbtnStartCheckCOMs", &TFormMainPendrix::sbtnStartCheckCOMsClick);
  OnClick("btnStartModemKonfig", &TFormMainPendrix::btnStartModemKonfigClick);
  OnClick("BtnStartDevRead", &TFormMainPendrix::BtnStartDevReadClick);

  for (const char* Name : {"BtnWeiterAllg", "BtnWeiterNetz", "btnWeiterZeit", "btnWeiterNAT", "btnWeiterNTY",
                           "btnWeiterEthernet", "BtnStartOfflinePara"})
    OnClick(Name, &TFormMainPendrix::BtnWeiterClick);
  OnClick("BtnParaAllg", &TFormMainPendrix::BtnParaAllgClick);
  ConnectNetworkPage();
  // PCChange and btnEndeDatenblattClick check this pointer for null and skip the list while it is
  // not yet created.
  FParameterList = std::make_unique<TParameterListPage>(*this);
  OnClick("btnEndeDatenblatt", &TFormMainPendrix::btnEndeDatenblattClick);
  OnClick("btnEndeDienstprogramme", &TFormMainPendrix::btnEndeDienstprogrammeClick);
  OnClick("btnEndeNeueInbetriebnahme", &TFormMainPendrix::btnEndeNeueInbetriebnahmeClick);
  OnClick("btnEndeSchliessen", &TFormMainPendrix::btnEndeSchliessenClick);
  // Choosing a bus address runs the entry action of whichever page is current.
  if (auto* Combo = Control<QComboBox>("EBusAdrNr_NTY"))
    connect(Combo, &QComboBox::activated, this, [this] { PCChange(); });

  ConnectNTYHandlers();
  ConnectNATHandlers();
  OnClick("BtnTestEthernet", &TFormMainPendrix::BtnTestEthernetClick);
  // clicked reacts only to the user, unlike the toggled connections of the preparation boxes
  // above.
  for (const char* Name : {"cbEthernetConnected", "cbPCConnected"})
    if (auto* Box = Control<QCheckBox>(Name))
      connect(Box, &QCheckBox::clicked, this, [this] { UpdateControls(false); });
  OnClick("sbtnFwUpdBinVerz", &TFormMainPendrix::sbtnFwUpdBinVerzClick);
  OnClick("sbtnFwUpdBinInfo", &TFormMainPendrix::sbtnFwUpdBinInfoClick);
  OnClick("btnFwUpdate", &TFormMainPendrix::btnFwUpdateClick);
  // textChanged also fires when the program sets the path.
  if (auto* Edit = Control<QLineEdit>("eFwUpdBinVerz"))
    connect(Edit, &QLineEdit::textChanged, this, &TFormMainPendrix::eFwUpdBinVerzChange);

  for (const char* Name : {"rbZeitSynchPC", "rbZeitSynchGeraet", "rbZeitSynchIP", "rbZeitSynchAnruf"})
    OnSelect(Name, &TFormMainPendrix::rbZeitSyncClick);
  ConnectServicePage(*this);
  ConnectTimePage();
}
