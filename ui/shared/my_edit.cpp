#include "ui/shared/my_edit.h"

#include "ui/shared/dialog_service.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPalette>
#include <exception>

namespace
{
constexpr int KeyBackspace = 8;
constexpr int KeyReturn = 13;
constexpr int KeyEscape = 27;

// The character code a key event types, or -1 for a key that types nothing.
int TypedCode(const QKeyEvent* AEvent)
{
  switch (AEvent->key())
  {
  case Qt::Key_Return:
  case Qt::Key_Enter:
    return KeyReturn;
  case Qt::Key_Escape:
    return KeyEscape;
  case Qt::Key_Backspace:
    return KeyBackspace;
  default:
    break;
  }
  const QString Text = AEvent->text();
  if (Text.isEmpty() || (AEvent->modifiers() & Qt::ControlModifier))
    return -1;
  const int Code = Text.at(0).unicode();
  if (Code < 32 || Code == 127)
    return -1;
  return Code;
}

void ShowKeyError(QWidget* AParent, const char* APrefix, const std::exception& AError)
{
  TDialogService::MessageBox(AParent, TMsgType::Fehler, TMsgButtons::Ok,
                             QString::fromLatin1(APrefix) + QString::fromLatin1(AError.what()));
}
} // namespace

TMyEdit::TMyEdit(QWidget* AParent) : QLineEdit(AParent)
{
  FRequiredColor = Color();
}

QColor TMyEdit::Color() const
{
  return palette().color(QPalette::Base);
}

void TMyEdit::SetColor(const QColor& AValue)
{
  QPalette Pal = palette();
  Pal.setColor(QPalette::Base, AValue);
  setPalette(Pal);
}

void TMyEdit::SetAlignment(Qt::Alignment AValue)
{
  if (AValue == FAlignment)
    return;
  FAlignment = AValue;
  setAlignment(AValue | Qt::AlignVCenter);
}

void TMyEdit::SetValidChars(const QString& AValue)
{
  if (AValue == FValidChars)
    return;
  FValidChars = AValue;
  if (!AValue.startsWith(QLatin1Char('[')) || !AValue.endsWith(QLatin1Char(']')) || AValue.size() < 2)
  {
    FValidChars = QStringLiteral("Invalid Format ") + AValue;
    return;
  }
  ParseValidChars(AValue);
}

// Items between the brackets are single characters or ranges "first..last"; a quote takes
// the next character literally. Characters are only ever added to the set.
void TMyEdit::ParseValidChars(const QString& AText)
{
  bool Range = false;
  int First = -1;
  int Last = -1;
  const int End = AText.size();
  for (int I = 1; I < End; ++I)
  {
    QChar C = AText.at(I);
    bool Quoted = false;
    if (C == QLatin1Char('\''))
    {
      if (I + 1 >= End)
        break;
      ++I;
      C = AText.at(I);
      Quoted = true;
    }
    if (!Quoted && (C == QLatin1Char(',') || (C == QLatin1Char(']') && I == End - 1)))
    {
      if (Range)
      {
        if (First >= 0 && Last >= 0)
          for (int Code = First; Code <= Last; ++Code)
            FCharSet.set(static_cast<size_t>(Code));
      }
      else if (First >= 0)
        FCharSet.set(static_cast<size_t>(First));
      Range = false;
      First = -1;
      Last = -1;
      continue;
    }
    if (!Quoted && C == QLatin1Char('.'))
      Range = true;
    // Only single-byte characters can be declared.
    const int Code = C.unicode() <= 255 ? C.unicode() : -1;
    if (Code < 0)
      continue;
    if (Range)
      Last = Code;
    else
      First = Code;
  }
}

bool TMyEdit::IsAllowed(int ACode) const
{
  if (FCharSet.none())
    return true;
  return ACode >= 0 && ACode < 256 && FCharSet.test(static_cast<size_t>(ACode));
}

