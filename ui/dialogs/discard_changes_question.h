#pragma once
// The question both parameter dialogs ask when they are left with a change not transferred.

#include "ui/shared/dialog_service.h"
#include "ui/shared/qt_text.h"

// True when the technician answers Yes: the change may be dropped.
inline bool ConfirmDiscardChanges(QWidget* AParent)
{
  return TDialogService::MessageBox(AParent, TMsgType::Bestaetigung, TMsgButtons::JaNein,
                                    Txt("Einstellungen wurden geändert !\nAbbrechen ohne die Änderungen zu "
                                        "übertragen ?")) == TMsgResult::Ja;
}
