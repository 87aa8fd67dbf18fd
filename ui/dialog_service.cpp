/*
 * Routes message boxes, file, folder and printer dialogs and the beep either to a hook a test has
 * set or to the real Qt widgets. Each hook lives in a function-local static, and an empty hook
 * means the real dialog. Message boxes whose parent chain carries the silence property return None
 * before any hook or box is reached.
 */
#include "ui/dialog_service.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace
{
// A function-local static is built on first use, so a hook can be set before any other static of
// the program exists.
TDialogService::TAnswerer& Answerer()
{
  static TDialogService::TAnswerer Instance;
  return Instance;
}

TDialogService::TBeeper& Beeper()
{
  static TDialogService::TBeeper Instance;
  return Instance;
}

TDialogService::TFileAnswerer& FileAnswerer()
{
  static TDialogService::TFileAnswerer Instance;
  return Instance;
}

TDialogService::TPrinterAnswerer& PrinterAnswerer()
{
  static TDialogService::TPrinterAnswerer Instance;
  return Instance;
}

// Open and Save start at Folder joined with FileName and write the chosen path back into FileName.
// FolderChoice writes into Folder instead. On cancel the chooser returns an empty string, so this
// returns False and leaves the request as it was.
bool ShowRealFileDialog(QWidget* AParent, TFileDialogRequest& ARequest)
{
  QString Chosen;
  switch (ARequest.Kind)
  {
  case TFileDialogRequest::Open:
    Chosen = QFileDialog::getOpenFileName(AParent, ARequest.Title,
                                          QDir(ARequest.Folder).filePath(ARequest.FileName), ARequest.Filter);
    break;
  case TFileDialogRequest::Save:
    Chosen = QFileDialog::getSaveFileName(AParent, ARequest.Title,
                                          QDir(ARequest.Folder).filePath(ARequest.FileName), ARequest.Filter);
    break;
  case TFileDialogRequest::FolderChoice:
    Chosen = QFileDialog::getExistingDirectory(AParent, ARequest.Title, ARequest.Folder);
    if (Chosen.isEmpty())
      return false;
    ARequest.Folder = Chosen;
    return true;
  }
  if (Chosen.isEmpty())
    return false;
  ARequest.FileName = Chosen;
  return true;
}

QMessageBox::Icon IconOf(TMsgType AType)
{
  switch (AType)
  {
  case TMsgType::Warnung: return QMessageBox::Warning;
  case TMsgType::Fehler: return QMessageBox::Critical;
  case TMsgType::Informationen: return QMessageBox::Information;
  case TMsgType::Bestaetigung: return QMessageBox::Question;
  }
  // Reached only for a value outside the four listed types.
  return QMessageBox::NoIcon;
}

TMsgResult ShowRealBox(QWidget* AParent, const TMessageRequest& ARequest)
{
  // The box starts with no buttons; the switch adds exactly those of the requested set, and it
  // keeps pointers to them to map the click back.
  QMessageBox Box(IconOf(ARequest.Type), ARequest.Title, ARequest.Text, QMessageBox::NoButton, AParent);
  QPushButton* Ok = nullptr;
  QPushButton* Ja = nullptr;
  QPushButton* Nein = nullptr;
  QPushButton* Abbrechen = nullptr;
  switch (ARequest.Buttons)
  {
  case TMsgButtons::Ok:
    Ok = Box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    Box.setEscapeButton(Ok);
    break;
  case TMsgButtons::JaNein:
    Ja = Box.addButton(QStringLiteral("&Ja"), QMessageBox::YesRole);
    Nein = Box.addButton(QStringLiteral("&Nein"), QMessageBox::NoRole);
    break;
  case TMsgButtons::OkAbbrechen:
    Ok = Box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    Abbrechen = Box.addButton(QStringLiteral("Abbrechen"), QMessageBox::RejectRole);
    Box.setEscapeButton(Abbrechen);
    break;
  case TMsgButtons::Abbrechen:
    Abbrechen = Box.addButton(QStringLiteral("&Abbrechen"), QMessageBox::RejectRole);
    Box.setEscapeButton(Abbrechen);
    break;
  }
  Box.exec();
  QAbstractButton* Clicked = Box.clickedButton();
  // Null when the box was closed without any of its buttons being pressed.
  if (Clicked == nullptr)
    return TMsgResult::None;
  // The pointers of buttons that were not added stay null, so they can never equal a non-null
  // Clicked.
  if (Clicked == Ok)
    return TMsgResult::Ok;
  if (Clicked == Ja)
    return TMsgResult::Ja;
  if (Clicked == Nein)
    return TMsgResult::Nein;
  if (Clicked == Abbrechen)
    return TMsgResult::Abbrechen;
  return TMsgResult::None;
}
} // namespace

