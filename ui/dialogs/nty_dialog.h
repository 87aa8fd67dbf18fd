#pragma once
// "Nachrichtentypen definieren": the NTY mask of one bus address as a list of message types
// to tick. The known types and their texts come from DNTY.dat in the program folder:
// one type a line, "letter;text;T" (only lines whose third field is "T" are offered).

#include <QDialog>
#include <string>

class QListWidget;

class TFormDlgNTY : public QDialog
{
  Q_OBJECT
public:
  // ABusadresse: the bus-address letter; AMaske: its mask now; ADataDir: the folder of
  // DNTY.dat with its trailing separator.
  TFormDlgNTY(QWidget* AOwner, const std::string& ABusadresse, const std::string& AMaske,
              const std::string& ADataDir);

  // Fills the list from DNTY.dat; an unreadable file ends the reading without a word.
  virtual void LoadNTYListe();
  void InitNTYMaske();
  void MarkAll(bool AChecked);
  // The letters of the ticked items in the list's order, each letter once.
  std::string TickedMask() const;

  void bbtnUebertragenClick();
  void bbtnCancelClick();
  void clbNTYClickCheck();
  void btnAlleMarkierenClick();
  void btnMarkaufhebenClick();

  template <class T>
  T* Control(const char* AName) const
  {
    return findChild<T*>(QString::fromLatin1(AName));
  }

  // The new mask after the OK result (empty until then).
  std::string ResultMask;

protected:
  // Esc is "&Abbruch" (with its question); the title bar's close button ends without one.
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  void BuildForm(const std::string& ABusadresse);
  // Adds an item where the list's alphabetical order puts it.
  void AddSorted(const QString& AText);

  std::string FDataDir;
  std::string FOldMask;
  QListWidget* FList = nullptr;
};

// The letter of an item "text (L)": its second-to-last character (NUL when too short).
char NTYItemLetter(const QString& AItemText);
