#pragma once
// The window operations the device-access component needs.
//
// The component (connection, senders, device read) lives in device/ and never sees a widget.
// Everything it does to the main window goes through this one interface; the main window
// implements it, the tests use a recording fake (tests/support/recording_window.h).
//
// All strings crossing this interface are BYTE strings (Latin-1, one byte per character, as the
// unit speaks them). The window converts them to QString with QString::fromLatin1 and back with
// QString::toLatin1. German literals passed by the component are already Latin-1 bytes.
//
// Controls are addressed by their name: the widget's objectName (e.g. "EKennung", "EIPAdr",
// "tsNATRouting", "cbDSfGBaudRate", "rbStartOnlineSeriell"). An unknown name is ignored by the
// setters and gives the empty/neutral value from the getters; it never throws.

#include <cstdint>
#include <string>

// Status lamp states (SetStatusLamp): 0 neutral (clBtnFace), 1 green (clGreen), 2 red (clRed).
// Any other value shows neutral.

// Message box types; their titles are "Warnung", "Fehler", "Informationen", "Bestätigung".
enum class TMsgType { Warnung, Fehler, Informationen, Bestaetigung };

// Button sets in use.
enum class TMsgButtons {
  Ok,           // "OK"
  JaNein,       // "&Ja" / "&Nein"
  OkAbbrechen,  // "OK" / "Abbrechen"
  Abbrechen     // "&Abbrechen" alone (connection errors)
};

// The button that closed the box. None = closed otherwise (window close button, Esc).
enum class TMsgResult { None, Ok, Ja, Nein, Abbrechen };

// Field colours of the write buttons and the status displays.
enum class TControlColor {
  clWindow,   // normal edit background
  clBtnFace,  // normal check box background / neutral
  clDefault,  // field about to be written
  clLime,     // pure green (0,255,0): confirmed
  clRed,      // pure red (255,0,0): failed
  clGreen     // (0,128,0)
};

class IWindowOps {
public:
  virtual ~IWindowOps() = default;

  // ---- Frame operations -------------------------------------------------------------------
  // Appends one line to the monitor page and keeps the last line in view.
  virtual void AddMonitorLine(const std::string& ALine) = 0;
  // 0 neutral, 1 green, 2 red; repaints the lamp.
  virtual void SetStatusLamp(int AState) = 0;
  // Status bar panel 1: empty text clears it, otherwise " " + AText.
  virtual void SetStatusConnection(const std::string& AText) = 0;
  // Status bar panel 2, in the same way.
  virtual void SetStatusPortSettings(const std::string& AText) = 0;
  // Lamp 0, both status texts empty, then the modal error box "Verbindung wurde unterbrochen"
  // (title "Fehler", button "OK").
  virtual void ReportConnectionLost() = 0;
  // Makes tab pages 1..7, 10 and 11 visible.
  virtual void ShowAllTabs() = 0;
  // Shows/hides controls by mode, confirmation boxes and the device-read flag.
  virtual void UpdateControls(bool AShowEthernetTest) = 0;

  // ---- Modal message box ------------------------------------------------------------------
  // Shows AText (Latin-1 bytes; "\r" counts as a line break) and returns the pressed button.
  virtual TMsgResult MessageBox(TMsgType AType, TMsgButtons AButtons, const std::string& AText) = 0;

  // ---- Hourglass cursor -------------------------------------------------------------------
  virtual void SetHourglass(bool AOn) = 0;
  virtual bool IsHourglass() const = 0;

  // ---- Named controls ---------------------------------------------------------------------
  // Text of an edit / combo box / memo, caption of a label, panel, button or tab sheet.
  // An empty text on a memo clears it.
  virtual void SetControlText(const std::string& AName, const std::string& AText) = 0;
  virtual std::string GetControlText(const std::string& AName) const = 0;
  // Visible; for a tab sheet this is its TabVisible.
  virtual void SetControlVisible(const std::string& AName, bool AVisible) = 0;
  virtual bool GetControlVisible(const std::string& AName) const = 0;
  virtual void SetControlEnabled(const std::string& AName, bool AEnabled) = 0;
  // Checked state of a check box or radio button (selecting a radio button unselects its group).
  virtual void SetControlChecked(const std::string& AName, bool AChecked) = 0;
  virtual bool GetControlChecked(const std::string& AName) const = 0;
  // ItemIndex of a combo box; -1 = no selection.
  virtual void SetControlItemIndex(const std::string& AName, int AIndex) = 0;
  // The Tag of a control (1 marks a feature the unit offers).
  virtual void SetControlTag(const std::string& AName, int ATag) = 0;
  virtual int GetControlTag(const std::string& AName) const = 0;
  // Background colour of an input field.
  virtual void SetControlColor(const std::string& AName, TControlColor AColor) = 0;
};

// Start-tab inputs read by Connect (through GetControlChecked / GetControlText):
//   rbStartOnlineSeriell, rbStartOnlineModem, rbStartOnlineNetzwerk   (route)
//   cbStartCOM        "COM" + port number
//   cbStartRufnummer  phone number
//   cbStartIPAdresse  host address
//   eStartPort        TCP port, decimal
//   eStartPasswort    login password
// ReadNTYMasken reads EBusAdrNr_NTY.

// Title of a message box of the given type, as Latin-1 bytes ("Bestätigung" with 0xE4).
std::string MsgTypeTitle(TMsgType AType);
