#pragma once
// The program's one window: the wizard of tabs through which the technician connects to a
// DFÜ unit, reads it, writes its parameters and runs service functions. The device-access
// component reaches the window only through the window operations (IWindowOps); every
// control carries its name as objectName.

#include "device/window_ops.h"
#include "foundation/pendrix_ini.h"
#include "foundation/date_time.h"
#include "ui/window/multi_row_tab_widget.h"
#include "ui/pages/nat/nat_para_obj.h"

#include <QColor>
#include <QStringList>
#include <QWidget>
#include <array>
#include <memory>
#include <string>

class QComboBox;
class QPainter;
class QPushButton;
class QTableWidget;
class QTimer;
class TComLogFile;
class TIniWriteErrorScope;
class TDeviceAccess;
class TParameterListPage;
class TSerial;
class TStatusBar;

// The parts of a command line that preselect the connection (as the Start tab shows them).
enum class TStartMode { None, Seriell, Modem, Netzwerk };

// A TCP port as the Start tab accepts it: decimal digits only, 1 to 65535.
bool IsValidTcpPort(const QString& AText);

class TFormMainPendrix : public QWidget, public IWindowOps
{
  Q_OBJECT
public:
  // AArguments: the command-line parameters without the program name. AIniFileName: the
  // program settings file (empty = the one beside the executable).
  explicit TFormMainPendrix(const QStringList& AArguments = {}, const std::string& AIniFileName = {},
                            QWidget* AParent = nullptr);
  ~TFormMainPendrix() override;

  // ---- Window operations (device-access component) -----------------------------------------
  void AddMonitorLine(const std::string& ALine) override;
  void SetStatusLamp(int AState) override;
  void SetStatusConnection(const std::string& AText) override;
  void SetStatusPortSettings(const std::string& AText) override;
  void ReportConnectionLost() override;
  void ShowAllTabs() override;
  void UpdateControls(bool AShowEthernetTest) override;
  TMsgResult MessageBox(TMsgType AType, TMsgButtons AButtons, const std::string& AText) override;
  void SetHourglass(bool AOn) override;
  bool IsHourglass() const override;
  void SetControlText(const std::string& AName, const std::string& AText) override;
  std::string GetControlText(const std::string& AName) const override;
  // The control's text as the window holds it, before the conversion to single-byte text.
  QString ControlQText(const std::string& AName) const;
  void SetControlVisible(const std::string& AName, bool AVisible) override;
  bool GetControlVisible(const std::string& AName) const override;
  void SetControlEnabled(const std::string& AName, bool AEnabled) override;
  void SetControlChecked(const std::string& AName, bool AChecked) override;
  bool GetControlChecked(const std::string& AName) const override;
  void SetControlItemIndex(const std::string& AName, int AIndex) override;
  void SetControlTag(const std::string& AName, int ATag) override;
  int GetControlTag(const std::string& AName) const override;
  void SetControlColor(const std::string& AName, TControlColor AColor) override;

  // ---- State the tabs share ------------------------------------------------------------------
  std::string FExeDir;
  std::unique_ptr<TPendrixIni> FIni;
  std::unique_ptr<TSerial> FSerial;
  std::unique_ptr<TComLogFile> FComLog;
  std::string FLogoFile;
  QColor FLampColor;
  std::string FSavedTCPListen;
  bool FOfflineModified = false;
  std::string FOfflineFileName;
  TDateTime FReconnectDeadline = 0;
  std::unique_ptr<TDeviceAccess> FDevice;
  // Shows a refused write of a settings file for the life of the window.
  std::unique_ptr<TIniWriteErrorScope> FIniErrors;
  // The parameter list page's controls and handlers.
  std::unique_ptr<TParameterListPage> FParameterList;

  // ---- Inspection (tests and the tabs) -------------------------------------------------------
  TMultiRowTabWidget* PC() const { return FPC; }
  TStatusBar* StatusBar() const { return FStatusBar; }
  template <class T>
  T* Control(const char* AName) const
  {
    return findChild<T*>(QString::fromLatin1(AName));
  }
  // Visibility as the program set it, whether or not the window is on screen.
  bool IsShown(const char* AName) const;
  bool IsTabVisible(const char* ASheet) const;
  QWidget* ActivePage() const;
  QString ActivePageName() const;
  // The cell object of the forwarding grid (rows 1..31, columns 1..4), else nullptr.
  TNATParaObj* NATParaObj(int ARow, int ACol) const;
  // The device-read flag of the connection state.
  bool DeviceRead() const;
  // The station object attached to item AIndex of a station list (nullptr when none).
  const TStationDataObj* StationObject(const char* AList, int AIndex) const;

  // ---- Frame handlers ------------------------------------------------------------------------
  bool PCChanging();
  void PCChange();
  void BtnWeiterClick();
  void TimerTimer();
  void TNChange();
  void btnEndeDatenblattClick();
  void btnEndeDienstprogrammeClick();
  void btnEndeNeueInbetriebnahmeClick();
  void btnEndeSchliessenClick();

  // ---- Start tab ------------------------------------------------------------------------------
  void FillCOMList();
  void rbStartOnlineClick();
  void rbStartOfflineClick();
  void cbStartCOMChange();
  void cbStartStationsnameChange();
  void cbStartStationsnameSelect();
  void cbStartRufnummerChange();
  void cbStartRufnummerSelect();
  void cbStartIPAdresseChange();
  void cbStartIPAdresseSelect();
  void sbtnStartCheckCOMsClick();
  void btnStartModemKonfigClick();
  void BtnStartDevReadClick();
  void ApplyCommandLine();
  TStartMode StartMode() const;

