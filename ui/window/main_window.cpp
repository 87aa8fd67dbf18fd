#include "ui/window/main_window.h"

#include "foundation/file_path_text.h"
#include "foundation/latin1_text.h"
#include "foundation/program_files.h"
#include "platform/ini_file.h"
#include "link/com_log_file.h"
#include "link/serial.h"
#include "device/device_access.h"
#include "ui/shared/dialog_service.h"
#include "ui/shared/form_builder.h"
#include "ui/print/jpeg_image.h"
#include "ui/pages/pages.h"
#include "ui/pages/parameter_list/parameter_list_page.h"
#include "ui/window/status_bar.h"
#include "ui/shared/ui_colors.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QTableWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace
{
struct TPageDef
{
  const char* Sheet;
  const char* Caption;
  void (*Build)(QWidget*);
};

// The pages of the wizard in page order 0..11.
const TPageDef Pages[] = {
    {"tsStart", "Start", BuildPageStart},
    {"tsAllgParameter", "Allgemeine Parameter", BuildPageGeneral},
    {"tsNetzwerk_DSfG", "DSfG", BuildPageNetwork},
    {"tsZeiteinstellung", "Zeiteinstellung", BuildPageTime},
    {"tsNATRouting", "NAT-Weiterleitung", BuildPageNAT},
    {"tsNTYMasken", "NTY-Masken", BuildPageNTY},
    {"tsEthernetTest", "Ethernet - Test", BuildPageEthernetTest},
    {"tsEnde", "Ende", BuildPageEnd},
    {"tsDienstprogramme", "Dienstprogramme", BuildPageService},
    {"tsParameterliste", "Parameterliste", BuildPageParameterList},
    {"tsFwUpdate", "Firmware Update", BuildPageFwUpdate},
    {"tsMonitor", "Monitor", BuildPageMonitor},
};

constexpr int ClientWidth = 828;
constexpr int ClientHeight = 447;
constexpr int BottomHeight = 22;
constexpr int PanelWidth = 820;
constexpr int PanelHeight = 369;
} // namespace

TFormMainPendrix::TFormMainPendrix(const QStringList& AArguments, const std::string& AIniFileName,
                                   QWidget* AParent)
    : QWidget(AParent), FArguments(AArguments), FIniFileName(AIniFileName)
{
  BuildFrame();
  // The handlers are bound first: the command line runs them as clicks would.
  ConnectHandlers();
  FormCreate();
}

TFormMainPendrix::~TFormMainPendrix()
{
  FormDestroy();
}

void TFormMainPendrix::BuildFrame()
{
  setObjectName(QStringLiteral("FormMainPendrix"));
  setWindowTitle(QStringLiteral("Pendrix Version 1.8.1"));
  QFont Font(QStringLiteral("MS Sans Serif"));
  Font.setPixelSize(11);
  setFont(Font);
  setFixedSize(ClientWidth, ClientHeight);

  FPC = new TMultiRowTabWidget(this);
  FPC->setObjectName(QStringLiteral("PC"));
  // The tab captions in Verdana 15 px, in as many rows as they take.
  QFont TabFont(QStringLiteral("Verdana"));
  TabFont.setPixelSize(15);
  FPC->tabBar()->setFont(TabFont);
  FPC->setGeometry(0, 0, ClientWidth, ClientHeight - BottomHeight);
  for (const TPageDef& Def : Pages)
  {
    auto* Sheet = new QWidget;
    Sheet->setObjectName(QString::fromLatin1(Def.Sheet));
    auto* Panel = new QFrame(Sheet);
    Panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The controls are placed for the panel's designed size; then it fills its page, which
    // grows when the tabs take fewer rows (offline only two), so no bare strip shows.
    Panel->setGeometry(0, 0, PanelWidth, PanelHeight);
    Panel->setFont(font());
    Def.Build(Panel);
    auto* Fill = new QVBoxLayout(Sheet);
    Fill->setContentsMargins(0, 0, 0, 0);
    Fill->addWidget(Panel);
    FPC->addTab(Sheet, Txt(Def.Caption));
  }

  auto* Bottom = new QWidget(this);
  Bottom->setObjectName(QStringLiteral("pnBottom"));
  Bottom->setGeometry(0, ClientHeight - BottomHeight, ClientWidth, BottomHeight);
  FStatusBar = new TStatusBar(Bottom);
  FStatusBar->setGeometry(0, 0, ClientWidth, BottomHeight);
  FStatusBar->OnDrawPanel = [this](QPainter& Canvas, int Panel, const QRect& Rect)
  { StatusBarDrawPanel(Canvas, Panel, Rect); };

  FTimer = new QTimer(this);
  FTimer->setObjectName(QStringLiteral("Timer"));
  FTimer->setInterval(1000);
  connect(FTimer, &QTimer::timeout, this, &TFormMainPendrix::TimerTimer);
  FTimer->start();
}

