#pragma once
// The bench of the fault matrix: the simulated unit on one of the three routes and the
// program in front of it, either the device-access component with a recording fake window
// (operations driven below the window) or the real window (its buttons clicked). A case
// looks at what the technician saw through the same questions either way.

#include "device/device_access.h"
#include "tests/support/virtual_clock.h"
#include "tests/support/recording_window.h"
#include "tests/ui/support/dialog_recorder.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"

#include <QTemporaryDir>
#include <map>
#include <memory>
#include <string>
#include <vector>

enum class TRouteKind { Tcp, Serial, Modem };

const char* RouteName(TRouteKind ARoute);

class TFaultMatrixBench
{
public:
  TFaultMatrixBench();
  ~TFaultMatrixBench();
  TFaultMatrixBench(const TFaultMatrixBench&) = delete;
  TFaultMatrixBench& operator=(const TFaultMatrixBench&) = delete;

  // Starts the unit on ARoute; with AThroughWindow the real window is built and set to that
  // route on its Start tab, otherwise the component with the recording window. Fails the
  // test (gtest assertion) when the unit cannot be started.
  void Start(TRouteKind ARoute, bool AThroughWindow);
  // Reads the unit as the technician does; the write buttons start from there.
  void ReadUnit();

  TDeviceAccess& Device();
  // The window operations the component reports to: the recording window, or the real one.
  IWindowOps& WindowOps();
  TUnitSimulator& Sim() { return *FSim; }
  TFormMainPendrix& Window() { return *FWindow; }
  TDialogRecorder& Dialogs() { return FDialogs; }
  TVirtualClock& Clock() { return FClock; }
  // The program's folder (its data files, what it writes there) and a folder of the test's own.
  std::string ProgramDir() const;
  std::string ScratchDir() const;
  bool ThroughWindow() const { return FWindow != nullptr; }

  // What the technician saw: the message boxes (Latin-1, loss reports included), how many of
  // them reported the lost line, and the hourglass.
  std::vector<std::string> BoxTexts() const;
  int LostReports() const;
  bool HourglassShown() const;
  bool HourglassDuringBox() const;
  // The window's page control is enabled again (always True below the window).
  bool PageControlEnabled() const;
  // A field's colour: a named control, or "sgNATPara:<row>:<column>" for a forwarding cell.
  TControlColor Color(const std::string& AName) const;

  // Every file of the program's and the work folder with its content, named "program/..."
  // and "work/...".
  std::map<std::string, std::string> Files() const;

private:
  TVirtualClock FClock{20};
  TClockScope FClockScope{FClock};
  QTemporaryDir FExeDir, FWorkDir, FSimDir;
  std::string FIniFile;
  std::unique_ptr<TUnitSimulator> FSim;
  TDialogRecorder FDialogs;
  // Below the window.
  TRecordingWindow FWin;
  std::unique_ptr<TDeviceAccess> FDev;
  // Through the window.
  std::unique_ptr<TFormMainPendrix> FWindow;
};
