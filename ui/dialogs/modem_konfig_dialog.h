#pragma once
// "Modem konfigurieren": the technician picks the modem's serial port, its type (a section of
// MODEM.INI), that type's init string and highest baud rate, the dial mode and the SIM PIN.
// The dialog writes the init string and the baud rate into MODEM.INI itself; port, type,
// dial mode and PIN are handed back for the caller to store in the program settings file.

#include "foundation/modem_ini.h"

#include <QDialog>
#include <memory>
#include <string>

class TSerial;

class TFormModemKonfig : public QDialog
{
  Q_OBJECT
public:
  // ASerial: the caller's serial-port component, or nullptr (the dialog then makes its own).
  // ADir: the folder of MODEM.INI with its trailing separator.
  TFormModemKonfig(QWidget* AOwner, TSerial* ASerial, const std::string& ADir);
  ~TFormModemKonfig() override;

  void SetEinstellungen(int ACOM, const std::string& AModel, const std::string& ADialMode, const std::string& APIN);
  void FillCOMList(int ACOM);
  void ShowInitString();
  void ShowMaxBaudrate();
  void ShowPIN(const std::string& APIN);
  // Checks the inputs, takes the results and writes MODEM.INI; False keeps the dialog open.
  bool CheckAndSave();

  void sbtnCheckCOMsClick();
  void cbModemTypChange();
  void bbtnSpeichernClick();
  void bbtnAbbruchClick();

  template <class T>
  T* Control(const char* AName) const
  {
    return findChild<T*>(QString::fromLatin1(AName));
  }

  // Valid after the OK result.
  int COM = -1;
  std::string Model;
  std::string DialMode;
  std::string PIN;

protected:
  void showEvent(QShowEvent* AEvent) override;
  // Esc is "&Abbrechen" (with its question); the title bar's close button ends without one.
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  void BuildForm();
  void ConnectHandlers();
  // Any change of an input by the technician: there is something to save.
  void MarkChanged();
  std::string SelectedModel() const;

  TModemIni FModemIni;
  std::unique_ptr<TSerial> FOwnSerial;
  TSerial* FSerial = nullptr;
};
