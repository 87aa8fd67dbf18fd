/*
 * Records the program's window calls in public fields the test inspects: a text log in Calls, the
 * named controls' states in maps, and each message box with its type, buttons and text. Boxes take
 * their answers from BoxAnswers in order, or the first button of the set once it is empty. A box
 * shown while the hourglass is on, including the connection-lost report, sets HourglassDuringBox.
 */
#include "tests/support/recording_window.h"

#include <algorithm>

void TRecordingWindow::AddMonitorLine(const std::string& ALine)
{
  MonitorLines.push_back(ALine);
  Calls.push_back("AddMonitorLine " + ALine);
}

void TRecordingWindow::SetStatusLamp(int AState)
{
  Lamp = AState;
  Calls.push_back("SetStatusLamp " + std::to_string(AState));
}

void TRecordingWindow::SetStatusConnection(const std::string& AText)
{
  StatusConnection = AText;
  Calls.push_back("SetStatusConnection " + AText);
}

void TRecordingWindow::SetStatusPortSettings(const std::string& AText)
{
  StatusPortSettings = AText;
  Calls.push_back("SetStatusPortSettings " + AText);
}

void TRecordingWindow::ReportConnectionLost()
{
  // The report is a message box too: the hourglass must be off before it.
  if (Hourglass) HourglassDuringBox = true;
  // Mirrors a lost connection in the status bar: the lamp goes to 0 and both status texts are
  // emptied.
  Lamp = 0;
  StatusConnection.clear();
  StatusPortSettings.clear();
  ++ConnectionLostReports;
  Calls.push_back("ReportConnectionLost");
  // The report is also recorded as a box, so Boxes and BoxTexts show it along with the boxes from
  // MessageBox.
  Boxes.push_back({TMsgType::Fehler, TMsgButtons::Ok, "Verbindung wurde unterbrochen"});
}

void TRecordingWindow::ShowAllTabs()
{
  ++ShowAllTabsCalls;
  Calls.push_back("ShowAllTabs");
  // Only Visible changes for these tab names, with no log line per tab; GetControlVisible then
  // reports each of them as shown.
  for (const char* Name : {"tsAllgParameter", "tsNetzwerk_DSfG", "tsZeiteinstellung", "tsNATRouting", "tsNTYMasken",
                           "tsEthernetTest", "tsEnde", "tsFwUpdate", "tsMonitor"})
    Visible[Name] = true;
}

void TRecordingWindow::UpdateControls(bool AShowEthernetTest)
{
  ++UpdateControlsCalls;
  Calls.push_back(std::string("UpdateControls ") + (AShowEthernetTest ? "1" : "0"));
}

TMsgResult TRecordingWindow::MessageBox(TMsgType AType, TMsgButtons AButtons, const std::string& AText)
{
  if (Hourglass) HourglassDuringBox = true;
  Boxes.push_back({AType, AButtons, AText});
  // The log line carries the title that MsgTypeTitle gives for the box type.
  Calls.push_back("Box " + MsgTypeTitle(AType) + ": " + AText);
  // A queued answer is returned as it is, even if it is not one of the buttons shown.
  if (!BoxAnswers.empty()) {
    const TMsgResult R = BoxAnswers.front();
    BoxAnswers.pop_front();
    return R;
  }
  // With no queued answer: Ok for both Ok sets, Ja for JaNein, Abbrechen for a lone Abbrechen; any
  // other value gives None.
  switch (AButtons) {
    case TMsgButtons::Ok:
    case TMsgButtons::OkAbbrechen: return TMsgResult::Ok;
    case TMsgButtons::JaNein: return TMsgResult::Ja;
    case TMsgButtons::Abbrechen: return TMsgResult::Abbrechen;
  }
  return TMsgResult::None;
}

void TRecordingWindow::SetHourglass(bool AOn) { Hourglass = AOn; }

void TRecordingWindow::SetControlText(const std::string& AName, const std::string& AText)
{
  Text[AName] = AText;
  Calls.push_back("SetText " + AName + "=" + AText);
}

std::string TRecordingWindow::GetControlText(const std::string& AName) const
{
  const auto It = Text.find(AName);
  // A control never set reads as empty text; the visible, checked and tag getters likewise give
  // false or 0.
  return It == Text.end() ? std::string() : It->second;
}

void TRecordingWindow::SetControlVisible(const std::string& AName, bool AVisible)
{
  Visible[AName] = AVisible;
  Calls.push_back("SetVisible " + AName + "=" + (AVisible ? "1" : "0"));
}

bool TRecordingWindow::GetControlVisible(const std::string& AName) const
{
  const auto It = Visible.find(AName);
  return It != Visible.end() && It->second;
}

// This setter and the checked, item index, tag and colour setters change only their map and add
// nothing to Calls.
void TRecordingWindow::SetControlEnabled(const std::string& AName, bool AEnabled) { Enabled[AName] = AEnabled; }

void TRecordingWindow::SetControlChecked(const std::string& AName, bool AChecked) { Checked[AName] = AChecked; }

bool TRecordingWindow::GetControlChecked(const std::string& AName) const
{
  const auto It = Checked.find(AName);
  return It != Checked.end() && It->second;
}

void TRecordingWindow::SetControlItemIndex(const std::string& AName, int AIndex) { ItemIndex[AName] = AIndex; }

void TRecordingWindow::SetControlTag(const std::string& AName, int ATag) { Tag[AName] = ATag; }

int TRecordingWindow::GetControlTag(const std::string& AName) const
{
  const auto It = Tag.find(AName);
  return It == Tag.end() ? 0 : It->second;
}

void TRecordingWindow::SetControlColor(const std::string& AName, TControlColor AColor) { Color[AName] = AColor; }

void TRecordingWindow::SelectSerial(const std::string& ACom)
{
  // Writes the maps directly, so choosing a route leaves no entry in Calls; afterwards exactly one
  // of the three route buttons is checked.
  Checked["rbStartOnlineSeriell"] = true;
  Checked["rbStartOnlineModem"] = false;
  Checked["rbStartOnlineNetzwerk"] = false;
  Text["cbStartCOM"] = ACom;
}

void TRecordingWindow::SelectTcp(const std::string& AHost, int APort, const std::string& APassword)
{
  Checked["rbStartOnlineSeriell"] = false;
  Checked["rbStartOnlineModem"] = false;
  Checked["rbStartOnlineNetzwerk"] = true;
  Text["cbStartIPAdresse"] = AHost;
  Text["eStartPort"] = std::to_string(APort);
  Text["eStartPasswort"] = APassword;
}

void TRecordingWindow::SelectModem(const std::string& APhone, const std::string& APassword)
{
  Checked["rbStartOnlineSeriell"] = false;
  Checked["rbStartOnlineModem"] = true;
  Checked["rbStartOnlineNetzwerk"] = false;
  Text["cbStartRufnummer"] = APhone;
  Text["eStartPasswort"] = APassword;
}

std::vector<std::string> TRecordingWindow::BoxTexts() const
{
  std::vector<std::string> R;
  for (const auto& B : Boxes) R.push_back(B.Text);
  return R;
}

bool TRecordingWindow::HasMonitorLine(const std::string& ALine) const
{
  return std::find(MonitorLines.begin(), MonitorLines.end(), ALine) != MonitorLines.end();
}
