/*
 * An editable combo box that emits Picked when a list item is activated, but not while a focus-out
 * or a Return/Enter key is being handled. TCountScope raises the counter for its lifetime and
 * lowers it on every exit. Nested scopes therefore keep Picked suppressed until the outermost one
 * ends.
 */
#include "ui/edit_list.h"

#include <QKeyEvent>

namespace
{
class TCountScope
{
public:
  explicit TCountScope(int& ACount) : FCount(ACount) { ++FCount; }
  ~TCountScope() { --FCount; }
  TCountScope(const TCountScope&) = delete;
  TCountScope& operator=(const TCountScope&) = delete;

private:
  int& FCount;
};
} // namespace

TEditList::TEditList(QWidget* AParent) : QComboBox(AParent)
{
  setEditable(true);
  connect(this, &QComboBox::activated, this,
          [this](int AIndex)
          {
            if (FFinishing == 0)
              emit Picked(AIndex);
          });
}

void TEditList::focusOutEvent(QFocusEvent* AEvent)
{
  TCountScope Finishing(FFinishing);
  QComboBox::focusOutEvent(AEvent);
}

void TEditList::keyPressEvent(QKeyEvent* AEvent)
{
  if (AEvent->key() != Qt::Key_Return && AEvent->key() != Qt::Key_Enter)
  {
    QComboBox::keyPressEvent(AEvent);
    return;
  }
  TCountScope Finishing(FFinishing);
  QComboBox::keyPressEvent(AEvent);
}
