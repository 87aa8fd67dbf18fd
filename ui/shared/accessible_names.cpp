#include "ui/shared/accessible_names.h"

#include "ui/shared/accessible_factory.h"

#include <QAbstractItemView>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

QString NameOfLabelText(const QString& AText)
{
  QString Name;
  Name.reserve(AText.size());
  for (qsizetype I = 0; I < AText.size(); ++I)
  {
    // "&&" stands for one "&"; a single "&" only marks the next character.
    if (AText[I] == QLatin1Char('&') && ++I >= AText.size())
      break;
    Name += AText[I];
  }
  return Name;
}

void NameByLabel(QLabel* ALabel, QWidget* AControl)
{
  if (ALabel == nullptr || AControl == nullptr)
    return;
  ALabel->setBuddy(AControl);
  const QString Name = NameOfLabelText(ALabel->text());
  // A list keeps its name also while the label stands beside another control (one label
  // for two alternative lists); the edit of an editable list is named as its list.
  if (qobject_cast<QAbstractItemView*>(AControl) != nullptr || qobject_cast<QComboBox*>(AControl) != nullptr)
    AControl->setAccessibleName(Name);
  if (auto* List = qobject_cast<QComboBox*>(AControl); List != nullptr && List->lineEdit() != nullptr)
    List->lineEdit()->setAccessibleName(Name);
}

namespace
{
// A drop-down or editable list: named as any other control (its own name, else its label),
// its value the entry it shows, its children the open list and, when editable, its edit.
// The toolkit's own interface names a list by its entry on this platform, so that a reader
// announces "COM3" where the technician needs "Serielle Schnittstelle".
class TComboBoxAccessible : public QAccessibleWidget
{
public:
  explicit TComboBoxAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::ComboBox) {}

  QString text(QAccessible::Text AText) const override
  {
    if (AText != QAccessible::Value)
      return QAccessibleWidget::text(AText);
    return List()->lineEdit() != nullptr ? List()->lineEdit()->text() : List()->currentText();
  }
  void setText(QAccessible::Text AText, const QString& AValue) override
  {
    if (AText == QAccessible::Value && List()->lineEdit() != nullptr && List()->isEnabled())
      List()->lineEdit()->setText(AValue);
    else
      QAccessibleWidget::setText(AText, AValue);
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
};

} // namespace

void InstallComboBoxAccessible()
{
  InstallAccessibleFactory<QComboBox, TComboBoxAccessible>();
}
