/*
 * Routes message boxes, the beep, file dialogs and the printer dialog through replaceable
 * functions. Each call uses its hook if one is set, else the real Qt dialog or beep. Message calls
 * build a TMessageRequest and pass through ShowBox, which drops boxes of silenced windows and
 * swaps a waiting cursor for an arrow.
 */
#include "ui/shared/dialog_service.h"

#include "ui/shared/file_list_locale_proxy.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace
{
// Function-local statics: each hook is built on first use, starts empty and is shared by all
// callers.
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

bool ShowRealFileDialog(QWidget* AParent, TFileDialogRequest& ARequest)
{
  // Built as the toolkit's static helpers build theirs, with the file list in German.
  const bool Folder = ARequest.Kind == TFileDialogRequest::FolderChoice;
  // A file dialog starts on the proposed name inside the start folder. A folder choice starts on
  // the folder itself and takes no filter.
  QFileDialog Dialog(AParent, ARequest.Title,
                     Folder ? ARequest.Folder : QDir(ARequest.Folder).filePath(ARequest.FileName),
                     Folder ? QString() : ARequest.Filter);
  // The dialog is the proxy's parent, so the proxy is destroyed with the dialog when this function
  // returns.
  Dialog.setProxyModel(new TFileListLocaleProxy(&Dialog));
  switch (ARequest.Kind)
  {
  case TFileDialogRequest::Open:
    Dialog.setFileMode(QFileDialog::ExistingFile);
    break;
  case TFileDialogRequest::Save:
    Dialog.setFileMode(QFileDialog::AnyFile);
    Dialog.setAcceptMode(QFileDialog::AcceptSave);
    break;
  case TFileDialogRequest::FolderChoice:
    Dialog.setFileMode(QFileDialog::Directory);
    Dialog.setOption(QFileDialog::ShowDirsOnly, true);
    break;
  }
  // Cancelling, or accepting with nothing selected, leaves ARequest as it was and returns False.
  if (Dialog.exec() != QDialog::Accepted || Dialog.selectedFiles().isEmpty())
    return false;
  const QString Chosen = Dialog.selectedFiles().constFirst();
  if (Chosen.isEmpty())
    return false;
  if (Folder)
    ARequest.Folder = Chosen;
  else
  {
    // The selected path, as the dialog returns it, replaces the proposed name.
    ARequest.FileName = Chosen;
    // As the system's file dialogs do, a chosen file's folder becomes the current one: the
    // next dialog opens there (a backup saved into a customer's folder is found there again),
    // and the restore result is proposed beside the file it came from.
    QDir::setCurrent(QFileInfo(Chosen).absolutePath());
  }
  return true;
}

TMsgIcon IconOf(TMsgType AType)
{
  switch (AType)
  {
  case TMsgType::Warnung: return TMsgIcon::Warning;
  case TMsgType::Fehler: return TMsgIcon::Critical;
  case TMsgType::Informationen: return TMsgIcon::Information;
  case TMsgType::Bestaetigung: return TMsgIcon::Question;
  }
  return TMsgIcon::None;
}

QMessageBox::Icon BoxIcon(TMsgIcon AIcon)
{
  switch (AIcon)
  {
  case TMsgIcon::Warning: return QMessageBox::Warning;
  case TMsgIcon::Critical: return QMessageBox::Critical;
  case TMsgIcon::Information: return QMessageBox::Information;
  case TMsgIcon::Question: return QMessageBox::Question;
  case TMsgIcon::None: return QMessageBox::NoIcon;
  }
  return QMessageBox::NoIcon;
}

TMsgResult ShowRealBox(QWidget* AParent, const TMessageRequest& ARequest)
{
  // NoButton here, because the buttons are added below with German captions and roles. The answer
  // is then read from the clicked button pointer.
  QMessageBox Box(BoxIcon(ARequest.Icon), ARequest.Title, ARequest.Text, QMessageBox::NoButton, AParent);
  QPushButton* Ok = nullptr;
  QPushButton* Ja = nullptr;
  QPushButton* Nein = nullptr;
  QPushButton* Abbrechen = nullptr;
  switch (ARequest.Buttons)
  {
  case TMsgButtons::Ok:
    Ok = Box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    // With OK as the escape button, Esc counts as a click on OK.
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
  // A box left without any button click answers None, as a silenced box does.
  if (Clicked == nullptr)
    return TMsgResult::None;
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

const char* const BoxesSilenced = "PendrixBoxesSilenced";

bool Silenced(const QWidget* AParent)
{
  // Walks from AParent up through its parents, so marking a window silences boxes of every widget
  // inside it. A null parent is never silenced.
  for (const QWidget* W = AParent; W != nullptr; W = W->parentWidget())
    if (W->property(BoxesSilenced).toBool())
      return true;
  return false;
}

TMsgResult ShowBox(QWidget* AParent, const TMessageRequest& ARequest)
{
  // A closed window shows no more boxes: the action it ran may still be unwinding.
  if (Silenced(AParent))
    return TMsgResult::None;
  // A waiting cursor must not stay on while the technician reads a message.
  bool Restore = QApplication::overrideCursor() != nullptr;
  // The arrow is pushed onto the override-cursor stack and popped again below, so the waiting
  // cursor comes back after the box.
  if (Restore)
    QApplication::setOverrideCursor(Qt::ArrowCursor);
  // An installed answerer replaces the box entirely and never sees AParent.
  TMsgResult Result = Answerer() ? Answerer()(ARequest) : ShowRealBox(AParent, ARequest);
  if (Restore)
    QApplication::restoreOverrideCursor();
  return Result;
}
} // namespace

void TDialogService::SilenceBoxesOf(QWidget* AWindow)
{
  // Only the window itself gets the mark; Silenced finds it from any child by walking up.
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
  Request.Icon = IconOf(AType);
  Request.Title = ATitle;
  Request.Text = AText;
  return ShowBox(AParent, Request);
}

void TDialogService::PlainMessageBox(QWidget* AParent, const QString& ATitle, const QString& AText)
{
  TMessageRequest Request;
  // The request keeps its default Ok button, so a plain box has one OK button, and its answer is
  // discarded.
  Request.Icon = TMsgIcon::None;
  Request.Title = ATitle;
  Request.Text = AText;
  ShowBox(AParent, Request);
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
  // The file answerer receives ARequest to fill in; the current folder changes only on the real
  // dialog's path.
  return FileAnswerer() ? FileAnswerer()(ARequest) : ShowRealFileDialog(AParent, ARequest);
}

bool TDialogService::PrinterDialog(QWidget* AParent, QPrinter& APrinter)
{
  if (PrinterAnswerer())
    return PrinterAnswerer()(APrinter);
  QPrintDialog Dialog(&APrinter, AParent);
  return Dialog.exec() == QDialog::Accepted;
}

void TDialogService::SetPrinterAnswerer(TPrinterAnswerer AAnswerer)
{
  // Moving in an empty function makes the check in PrinterDialog fail, which brings back the real
  // dialog. The same holds for the three setters below.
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
