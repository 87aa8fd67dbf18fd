#pragma once
// An editable list whose Picked event means a choice of one of its entries: from the open
// list, or by stepping through the entries with the arrow keys or the wheel. Leaving the
// field, or pressing Return, after typing a text that equals an entry is no choice, although
// the plain list reports both as activated.

#include <QComboBox>

class TEditList : public QComboBox
{
  Q_OBJECT
public:
  explicit TEditList(QWidget* AParent = nullptr);

signals:
  void Picked(int AIndex);

protected:
  void focusOutEvent(QFocusEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  // Set while the typed text is being finished (focus leaving, Return).
  bool FFinishing = false;
};
