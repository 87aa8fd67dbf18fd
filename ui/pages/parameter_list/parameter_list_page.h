#pragma once
// The parameter list page: every parameter of the unit in one list, the change of one
// parameter (online written at once, offline in memory), the text export, the backup to a
// parameter file, the restore of a parameter file by its differences, the data sheet, and
// the offline editing of a parameter file without a unit.

#include "device/tarnik_para_list.h"
#include "device/window_ops.h"

#include <QObject>
#include <memory>
#include <string>
#include <vector>

class QPrinter;
class QTreeWidget;
class TFormMainPendrix;

class TParameterListPage : public QObject
{
  Q_OBJECT
public:
  // Binds the page's controls; the window owns the page.
  explicit TParameterListPage(TFormMainPendrix& AWindow);
  ~TParameterListPage() override;

  void ClearParameterListView();
  // Rebuilds the list from AText, or from the stored device answer when AText is empty.
  void FillParameterListView(const std::string& AText, bool AOffline);
  bool IsSelectedParameterChangeable() const;
  void ShowDSfGTeilnehmer();
  // The text export (online the unit's last answer, offline the opened file with its changes);
  // False (reported) when the file could not be written.
  bool SaveParameterListAsText(const std::string& AFileName);

  void chbParaAenderbareClick();
  void lvParameterSelectItem();
  void pmParameterPopup(const QPoint& APos);
  void btnParaAendernClick();
  void bbtnParaSpeichernClick();
  void btnParaBackupClick();
  void btnParaRestoreClick();
  void btnParaDatenblattClick();
  void btnParaOfflineOeffnenClick();
  void btnParaOfflineSpeichernClick();

  // The parameter object of row ARow (nullptr outside the list).
  const TDTarnikDfueParaListObj* RowObject(int ARow) const;
  int RowCount() const { return static_cast<int>(FRows.size()); }

private:
  void FillFromList(const TDTarnikDfueParaList& AList, bool AOffline);
  void ClearRows();
  // Shows the change dialog for AItem; the new value in the unit's form, or False.
  bool AskNewValue(const TDTarnikDfueParaListObj& AItem, std::string& AValue);
  void ChangeOnline(const TDTarnikDfueParaListObj& AItem, const std::string& AValue);
  void ChangeOffline(int ARow, const std::string& AValue);
  // Re-reads the unit and shows its parameters and participants again; AHourglass keeps the
  // hourglass on while the list is filled.
  void RereadUnit(bool AHourglass);
  bool ReadUnitTelegram(std::string& AAnswer);
  // Reads a parameter file for the offline list or the restore; a file that cannot be read or
  // holds no whole telegram is reported and gives False.
  bool LoadParFileOrSay(const std::string& AFileName, std::string& AText);
  bool Offline() const;
  int SelectedRow() const;
  std::string Kennung() const;
  void Message(TMsgType AType, const QString& AText);

  TFormMainPendrix& FWindow;
  QTreeWidget* FList = nullptr;
  // One parameter object per row, and the index of its parameter in FOfflineFile.
  std::vector<std::unique_ptr<TDTarnikDfueParaListObj>> FRows;
  std::vector<int> FRowSource;
  // Every parameter of the file opened offline, with the offline changes applied, and the
  // type letter of its telegram.
  std::unique_ptr<TDTarnikDfueParaList> FOfflineFile;
  std::string FOfflineType;
  std::unique_ptr<QPrinter> FPrinter;
};
