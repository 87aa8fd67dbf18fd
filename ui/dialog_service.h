#pragma once
// Every modal message box and the system beep of the window go through here, so that a test
// can answer the boxes and count the beeps instead of a person. Without an answerer the real
// QMessageBox is shown.

#include "device/window_ops.h"

#include <QString>
#include <functional>

class QWidget;

// One message box as the program asks for it.
struct TMessageRequest
{
  TMsgType Type = TMsgType::Informationen;
  TMsgButtons Buttons = TMsgButtons::Ok;
  QString Title;  // the type's title unless a caller names its own
  QString Text;
};

class TDialogService
{
public:
  using TAnswerer = std::function<TMsgResult(const TMessageRequest& ARequest)>;
  using TBeeper = std::function<void()>;

  // Shows a modal box titled by its type ("Warnung", "Fehler", "Informationen",
  // "Bestätigung") and returns the pressed button.
  static TMsgResult MessageBox(QWidget* AParent, TMsgType AType, TMsgButtons AButtons, const QString& AText);
  // The same with a title of the caller's own (the edit control's "Eingabeüberprüfung").
  static TMsgResult MessageBoxTitled(QWidget* AParent, TMsgType AType, TMsgButtons AButtons, const QString& ATitle,
                                     const QString& AText);
  // The system's message beep.
  static void Beep();

  // Test hooks: an empty function restores the real box or beep.
  static void SetAnswerer(TAnswerer AAnswerer);
  static void SetBeeper(TBeeper ABeeper);
};

// The title of a message-box type as display text.
QString MsgTypeTitleText(TMsgType AType);