void TFormMainPendrix::FormCreate()
{
  FExeDir = ProgramDir();
  SetStatusLamp(0);
  if (FIniFileName.empty())
    FIniFileName = ProgramIniFileName();
  FIni = std::make_unique<TPendrixIni>(FIniFileName);
  // The start reads the settings file once: station lists and parameter numbers alike.
  const TIniFile::TReadOnce ReadOnce(*FIni);
  FIniErrors = std::make_unique<TIniWriteErrorScope>(
      [this](const std::string& AMessage) { MessageBox(TMsgType::Fehler, TMsgButtons::Ok, AMessage); });
  FSerial = std::make_unique<TSerial>();
  FillCOMList();
  ApplyCommandLine();
  FComLog = std::make_unique<TComLogFile>([this](const std::string& Line) { AddMonitorLine(Line); });
  CreateDeviceAccess();
  FLogoFile = FExeDir + "Logo.jpg";
  LoadLogo();
  LayAlternativesOnTop();
  if (auto* Netzwerk = Control<QGroupBox>("gbNetzwerk"))
  {
    Netzwerk->move(8, 8);
    if (auto* GPRS = Control<QGroupBox>("gbGPRS"))
      GPRS->setGeometry(Netzwerk->geometry());
  }
  SetActivePage("tsStart");
  UpdateControls(false);
  rbZeitSyncClick();
  PrepareNATGrids();
  if (auto* Ergebnis = Control<QWidget>("MemoDPErgebnis"))
    Ergebnis->setGeometry(Ergebnis->parentWidget()->rect());
  if (auto* Tabelle = Control<QWidget>("lvDPErgebnis"))
    Tabelle->setGeometry(Tabelle->parentWidget()->rect());
  if (auto* FwFolder = Control<QLineEdit>("eFwUpdBinVerz"))
    FwFolder->setText(PathQString(FExeDir));
  FReconnectDeadline = 0;
  FSavedTCPListen.clear();
  FOfflineModified = false;
  FOfflineFileName.clear();
  TimerTimer();

  // Centred on the screen.
  if (QScreen* Screen = QApplication::primaryScreen())
    move(Screen->availableGeometry().center() - rect().center());
}