namespace
{
// Name of the dynamic property that SilenceBoxesOf sets on a window.
const char* const BoxesSilenced = "PendrixBoxesSilenced";

bool Silenced(const QWidget* AParent)
{
  // One silenced ancestor is enough: every box whose parent lies anywhere below that window is
  // suppressed.
  for (const QWidget* W = AParent; W != nullptr; W = W->parentWidget())
    if (W->property(BoxesSilenced).toBool())
      return true;
  return false;
}
} // namespace

void TDialogService::SilenceBoxesOf(QWidget* AWindow)
{
  AWindow->setProperty(BoxesSilenced, true);
}

TMsgResult TDialogService::MessageBox(QWidget* AParent, TMsgType AType, TMsgButtons AButtons, const QString& AText)
{
  return MessageBoxTitled(AParent, AType, AButtons, QString::fromLatin1(MsgTypeTitle(AType)), AText);
}

TMsgResult TDialogService::MessageBoxTitled(QWidget* AParent, TMsgType AType, TMsgButtons AButtons,
                                            const QString& ATitle, const QString& AText)
{
  TMessageRequest Request;
  Request.Type = AType;
  Request.Buttons = AButtons;
  Request.Title = ATitle;
  Request.Text = AText;
  // A silenced box is not passed to the answerer either, so a test hook never sees it.
  if (Silenced(AParent))
    return TMsgResult::None;
  // A waiting cursor must not stay on while the technician reads a message.
  bool Restore = QApplication::overrideCursor() != nullptr;
  if (Restore)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  TMsgResult Result = Answerer() ? Answerer()(Request) : ShowRealBox(AParent, Request);
  if (Restore)
    QApplication::restoreOverrideCursor();
  return Result;
}

void TDialogService::Beep()
{
  if (Beeper())
    Beeper()();
  else
    QApplication::beep();
}

bool TDialogService::FileDialog(QWidget* AParent, TFileDialogRequest& ARequest)
{
  return FileAnswerer() ? FileAnswerer()(ARequest) : ShowRealFileDialog(AParent, ARequest);
}

bool TDialogService::PrinterDialog(QWidget* AParent, QPrinter& APrinter)
{
  // A set hook receives the printer itself and decides acceptance; no dialog is shown.
  if (PrinterAnswerer())
    return PrinterAnswerer()(APrinter);
  QPrintDialog Dialog(&APrinter, AParent);
  return Dialog.exec() == QDialog::Accepted;
}

// Assigning an empty function switches the printer dialog back to the real one; the same holds for
// the three setters below.
void TDialogService::SetPrinterAnswerer(TPrinterAnswerer AAnswerer)
{
  PrinterAnswerer() = std::move(AAnswerer);
}

void TDialogService::SetFileAnswerer(TFileAnswerer AAnswerer)
{
  FileAnswerer() = std::move(AAnswerer);
}

void TDialogService::SetAnswerer(TAnswerer AAnswerer)
{
  Answerer() = std::move(AAnswerer);
}

void TDialogService::SetBeeper(TBeeper ABeeper)
{
  Beeper() = std::move(ABeeper);
}
