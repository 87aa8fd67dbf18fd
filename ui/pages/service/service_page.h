#pragma once
// The service functions of the "Dienstprogramme" page: fourteen buttons, each sending one or
// two service commands through the device access and showing the result as lines of the
// result memo or as a table. The object lives as a child of the main window.

#include <QObject>
#include <string>
#include <vector>

class QLabel;
class QTreeView;
class TFormMainPendrix;
class TLineMemo;
class TServiceRow;
class TServiceTable;

class TServicePage : public QObject
{
public:
  explicit TServicePage(TFormMainPendrix& AWindow);

  // Shows the memo (hiding the table) and appends S (single-byte text) as a line.
  void AddDPErgebnis(const std::string& S);
  // The decoded error list: the fatal fields, the pending errors "<A> ", the DSfG errors "<D> ".
  void ShowFehlerlisteEintraege(const std::string& F1, const std::string& F2, const std::string& F3,
                                const std::string& Pending, int DSfGBits);
  // The decoded connection status (answer to "1B36").
  void ShowVerbindungsstatus(const std::string& Answer);

  void btnDPStandardparameterClick();
  void btnDPModemresetClick();
  void btnDPGeneralpollingClick();
  void btnDPWarmstartClick();
  void btnDPInbetrZeitpktLesenClick();
  void btnDPInbetrZeitpktSetzenClick();
  void btnDPPIN_FehlerzaehlerLesenClick();
  void btnDPPIN_FehlerzaehlerLoeschenClick();
  void btnDPVerbindungslogbuchClick();
  void btnDPTeilnehmerstatistikClick();
  void btnDPFehlerlisteClick();
  void btnDPGPRSVerbAufbClick();
  void btnDPGPRSVerbTrennenClick();
  void btnDPVerbStatusClick();

private:
  // A command whose acceptance is SendCommand's own result, one line for each outcome.
  void SimpleCommand(const char* AMonitor, const std::string& ACmd, const char* AOk, const char* AFailed);
  // Commissioning time: "I0" (read) or "I1" (set to the device time).
  void Inbetriebnahme(bool ASet);
  // The GPRS pair: the TCP-Listen check, then "1B36G" (up) or "1B36g" (down).
  void GPRSVerbindung(bool AUp);
  // Yes/No question; only "Ja" lets the action go on.
  bool Confirmed(const char* AQuestion);
  // Starts an action: False (after reporting the loss once) when the line is already gone,
  // so nothing is sent on it.
  bool LineStands();
  bool LineGone() const;
  // The start of a memo function: the line test, a blank separator line and the monitor line.
  // On a gone line: the loss report, the blank line and AFailed, then False.
  bool StartMemoAction(const char* AMonitor, const char* AFailed);
  // The start of a table function: the line test, the monitor line, the cleared table, then
  // ACmd. True when the unit accepted it; otherwise the error box AFailed (unless the line was
  // lost, which is reported already) and the empty table stays.
  bool ReadTable(const char* AMonitor, const char* ATitle, bool AInfo, const std::string& ACmd, const char* AFailed,
                 std::string& AAnswer);
  bool Send(const std::string& ACmd, std::string& AAnswer);
  void Monitor(const char* AText);
  void Add(const char* AUtf8);
  void ErrorBox(const std::string& AText);
  // The memo, shown in place of the table; nullptr when the page has none.
  TLineMemo* ShowMemo();
  // Shows the table with its title (and the information line when AInfo), cleared.
  bool PrepareTable(const char* ATitle, bool AInfo);
  // Fills the table: the columns (caption, width) and the rows; the last row is selected and
  // brought into view.
  void ShowTable(const std::vector<std::pair<const char*, int>>& AColumns, std::vector<TServiceRow> ARows);

  TFormMainPendrix& FWindow;
  // The result area's controls.
  TLineMemo* FMemo;
  QLabel* FTitle;
  QTreeView* FTable;
  TServiceTable* FRows;
};

// Binds the buttons of the service page to a new TServicePage owned by the window.
void ConnectServicePage(TFormMainPendrix& AWindow);
