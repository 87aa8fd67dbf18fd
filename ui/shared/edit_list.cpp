/*
 * Wraps an editable combo box so that activated becomes Picked, except while focus-out or Return
 * is being handled. During those, activated may fire only for typed text.
 */
#include "ui/shared/edit_list.h"

#include <QKeyEvent>
#include <QScopedValueRollback>

TEditList::TEditList(QWidget* AParent) : QComboBox(AParent)
{
  setEditable(true);
  connect(this, &QComboBox::activated, this,
          [this](int AIndex)
          {
            if (!FFinishing)
              emit Picked(AIndex);
          });
}

void TEditList::focusOutEvent(QFocusEvent* AEvent)
{
  // The rollback restores FFinishing's previous value when this scope ends, so any activation
  // inside the base handler is swallowed.
  const QScopedValueRollback<bool> Finishing(FFinishing, true);
  QComboBox::focusOutEvent(AEvent);
}

void TEditList::keyPressEvent(QKeyEvent* AEvent)
{
  if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter)
  {
    QComboBox::keyPressEvent(AEvent);
    return;
  }
  const QScopedValueRollback<bool> Finishing(FFinishing, true);
  QComboBox::keyPressEvent(AEvent);
}
