#include "ui/shared/combo_box_accessible.h"

#include "ui/shared/accessible_factory.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLineEdit>

namespace
{
// Named by its entry, valued by its entry, its label by relation (the widget interface finds
// the buddy label); its children the open list and, when editable, its edit.
class TComboBoxAccessible : public QAccessibleWidget
{
public:
  explicit TComboBoxAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::ComboBox) {}

  QString text(QAccessible::Text AText) const override
  {
    // An empty list is still named: by its own name, else by its label. Its shortcut is its
    // label's.
    const QString Text = AText == QAccessible::Name || AText == QAccessible::Value ? Entry() : QString();
    return Text.isEmpty() ? QAccessibleWidget::text(AText) : Text;
  }
  void setText(QAccessible::Text AText, const QString& AValue) override
  {
    // A disabled list keeps its entry: it takes no input by any way.
    if (AText != QAccessible::Value)
      QAccessibleWidget::setText(AText, AValue);
    else if (List()->lineEdit() != nullptr && List()->isEnabled())
      List()->lineEdit()->setText(AValue);
  }
  QAccessible::State state() const override
  {
    QAccessible::State State = QAccessibleWidget::state();
    State.expandable = true;
    State.expanded = List()->view()->isVisible();
    State.editable = List()->isEditable();
    return State;
  }

  int childCount() const override { return List()->lineEdit() != nullptr ? 2 : 1; }
  QAccessibleInterface* child(int AIndex) const override
  {
    if (AIndex == 0)
      return QAccessible::queryAccessibleInterface(List()->view());
    if (AIndex == 1 && List()->lineEdit() != nullptr)
      return QAccessible::queryAccessibleInterface(List()->lineEdit());
    return nullptr;
  }
  int indexOfChild(const QAccessibleInterface* AChild) const override
  {
    if (AChild == nullptr)
      return -1;
    if (AChild->object() == List()->view())
      return 0;
    if (List()->lineEdit() != nullptr && AChild->object() == List()->lineEdit())
      return 1;
    return -1;
  }
  // The list is the focus proxy of its edit, so the edit never has the focus itself; a
  // reader that asks for the focused child gets the edit all the same.
  QAccessibleInterface* focusChild() const override
  {
    return List()->lineEdit() != nullptr ? child(1) : nullptr;
  }

  // Opens or closes the list, while it takes input.
  QStringList actionNames() const override
  {
    if (!List()->isEnabled())
      return {};
    return QAccessibleWidget::actionNames() << showMenuAction() << pressAction();
  }
  void doAction(const QString& AAction) override
  {
    if (!List()->isEnabled())
      return;
    if (AAction != showMenuAction() && AAction != pressAction())
    {
      QAccessibleWidget::doAction(AAction);
      return;
    }
    if (List()->view()->isVisible())
      List()->hidePopup();
    else
      List()->showPopup();
  }

private:
  QComboBox* List() const { return static_cast<QComboBox*>(widget()); }
  QString Entry() const { return List()->lineEdit() != nullptr ? List()->lineEdit()->text() : List()->currentText(); }
};

} // namespace

void InstallComboBoxAccessible()
{
  InstallAccessibleFactory<QComboBox, TComboBoxAccessible>();
}
