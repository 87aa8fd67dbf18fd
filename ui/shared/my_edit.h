#pragma once
// A single-line edit that accepts only a declared set of characters, turns Return and Esc
// into events, can report the character that fills the field, insists on a non-empty text
// when asked to, and aligns its text.

#include <QColor>
#include <QLineEdit>
#include <QString>
#include <bitset>
#include <functional>

class TMyEdit : public QLineEdit
{
  Q_OBJECT
public:
  using TNotifyEvent = std::function<void(QObject* Sender)>;
  // Called with the typed character code before it reaches the edit; may set it to 0 to drop it.
  using TKeyPressEvent = std::function<void(QObject* Sender, int& Key)>;

  explicit TMyEdit(QWidget* AParent = nullptr);

  QString About;
  TNotifyEvent OnReturn;
  TNotifyEvent OnEscape;
  TNotifyEvent OnEnoughChars;
  TKeyPressEvent OnKeyPress;
  bool RequiredDialog = true;
  bool CheckEnoughChars = false;

  Qt::Alignment Alignment() const { return FAlignment; }
  void SetAlignment(Qt::Alignment AValue);
  QString ValidChars() const { return FValidChars; }
  void SetValidChars(const QString& AValue);
  bool RequiredField() const { return FRequiredField; }
  void SetRequiredField(bool AValue) { FRequiredField = AValue; }
  bool BeepOnInvalid() const { return FBeepOnInvalid; }
  void SetBeepOnInvalid(bool AValue) { FBeepOnInvalid = AValue; }
  QColor RequiredColor() const { return FRequiredColor; }
  void SetRequiredColor(const QColor& AValue) { FRequiredColor = AValue; }
  // The background colour the field shows now.
  QColor Color() const;
  void SetColor(const QColor& AValue);

  // True when the character code may be typed (an empty set allows every key).
  bool IsAllowed(int ACode) const;

protected:
  void keyPressEvent(QKeyEvent* AEvent) override;
  void inputMethodEvent(QInputMethodEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;

private:
  void ParseValidChars(const QString& AText);
  void SwapRequiredColor();

  Qt::Alignment FAlignment = Qt::AlignLeft;
  QString FValidChars = QStringLiteral("[]");
  std::bitset<256> FCharSet;
  bool FRequiredField = false;
  bool FBeepOnInvalid = false;
  bool FEntered = false;
  QColor FRequiredColor;
};
