#pragma once
// A fake main window for the device-access tests: it records every window operation in order,
// holds the named controls' state in maps, and answers message boxes from a queue (default:
// the first button of the set).

#include "device/window_ops.h"

#include <deque>
#include <map>
#include <string>
#include <vector>

struct TRecordedBox
{
  TMsgType Type;
  TMsgButtons Buttons;
  std::string Text;
};

class TRecordingWindow : public IWindowOps
{
public:
  void AddMonitorLine(const std::string& ALine) override;
  void SetStatusLamp(int AState) override;
  void SetStatusConnection(const std::string& AText) override;
  void SetStatusPortSettings(const std::string& AText) override;
  void ReportConnectionLost() override;
  void ShowAllTabs() override;
  void UpdateControls(bool AShowEthernetTest) override;
  TMsgResult MessageBox(TMsgType AType, TMsgButtons AButtons, const std::string& AText) override;
  void SetHourglass(bool AOn) override;
  bool IsHourglass() const override { return Hourglass; }
  void SetControlText(const std::string& AName, const std::string& AText) override;
  std::string GetControlText(const std::string& AName) const override;
  void SetControlVisible(const std::string& AName, bool AVisible) override;
  bool GetControlVisible(const std::string& AName) const override;
  void SetControlEnabled(const std::string& AName, bool AEnabled) override;
  void SetControlChecked(const std::string& AName, bool AChecked) override;
  bool GetControlChecked(const std::string& AName) const override;
  void SetControlItemIndex(const std::string& AName, int AIndex) override;
  void SetControlTag(const std::string& AName, int ATag) override;
  int GetControlTag(const std::string& AName) const override;
  void SetControlColor(const std::string& AName, TControlColor AColor) override;

  // Selects one of the three online routes on the Start tab.
  void SelectSerial(const std::string& ACom);
  void SelectTcp(const std::string& AHost, int APort, const std::string& APassword);
  void SelectModem(const std::string& APhone, const std::string& APassword);

  // The texts of all boxes shown so far.
  std::vector<std::string> BoxTexts() const;
  bool HasMonitorLine(const std::string& ALine) const;

  // Every operation as one text line ("SetStatusLamp 1", "Box Fehler: ...").
  std::vector<std::string> Calls;
  std::vector<std::string> MonitorLines;
  std::vector<TRecordedBox> Boxes;
  std::deque<TMsgResult> BoxAnswers; // answers to the next boxes; empty: first button
  int Lamp = 0;
  std::string StatusConnection;
  std::string StatusPortSettings;
  int ConnectionLostReports = 0;
  int ShowAllTabsCalls = 0;
  int UpdateControlsCalls = 0;
  bool Hourglass = false;
  bool HourglassDuringBox = false; // a box was shown while the hourglass was on

  std::map<std::string, std::string> Text;
  std::map<std::string, bool> Visible;
  std::map<std::string, bool> Enabled;
  std::map<std::string, bool> Checked;
  std::map<std::string, int> ItemIndex;
  std::map<std::string, int> Tag;
  std::map<std::string, TControlColor> Color;
};
