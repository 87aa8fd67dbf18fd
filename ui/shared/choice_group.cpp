#include "ui/shared/choice_group.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QEvent>
#include <QWidget>

namespace
{
// The buttons that exclude each other together with AButton, AButton among them.
QList<QAbstractButton*> GroupOf(QAbstractButton* AButton)
{
  if (AButton->group() != nullptr)
    return AButton->group()->buttons();
  if (!AButton->autoExclusive() || AButton->parentWidget() == nullptr)
    return {AButton};
  QList<QAbstractButton*> Group;
  for (QAbstractButton* Other : AButton->parentWidget()->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
    if (Other->autoExclusive() && Other->isCheckable() && Other->group() == nullptr)
      Group << Other;
  return Group;
}

// Disabled on its own, not only with the page or the window it stands on.
bool SwitchedOff(const QAbstractButton* AButton)
{
  return AButton->testAttribute(Qt::WA_ForceDisabled);
}

void SetTabFocus(QAbstractButton* AButton, bool ATab)
{
  const Qt::FocusPolicy Policy = ATab ? Qt::FocusPolicy(AButton->focusPolicy() | Qt::TabFocus)
                                      : Qt::FocusPolicy(AButton->focusPolicy() & ~Qt::TabFocus);
  if (Policy != AButton->focusPolicy())
    AButton->setFocusPolicy(Policy);
}

void TabOnlyToTheChoice(QAbstractButton* AButton)
{
  const QList<QAbstractButton*> Group = GroupOf(AButton);
  QAbstractButton* Chosen = nullptr;
  for (QAbstractButton* Button : Group)
    if (Button->isChecked())
      Chosen = Button;
  // Nothing chosen, or the choice cannot be reached: every button of the group.
  const bool Reachable = Chosen != nullptr && !SwitchedOff(Chosen);
  for (QAbstractButton* Button : Group)
    SetTabFocus(Button, !Reachable || Button == Chosen);
}

// Watches one button: its choice; the focus leaving it (the toolkit gives the Tab stop to a
// button that takes the focus, chosen or not); its being disabled or enabled.
class TChoiceWatch : public QObject
{
public:
  explicit TChoiceWatch(QAbstractButton* AButton) : QObject(AButton), FButton(AButton)
  {
    AButton->installEventFilter(this);
    QObject::connect(AButton, &QAbstractButton::toggled, this, [this] { TabOnlyToTheChoice(FButton); });
  }

protected:
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override
  {
    switch (AEvent->type())
    {
    case QEvent::FocusOut:
    case QEvent::EnabledChange:
      TabOnlyToTheChoice(FButton);
      break;
    default:
      break;
    }
    return QObject::eventFilter(AWatched, AEvent);
  }

private:
  QAbstractButton* FButton;
};
} // namespace

void EnterGroupAtItsChoice(QAbstractButton* AButton)
{
  new TChoiceWatch(AButton);
}