void TMyEdit::keyPressEvent(QKeyEvent* AEvent)
{
  int Key = TypedCode(AEvent);
  if (Key == KeyReturn)
  {
    if (OnReturn)
      OnReturn(this);
    AEvent->accept();
    return;
  }
  if (Key == KeyEscape)
  {
    if (OnEscape)
      OnEscape(this);
    AEvent->accept();
    return;
  }
  if (Key < 0)
  {
    // Cursor movement, Delete and the like type nothing and are never refused.
    QLineEdit::keyPressEvent(AEvent);
    return;
  }
  try
  {
    if (Key != KeyBackspace && !IsAllowed(Key))
    {
      if (FBeepOnInvalid)
        TDialogService::Beep();
      Key = 0;
    }
  }
  catch (const std::exception& Error)
  {
    ShowKeyError(this, "MyEdit ValidChars: ", Error);
  }
  try
  {
    // The handler hears every typed key, a dropped one as 0, as the ancestor's would.
    if (OnKeyPress)
      OnKeyPress(this, Key);
  }
  catch (const std::exception& Error)
  {
    ShowKeyError(this, "MyEdit Inherited KeyPress: ", Error);
  }
  if (Key == 0)
  {
    AEvent->accept();
    return;
  }
  try
  {
    if (Key != KeyBackspace && CheckEnoughChars && maxLength() > 0 &&
        (text().size() - selectedText().size()) + 1 == maxLength() && OnEnoughChars)
    {
      setText(text() + QChar(Key));
      OnEnoughChars(this);
    }
  }
  catch (const std::exception& Error)
  {
    ShowKeyError(this, "MyEdit KeyPress: ", Error);
  }
  if (Key == KeyBackspace || Key == TypedCode(AEvent))
    QLineEdit::keyPressEvent(AEvent);
  else
  {
    // The key press handler replaced the character: type the replacement instead.
    QKeyEvent Replaced(AEvent->type(), 0, AEvent->modifiers(), QString(QChar(Key)));
    QLineEdit::keyPressEvent(&Replaced);
  }
}

// Characters composed by an input method (dead keys, accents) arrive here instead of as
// key presses; they meet the same declaration as typed keys.
void TMyEdit::inputMethodEvent(QInputMethodEvent* AEvent)
{
  const QString Commit = AEvent->commitString();
  QString Allowed;
  for (const QChar C : Commit)
    if (IsAllowed(C.unicode()))
      Allowed += C;
  if (Allowed.size() == Commit.size())
  {
    QLineEdit::inputMethodEvent(AEvent);
    return;
  }
  if (FBeepOnInvalid)
    TDialogService::Beep();
  QInputMethodEvent Filtered(AEvent->preeditString(), AEvent->attributes());
  Filtered.setCommitString(Allowed, AEvent->replacementStart(), AEvent->replacementLength());
  QLineEdit::inputMethodEvent(&Filtered);
  AEvent->setAccepted(Filtered.isAccepted());
}

void TMyEdit::SwapRequiredColor()
{
  const QColor Current = Color();
  SetColor(FRequiredColor);
  FRequiredColor = Current;
}

void TMyEdit::focusInEvent(QFocusEvent* AEvent)
{
  // The window getting active again or a pop-up closing gives the focus back without the
  // field having been left.
  if (!FEntered)
  {
    FEntered = true;
    if (FRequiredField && FRequiredColor != Color())
      SwapRequiredColor();
  }
  QLineEdit::focusInEvent(AEvent);
}

void TMyEdit::focusOutEvent(QFocusEvent* AEvent)
{
  QLineEdit::focusOutEvent(AEvent);
  // Another window or a pop-up taking the focus (a message box among them) does not leave
  // the field.
  if (AEvent->reason() == Qt::ActiveWindowFocusReason || AEvent->reason() == Qt::PopupFocusReason)
    return;
  FEntered = false;
  if (!FRequiredField)
    return;
  if (text().isEmpty() && RequiredDialog)
  {
    TDialogService::MessageBoxTitled(this, TMsgType::Fehler, TMsgButtons::Ok,
                                     QString::fromUtf8("Eingabeüberprüfung"),
                                     QStringLiteral("Das Eingabefeld ist leer !"));
    // The focus goes back once the focus change that is under way has ended; the field
    // counts as entered again without a second colour swap.
    FEntered = true;
    QMetaObject::invokeMethod(this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    return;
  }
  if (FRequiredColor != Color())
    SwapRequiredColor();
}