  // ---- Firmware update tab -------------------------------------------------------------------
  void ResetFwUpdStatus();
  void ClearFwUpdStepFonts();
  void ShowFwUpdStep(int AStep);
  void ShowFwUpdGeraeteInfo(const std::string& ATyp, const std::string& AVersion, const std::string& ABuild);
  // Build stamp yyyymmddhhnnss as dd.mm.yyyy hh:nn:ss.
  static std::string FormatFwBuildDate(const std::string& S);
  std::string GetFwUpdParaSaveFileName() const;
  std::string GetFwUpdRestoreResultFileName() const;
  void eFwUpdBinVerzChange();
  void sbtnFwUpdBinVerzClick();
  void sbtnFwUpdBinInfoClick();
  void btnFwUpdateClick();
  // The background of the result panel.
  QColor FwUpdResultColor() const;
  // True while an update runs: the window then refuses to close.
  bool FFwUpdateRunning = false;

  // ---- Write buttons and the GSM information ------------------------------------------------
  void BtnParaAllgClick();
  void BtnParaNetzClick();
  void GPRSParaChange();
  void btnGSMInfoNetzClick();

  // ---- Time tab ---------------------------------------------------------------------------------
  void rbZeitSyncClick();
  void chbZeitSyncClick();
  void BtnZeitsynchClick();

  // ---- NTY masks tab ---------------------------------------------------------------------------
  void FillNTYListView(bool AKeepSelection);
  void chbNTYaktiveTeilnehmerClick();
  void btnNTYAendernClick();

  // ---- NAT forwarding tab ----------------------------------------------------------------------
  void FillNATParameters();
  void chbNATAktiveClick();
  void BtnParaNATClick();

  // ---- Ethernet test ---------------------------------------------------------------------------
  void BtnTestEthernetClick();

protected:
  void closeEvent(QCloseEvent* AEvent) override;
  // Return presses the focused or the page's default button (installed on the application).
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void FormCreate();
  void FormDestroy();
  void BuildFrame();
  void ConnectHandlers();
  void ConnectNetworkPage();
  void ConnectTimePage();
  void LayAlternativesOnTop();
  void PrepareNATGrids();
  void LoadLogo();
  void StatusBarDrawPanel(QPainter& ACanvas, int APanel, const QRect& ARect);
  // Changes the page or a tab's visibility without running the page handlers.
  void SetActivePage(const char* ASheet);
  void SetPageIndex(int AIndex);
  void SetTabVisible(const char* ASheet, bool AVisible);
  void OnPageChanged(int AIndex);
  void SetShown(const char* AName, bool AVisible);
  // The label ALabel names AControl for accessibility tools (the one of two alternative
  // controls that is shown beside it).
  void NameByLabel(const char* ALabel, const char* AControl);
  // The control of that name for the accessors by name. A name without a control is a
  // programming error: a debug build stops on it, every build notes it in its log.
  QObject* NamedControl(const std::string& AName) const;
  // The button Return presses with AFocus focused, or nullptr.
  QPushButton* ReturnButton(QWidget* AFocus) const;
  void ResetWriteFieldColors();
  bool CheckStartInputs();
  // Station lists: fill the items of a combo box from the settings file and look up a text.
  void LoadStationLists(const std::string& AKind);
  void FillStationCombo(QComboBox* ACombo, TStationList& AItems, bool AKeepText);
  int FindStationItem(QComboBox* ACombo) const;
  void ClearStationObjects();
  // The page handlers each page file binds.
  void ConnectNTYHandlers();
  void ConnectNATHandlers();
  // NTY page: participants and masks read afresh, the list filled (cleared when a read failed).
  void ReadNTYPage();
  bool NTYChangeAllowed() const;
  // NAT page: the two grids, the view of the active rows built from the full grid, the
  // cells coloured from their objects, and a cell the technician changed.
  QTableWidget* NATGrid() const;
  QTableWidget* NATGridAktive() const;
  void RebuildNATGridAktive();
  void RepaintNATGrids();
  void NATCellEdited(QTableWidget* AGrid, int ARow, int ACol);
  // Device access.
  void CreateDeviceAccess();
  bool ReadDeviceData(bool AReadTeilnehmer, bool AInitTabs, bool AConnect);
  void Disconnect();

  // Firmware update tab.
  void SetFwUpdLabelBold(const char* AName, bool ABold);
  void SetFwUpdResult(const std::string& AText, const QColor& AColor);
  // FExeDir + APrefix + FabrikNr + "_" + Kennung + "_" + stamp + AExt, fitted to the file system.
  std::string FwUpdFileName(const char* APrefix, const char* AExt) const;
  // The firmware folder of eFwUpdBinVerz as the file system's bytes.
  std::string FwUpdFolder() const;
  // Listens on the direct line while the restarted unit tests its memory; False with the
  // pair of a failed read. AMemTest: still testing after 90 s.
  bool WatchFwMemoryTest(bool& AMemTest, int32_t& AGroup, int32_t& ACode);

  QStringList FArguments;
  std::string FIniFileName;
  TMultiRowTabWidget* FPC = nullptr;
  TStatusBar* FStatusBar = nullptr;
  QTimer* FTimer = nullptr;
  int FInternalPageChange = 0;
  bool FHourglass = false;
  // Station objects attached to the items of the three station lists, by list.
  std::array<std::vector<std::unique_ptr<TStationDataObj>>, 3> FStationObjects;
  // One cell object per data cell of the forwarding grid, [row][column].
  std::array<std::array<TNATParaObj*, 5>, 32> FNATParaObjs{};
};
