#include "ui/shared/edit_text.h"

#include <QLineEdit>
#include <QObject>
#include <QVariant>
#include <algorithm>

namespace
{
const char* const DeclaredLimit = "DeclaredMaxLength";

// The edit's own limit is raised to the length of a longer text (it would cut the text
// otherwise) and comes down with every character taken away, never below the declared one.
void FitLimit(QLineEdit* AEdit, int ADeclared)
{
  const int Wanted = std::max(ADeclared, static_cast<int>(AEdit->text().size()));
  if (AEdit->maxLength() == Wanted)
    return;
  // Setting the limit sets the text anew, which would put the cursor at the end and drop the
  // selection in the middle of the technician's typing.
  const int Cursor = AEdit->cursorPosition();
  const int Start = AEdit->selectionStart();
  const int Length = AEdit->selectionLength();
  AEdit->setMaxLength(Wanted);
  if (Start < 0 || Length <= 0)
    AEdit->setCursorPosition(Cursor);
  else if (Cursor == Start)
    AEdit->setSelection(Start + Length, -Length);
  else
    AEdit->setSelection(Start, Length);
}
} // namespace

void SetEditText(QLineEdit* AEdit, const QString& AText)
{
  if (!AEdit->property(DeclaredLimit).isValid())
  {
    const int Declared = AEdit->maxLength();
    AEdit->setProperty(DeclaredLimit, Declared);
    QObject::connect(AEdit, &QLineEdit::textChanged, AEdit, [AEdit, Declared] { FitLimit(AEdit, Declared); });
  }
  const int Declared = AEdit->property(DeclaredLimit).toInt();
  AEdit->setMaxLength(std::max(Declared, static_cast<int>(AText.size())));
  AEdit->setText(AText);
}
