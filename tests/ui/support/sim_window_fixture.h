#pragma once
// The real window against the simulated unit over loopback TCP/IP, read as the technician
// reads it, on a virtual clock (the write buttons' pauses cost no real time). The tests of
// the write buttons and the dialogs that reach the unit build on it.

#include "device/device_access.h"
#include "tests/support/virtual_clock.h"
#include "tests/ui/support/dialog_recorder.h"
#include "tools/unit_simulator.h"
#include "ui/window/main_window.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

class SimWindowTest : public ::testing::Test
{
protected:
  // Runs 25 times faster than real time: a pause of 500 ms takes 20 ms, while an answer the
  // simulator is slow to give (a loaded machine) still has 200 ms of real time.
  SimWindowTest() : FClock(25), FClockScope(FClock) {}

  void SetUp() override;
  void TearDown() override;

  // Opens the window on the unit as it is, its Start tab ready to read.
  void OpenWindow();
  // Starts the unit (its device type set to ADevTyp first) and opens the window on it.
  void OpenOnUnit(const std::string& ADevTyp);
  // The same, and reads the unit from the Start tab.
  void ReadUnit(const std::string& ADevTyp);
  // The telegrams the unit received since the last ClearRecords, prefix removed.
  std::vector<std::string> Commands() const;
  // The "C" commands among them.
  std::vector<std::string> Writes() const;
  TControlColor ColorOf(const char* AName) const;
  // The unit refuses the commands beginning with ACommand with AWith (ACount > 0: that many).
  void Refuse(const std::string& ACommand, char AWith = '?', int ACount = 0) const;
  void Click(const char* AName) const;
  // Clicks AName and looks at the window every millisecond of real time while the handler
  // runs (its pauses process events): True when it was looked at and the page control was
  // disabled and the hourglass shown each time.
  bool ClickKeepsWindowLocked(const char* AName) const;
  void SetText(const char* AName, const std::string& AText) const { Window->SetControlText(AName, AText); }
  std::string Text(const char* AName) const { return Window->GetControlText(AName); }

  TVirtualClock FClock;
  TClockScope FClockScope;
  QTemporaryDir Dir;
  TDialogRecorder Dialogs;
  std::string IniFile;
  std::unique_ptr<TUnitSimulator> Sim;
  std::unique_ptr<TFormMainPendrix> Window;
};
