#pragma once
// Every modal message box and the system beep of the window go through here, so that a test
// can answer the boxes and count the beeps instead of a person. Without an answerer the real
// QMessageBox is shown.

#include "device/window_ops.h"

#include <QString>
#include <functional>

class QPrinter;
class QWidget;

// The picture a box shows beside its text: the one of its type, or none for a plain box.
enum class TMsgIcon
{
  Warning,
  Critical,
  Information,
  Question,
  None
};

// One message box as the program asks for it.
struct TMessageRequest
{
  TMsgType Type = TMsgType::Informationen;
  TMsgButtons Buttons = TMsgButtons::Ok;
  TMsgIcon Icon = TMsgIcon::Information;
  QString Title;  // the type's title unless a caller names its own
  QString Text;
};

// One file or folder choice: the caller fills the title, the filter ("Parameterdateien
// (*.par)"), the proposed file name and the start folder (a file dialog without one opens
// in the folder of the file chosen last); a choice comes back in FileName (for a folder
// choice in Folder).
struct TFileDialogRequest
{
  enum TKind
  {
    Open,
    Save,  // asks before overwriting an existing file
    FolderChoice
  };
  TKind Kind = Open;
  QString Title;
  QString Filter;
  QString FileName;
  QString Folder;
};

class TDialogService
{
public:
  using TAnswerer = std::function<TMsgResult(const TMessageRequest& ARequest)>;
  using TBeeper = std::function<void()>;
  // Returns True with the choice filled in, False when the user cancelled.
  using TFileAnswerer = std::function<bool(TFileDialogRequest& ARequest)>;
  // Sets the printer (a test: a PDF file) and returns True, or False for a cancelled dialog.
  using TPrinterAnswerer = std::function<bool(QPrinter& APrinter)>;

  // Shows a modal box titled by its type ("Warnung", "Fehler", "Informationen",
  // "Bestätigung") and returns the pressed button.
  static TMsgResult MessageBox(QWidget* AParent, TMsgType AType, TMsgButtons AButtons, const QString& AText);
  // Boxes of AWindow and its children are no longer shown (answered with no button): the
  // window has closed, and a handler still finishing must not raise a box for it.
  static void SilenceBoxesOf(QWidget* AWindow);
  // The same with a title of the caller's own (the edit control's "Eingabeüberprüfung").
  static TMsgResult MessageBoxTitled(QWidget* AParent, TMsgType AType, TMsgButtons AButtons, const QString& ATitle,
                                     const QString& AText);
  // A plain box: no picture, one "OK" button, the caller's title (the program's own title
  // for a bare result such as "NTY-Parametrierung erfolgreich").
  static void PlainMessageBox(QWidget* AParent, const QString& ATitle, const QString& AText);
  // The system's message beep.
  static void Beep();
  // A modal file-open, file-save or folder dialog; False when cancelled. A chosen file's
  // folder is where the next file dialog opens; the process's current folder stays.
  static bool FileDialog(QWidget* AParent, TFileDialogRequest& ARequest);
  // The printer setup dialog on APrinter; False when cancelled.
  static bool PrinterDialog(QWidget* AParent, QPrinter& APrinter);

  // Test hooks: an empty function restores the real box or beep.
  static void SetAnswerer(TAnswerer AAnswerer);
  static void SetBeeper(TBeeper ABeeper);
  static void SetFileAnswerer(TFileAnswerer AAnswerer);
  static void SetPrinterAnswerer(TPrinterAnswerer AAnswerer);
};
