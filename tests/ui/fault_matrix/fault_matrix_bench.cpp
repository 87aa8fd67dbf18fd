/*
 * Builds the fault matrix's bench and answers its questions. Start copies the program's data files
 * into a temporary program folder, starts the simulated unit on the chosen route from a copy of
 * its profile, and then builds either the real main window from Start-tab arguments or a
 * TDeviceAccess over the recording window. Every query checks FWindow and answers from the dialog
 * recorder and the real widgets when it is set, and from the recording window otherwise. Start
 * must succeed before any query is asked.
 */
#include "tests/ui/fault_matrix/fault_matrix_bench.h"

#include "link/serial.h"
#include "tests/support/shared_port_folder.h"
#include "tools/sim_profile.h"
#include "ui/pages/nat/nat_para_obj.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/ui_colors.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace
{
// The same password goes to the simulator and to the login of the route, so the two must match.
const std::string Password = "1234567890123456";
const char* const Phone = "0531600";
// Must match the program's message exactly, since LostReports counts boxes by equal text.
const char* const LineLost = "Verbindung wurde unterbrochen";

std::string Path(const QTemporaryDir& ADir)
{
  return ADir.path().toStdString() + "/";
}

// Every file of a folder with its content.
void AddFiles(const std::string& ADir, const std::string& APrefix, std::map<std::string, std::string>& AFiles)
{
  // Only the folder's own entries are read, not its subfolders; each key is the prefix plus the
  // file name.
  for (const auto& Entry : std::filesystem::directory_iterator(ADir))
  {
    std::ifstream In(Entry.path(), std::ios::binary);
    AFiles[APrefix + Entry.path().filename().string()] =
        std::string((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  }
}

// The newer unit's profile in AFolder, without its write protection of the ring count: a
// field the unit always refuses would hide the colours the faults give.
std::string ProfileWithoutRingRefusal(const std::string& AFolder)
{
  // rfind at position 0 tests for a leading "452=", so only lines that begin with it are dropped;
  // the parameter file with the profile's stem and a ".par" extension is copied beside the new
  // profile.
  const std::string Original = SimDefaultProfile(TSimGeneration::NG);
  std::ifstream In(Original, std::ios::binary);
  std::ostringstream Out;
  std::string Line;
  while (std::getline(In, Line))
    if (Line.rfind("452=", 0) != 0)
      Out << Line << '\n';
  const std::string Profile = AFolder + std::filesystem::path(Original).filename().string();
  std::ofstream(Profile, std::ios::binary) << Out.str();
  const std::string Parameters = std::filesystem::path(Original).replace_extension(".par").string();
  std::filesystem::copy_file(Parameters, AFolder + std::filesystem::path(Parameters).filename().string());
  return Profile;
}

// Compares against the six colours the program uses; an unknown colour fails the test but returns
// clWindow so the caller's own check still runs.
TControlColor ControlColorOf(const QColor& AColor)
{
  for (TControlColor Each : {TControlColor::clWindow, TControlColor::clBtnFace, TControlColor::clDefault,
                             TControlColor::clLime, TControlColor::clRed, TControlColor::clGreen})
    if (ColorOf(Each) == AColor)
      return Each;
  ADD_FAILURE() << "a colour the program does not use: " << AColor.name().toStdString();
  return TControlColor::clWindow;
}
} // namespace

const char* RouteName(TRouteKind ARoute)
{
  switch (ARoute)
  {
  case TRouteKind::Tcp: return "Tcp";
  case TRouteKind::Serial: return "Serial";
  case TRouteKind::Modem: return "Modem";
  }
  return "?";
}

TFaultMatrixBench::TFaultMatrixBench() = default;

// The window and the component go before the unit is stopped; FSim is null when Start failed
// before creating it.
TFaultMatrixBench::~TFaultMatrixBench()
{
  FWindow.reset();
  FDev.reset();
  if (FSim)
    FSim->Stop();
}

void TFaultMatrixBench::Start(TRouteKind ARoute, bool AThroughWindow)
{
  // An ASSERT here returns from Start only; the caller learns of it through gtest's fatal-failure
  // state.
  ASSERT_TRUE(FExeDir.isValid() && FWorkDir.isValid() && FSimDir.isValid());
  // The program folder holds what the read may consult; nothing may be left there after.
  const std::string Bin = QCoreApplication::applicationDirPath().toStdString() + "/";
  for (const char* File : {"MODEM.INI", "DDfuPara.dat", "DNTY.dat", "DErrAnst.dat", "DErrDSfG.dat"})
    std::filesystem::copy_file(Bin + File, Path(FExeDir) + File);
  FIniFile = Path(FWorkDir) + "pendrix.ini";

  TSimOptions O;
  O.ProfilePath = ProfileWithoutRingRefusal(Path(FSimDir));
  O.Password = Password;
  O.Tcp = ARoute == TRouteKind::Tcp;
  O.Serial = ARoute == TRouteKind::Serial;
  // The port number comes from the process id, so test processes sharing the port folder mostly
  // differ: pid 12345 gives 12345 % 50 = 45, that is COM85 on the direct line or 145 for the
  // modem.
  O.SerialCom = O.Serial ? 40 + static_cast<int>(getpid() % 50) : 0;
  O.Modem = ARoute == TRouteKind::Modem;
  O.ModemCom = O.Modem ? 100 + static_cast<int>(getpid() % 50) : 0;
  O.PortDir = SharedPortFolder().Path();
  // The ini with the modem's COM is written only on the modem route, with CR LF line ends.
  if (O.Modem)
    std::ofstream(FIniFile, std::ios::binary)
        << "[Modem]\r\nCOM=" << O.ModemCom << "\r\nModel=(Allgemein)\r\nDialMode=t\r\n";
  FSim = std::make_unique<TUnitSimulator>(O);
  FSim->FollowClock(&FClock);
  std::string Error;
  ASSERT_TRUE(FSim->Start(Error)) << Error;

  if (AThroughWindow)
  {
    // The Start tab set as the command line sets it.
    QStringList Arguments;
    // The first argument names the route; the TCP address carries the port the simulator opened.
    switch (ARoute)
    {
    case TRouteKind::Tcp:
      Arguments = {"I", "Simulator", QStringLiteral("127.0.0.1:%1").arg(FSim->TcpPort()), QString::fromStdString(Password)};
      break;
    case TRouteKind::Serial: Arguments = {"S", QString::number(O.SerialCom)}; break;
    case TRouteKind::Modem: Arguments = {"M", "Simulator", Phone, QString::fromStdString(Password)}; break;
    }
    FWindow = std::make_unique<TFormMainPendrix>(Arguments, FIniFile);
    // What the window writes beside the program (the firmware update's log and backup) goes
    // to this case's folder.
    FWindow->FExeDir = Path(FExeDir);
    if (ARoute == TRouteKind::Serial)
    {
      // The port list is taken once per process; this case's line is newer than that, so
      // the technician's rescan finds it.
      FWindow->sbtnStartCheckCOMsClick();
      FWindow->SetControlText("cbStartCOM", "COM" + std::to_string(O.SerialCom));
    }
    return;
  }
  switch (ARoute)
  {
  case TRouteKind::Tcp: FWin.SelectTcp("127.0.0.1", FSim->TcpPort(), Password); break;
  case TRouteKind::Serial: FWin.SelectSerial("COM" + std::to_string(O.SerialCom)); break;
  case TRouteKind::Modem: FWin.SelectModem(Phone, Password); break;
  }
  FDev = std::make_unique<TDeviceAccess>(FWin, nullptr, Path(FExeDir), FIniFile);
  // The component's parameter numbers are loaded from the same ini file it was given.
  FDev->FParamNr.Load(FIniFile);
}

void TFaultMatrixBench::ReadUnit()
{
  if (!FWindow)
  {
    ASSERT_TRUE(FDev->ReadDeviceData(false, true, true));
    return;
  }
  FWindow->BtnStartDevReadClick();
  // The dialog texts, joined with '|', are the failure message; a successful read must show no
  // box.
  ASSERT_TRUE(FWindow->DeviceRead()) << FDialogs.Texts().join(QLatin1Char('|')).toStdString();
  ASSERT_TRUE(FDialogs.Shown.empty()) << FDialogs.Texts().join(QLatin1Char('|')).toStdString();
}

std::string TFaultMatrixBench::ProgramDir() const
{
  return Path(FExeDir);
}

std::string TFaultMatrixBench::ScratchDir() const
{
  return Path(FSimDir);
}

TDeviceAccess& TFaultMatrixBench::Device()
{
  // Through the window, the window's own component; otherwise the bench's.
  return FWindow ? *FWindow->FDevice : *FDev;
}

IWindowOps& TFaultMatrixBench::WindowOps()
{
  if (FWindow)
    return *FWindow;
  return FWin;
}

std::vector<std::string> TFaultMatrixBench::BoxTexts() const
{
  if (!FWindow)
    return FWin.BoxTexts();
  std::vector<std::string> Texts;
  for (const TMessageRequest& Box : FDialogs.Shown)
    Texts.push_back(ToBytes(Box.Text));
  return Texts;
}

int TFaultMatrixBench::LostReports() const
{
  if (!FWindow)
    return FWin.ConnectionLostReports;
  int Reports = 0;
  for (const TMessageRequest& Box : FDialogs.Shown)
    if (Box.Type == TMsgType::Fehler && Box.Text == QLatin1String(LineLost))
      ++Reports;
  return Reports;
}

bool TFaultMatrixBench::HourglassShown() const
{
  if (!FWindow)
    return FWin.Hourglass;
  // The hourglass is the application's override cursor set to the wait cursor; no override cursor
  // counts as none.
  const QCursor* Cursor = QApplication::overrideCursor();
  return Cursor != nullptr && Cursor->shape() == Qt::WaitCursor;
}

bool TFaultMatrixBench::HourglassDuringBox() const
{
  return FWindow ? FDialogs.BoxesUnderHourglass > 0 : FWin.HourglassDuringBox;
}

bool TFaultMatrixBench::PageControlEnabled() const
{
  return !FWindow || FWindow->PC()->isEnabled();
}

TControlColor TFaultMatrixBench::Color(const std::string& AName) const
{
  if (!FWindow)
  {
    const auto Found = FWin.Color.find(AName);
    return Found != FWin.Color.end() ? Found->second : TControlColor::clWindow;
  }
  int Row = 0;
  int Col = 0;
  // "sgNATPara:1:4" reads row 1, column 4 from the forwarding table's cell object; any other name
  // reads the widget's "Color" property, and a control without it counts as clWindow.
  if (std::sscanf(AName.c_str(), "sgNATPara:%d:%d", &Row, &Col) == 2)
  {
    const TNATParaObj* Cell = FWindow->NATParaObj(Row, Col);
    EXPECT_NE(Cell, nullptr) << AName;
    return Cell != nullptr ? ControlColorOf(Cell->Color) : TControlColor::clWindow;
  }
  const QWidget* Control = FWindow->Control<QWidget>(AName.c_str());
  EXPECT_NE(Control, nullptr) << AName;
  if (Control == nullptr || !Control->property("Color").isValid())
    return TControlColor::clWindow;
  return static_cast<TControlColor>(Control->property("Color").toInt());
}

std::map<std::string, std::string> TFaultMatrixBench::Files() const
{
  std::map<std::string, std::string> All;
  // The simulator's folder is left out, so its files and the test's scratch files never count as
  // changed.
  AddFiles(Path(FExeDir), "program/", All);
  AddFiles(Path(FWorkDir), "work/", All);
  return All;
}
