#pragma once
// The small family of dialogs for device actions: a dialog frame whose "Beenden" button is
// disabled from the dialog's creation until its activation has run (so that it cannot be
// closed while its first device action runs), and a derived dialog with a status line.

#include <QDialog>
#include <QString>

class QColor;
class QLabel;
class QPushButton;
class QWidget;

class TFormCOMDlg : public QDialog
{
  Q_OBJECT
public:
  explicit TFormCOMDlg(QWidget* AParent);

  QWidget* pnClient = nullptr;
  QWidget* pnBottom = nullptr;
  QPushButton* bbtnBeenden = nullptr;

  // Esc, "Beenden" and the close box all come here; the close query decides.
  void reject() override;

protected:
  // Runs once, when the dialog has first been shown (from the event loop of its modal
  // display, so that a device action here can be ended by closing): enables "Beenden".
  virtual void FormActivate();
  // True when the dialog may close: exactly when "Beenden" is enabled.
  virtual bool FormCloseQuery();
  void showEvent(QShowEvent* AEvent) override;
  // Sets the client height (the width stays 365).
  void SetClientHeight(int AHeight);

private:
  bool FActivationQueued = false;
};

class TFormCOMPanelDlg : public TFormCOMDlg
{
  Q_OBJECT
public:
  explicit TFormCOMPanelDlg(QWidget* AParent);

  void SetStatus(const QString& AText);
  // The colour of the status text.
  void SetStatusColor(const QColor& AColor);

  QLabel* lStatus = nullptr;
  QLabel* pStatus = nullptr;
};
