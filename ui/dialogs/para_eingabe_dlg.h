#pragma once
// The dialog that changes the value of one unit parameter: it shows the value in a form the
// technician reads (dates, times, Unix times, numbers without leading zeros, or the text of a
// choice list) and gives back the new value in the unit's form. It only edits; sending the
// value is the caller's business.

#include <QDialog>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QPushButton;
class TMyEdit;

class TParaEingabeDlg : public QDialog
{
  Q_OBJECT
public:
  // AWert: the current value in the unit's form; ATyp: the input type letter; AListTexte and
  // AListWerte: the ';'-separated choice texts and values (list mode when texts are given).
  TParaEingabeDlg(QWidget* AOwner, int ANr, const std::string& ABezeichnung, const std::string& AWert,
                  const std::string& ATyp, const std::string& AListTexte, const std::string& AListWerte);

  // The new value in the unit's form; empty until the dialog closed with Übertragen.
  const std::string& Result() const { return FResult; }
  // Whether ACandidate (unit's form) is a valid value that differs from AOld.
  bool WertGeaendert(const std::string& AOld, const std::string& ACandidate) const;
  bool ListMode() const { return FListMode; }

  void eWertEnter();
  void eWertChange();
  void cbWertChange();
  void bbtnUebertragenClick();
  void btnAbbruchClick();

  TMyEdit* eWert = nullptr;
  QComboBox* cbWert = nullptr;
  QLabel* lWert = nullptr;
  QLabel* lWertInfo = nullptr;
  QPushButton* bbtnUebertragen = nullptr;
  QPushButton* btnAbbruch = nullptr;

protected:
  // Esc and the window's close button ask like Abbruch does.
  void reject() override;
  // Entering the value field selects its whole text.
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  void InitWert();
  // The value in the unit's form that the controls hold now.
  std::string Candidate() const;
  void FocusValue();

  std::string FOldValue;
  std::string FTyp;
  bool FListMode = false;
  std::vector<std::string> FListWerte;
  std::string FResult;
};
