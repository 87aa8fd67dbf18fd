#pragma once
// The result of a parameter restore: one row per parameter with its outcome (written, write
// failed, not done), filtered by outcome and saved as TAB-separated text.

#include <QDialog>
#include <string>

class QRadioButton;
class QTreeWidget;
class TParaResultList;

class TFormParaRestoreResultDlg : public QDialog
{
  Q_OBJECT
public:
  // AResultList stays the caller's; AFileName: the parameter file that was restored.
  TFormParaRestoreResultDlg(QWidget* AOwner, const TParaResultList& AResultList, std::string AFileName);

  void FillListView();
  void rbFilterClick();
  void bbtnParaSpeichernClick();
  // Writes the header and the rows shown now; False when the file could not be written.
  bool SaveToTextFile(const std::string& AFileName);

  // The proposed export name: the restored file's name without folder and extension + "_ParaErg.txt".
  static QString ProposedResultName(const std::string& AParFile);
  // The words of a status (0, 1, 2): in the saved result, and as a reader hears a row and a
  // legend picture.
  static std::string StatusText(int AStatus);

  QTreeWidget* lvParaResult = nullptr;
  QRadioButton* rbAlle = nullptr;
  QRadioButton* rbOK = nullptr;
  QRadioButton* rbFehler = nullptr;
  QRadioButton* rbOhne = nullptr;

private:
  bool Shows(int AStatus) const;

  const TParaResultList& FResultList;
  std::string FFileName;
};
