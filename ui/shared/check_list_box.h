#pragma once
// A list of items to tick, one check box each (the message types of an NTY mask). A reader
// hears each item as a check box, ticked or not, and is told from the item when it is ticked
// or unticked, by Space, a click or the program. The toolkit's list shows its items to
// accessibility tools as plain list items, which the platform bridge passes on without their
// box: an unticked item then reads like a label, and a tick only repaints it. All else a
// reader finds as in the toolkit's list: a table of one column, its items and their selection.

#include <QListWidget>

class TCheckListBox : public QListWidget
{
  Q_OBJECT
public:
  explicit TCheckListBox(QWidget* AParent = nullptr);
};