void TFormMainPendrix::LoadLogo()
{
  auto* Image = Control<QLabel>("Image");
  if (Image == nullptr)
    return;
  const QImage Picture = LoadJpegImage(FLogoFile);
  if (Picture.isNull())
    return;
  QPixmap Pixmap = QPixmap::fromImage(Picture);
  if (Pixmap.width() > Image->width() || Pixmap.height() > Image->height())
    Pixmap = Pixmap.scaled(Image->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
  Image->setPixmap(Pixmap);
}

void TFormMainPendrix::LayAlternativesOnTop()
{
  const std::pair<const char*, const char*> OnTop[] = {
      {"chbStartGeraetEthernet", "chbStartRS232"}, {"chbStartGeraetModem", "chbStartRS232"},
      {"chbStartPCEthernet", "chbStartDevOn"},     {"chbStartPCModem", "chbStartDevOn"},
      {"GBStartDfueZugang", "GBStartSeriell"},     {"cbStartRufnummer", "cbStartIPAdresse"},
      {"BtnStartOfflinePara", "BtnStartDevRead"},
  };
  for (const auto& Pair : OnTop)
  {
    QWidget* Moved = Control<QWidget>(Pair.first);
    QWidget* Place = Control<QWidget>(Pair.second);
    if (Moved != nullptr && Place != nullptr)
      Moved->move(Place->pos());
  }
}

void TFormMainPendrix::PrepareNATGrids()
{
  auto* Grid = Control<QTableWidget>("sgNATPara");
  auto* Aktive = Control<QTableWidget>("sgNATParaAktive");
  if (Grid == nullptr || Aktive == nullptr)
    return;
  const char* Headers[] = {"Busadr.", "Busadr. ext.", "DSfG-Identifikation ext.", "IP-Adresse ext.", "Port ext."};
  const int Widths[] = {56, 104, 170, 140, 64};
  QFont Font(QStringLiteral("Verdana"));
  Font.setPixelSize(13);
  for (QTableWidget* Table : {Grid, Aktive})
  {
    Table->setFont(Font);
    for (int Col = 0; Col < 5; ++Col)
    {
      Table->item(0, Col)->setText(Txt(Headers[Col]));
      Table->setColumnWidth(Col, Widths[Col]);
    }
  }
  for (int Row = 1; Row < Grid->rowCount() && Row < 32; ++Row)
  {
    Grid->item(Row, 0)->setText(QString(QChar(64 + Row)));
    for (int Col = 1; Col < Grid->columnCount() && Col < 5; ++Col)
      FNATParaObjs[static_cast<size_t>(Row)][static_cast<size_t>(Col)] = new TNATParaObj(0, clWindow());
  }
  Aktive->setGeometry(Grid->geometry());
}

TNATParaObj* TFormMainPendrix::NATParaObj(int ARow, int ACol) const
{
  if (ARow < 1 || ARow > 31 || ACol < 1 || ACol > 4)
    return nullptr;
  return FNATParaObjs[static_cast<size_t>(ARow)][static_cast<size_t>(ACol)];
}

void TFormMainPendrix::closeEvent(QCloseEvent* AEvent)
{
  // A unit between boot loader and restart must not lose its program's attention.
  if (FFwUpdateRunning)
  {
    MessageBox(TMsgType::Warnung, TMsgButtons::Ok,
               Latin1("Das Firmware-Update läuft noch. Das Programm kann erst nach seinem Ende beendet werden."));
    AEvent->ignore();
    return;
  }
  // The close query is the page-change question about unsaved offline changes.
  if (!PCChanging())
  {
    AEvent->ignore();
    return;
  }
  SetHourglass(true);
  AEvent->accept();
  // A device action may still be waiting for the unit: it ends now rather than at its
  // time-out, and nothing it reports appears for a window that is gone.
  TDialogService::SilenceBoxesOf(this);
  if (FDevice && !FPC->isEnabled())
    FDevice->CancelForClose();
}

void TFormMainPendrix::FormDestroy()
{
  if (FTimer == nullptr)
    return;
  qApp->removeEventFilter(this);
  // No handler runs any more: the hang-up below and the destruction of the controls (a list
  // losing the focus, say) must not call back into a window that is being taken apart.
  for (QObject* Child : findChildren<QObject*>())
    disconnect(Child, nullptr, this, nullptr);
  // The clock stops and the link is ended first: the hang-up waits and lets the window
  // repaint, and a repaint of the grid must not meet freed cell objects.
  FTimer->stop();
  if (FDevice)
    Disconnect();
  for (auto& Row : FNATParaObjs)
    for (TNATParaObj*& Cell : Row)
    {
      delete Cell;
      Cell = nullptr;
    }
  FDevice.reset();
  FComLog.reset();
  FSerial.reset();
  FIni.reset();
  FIniErrors.reset();
  ClearStationObjects();
  if (FHourglass)
    SetHourglass(false);
  FTimer = nullptr;
}

void TFormMainPendrix::StatusBarDrawPanel(QPainter& ACanvas, int APanel, const QRect& ARect)
{
  if (APanel != 0)
    return;
  ACanvas.fillRect(ARect, FLampColor);
}
