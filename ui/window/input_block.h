#pragma once
// Keeps mouse, keyboard and shortcut input away from a widget and everything on it while it
// is on, without disabling anything: the widgets go on drawing as they are (a progress tick,
// a countdown, a coloured result), only the technician cannot start anything there. Dialogs
// opened meanwhile are windows of their own and keep their input.

#include <QObject>
#include <QPointer>
#include <QWidget>

class TInputBlock : public QObject
{
public:
  explicit TInputBlock(QWidget* AGuarded);
  ~TInputBlock() override;

  bool IsOn() const { return FOn; }
  void SetOn(bool AOn);

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  QPointer<QWidget> FGuarded;
  bool FOn = false;
};
