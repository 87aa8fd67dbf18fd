/*
 * Builds the progress check box: the constructor registers an accessible interface for the class,
 * lets every mouse event pass through the box and refuses focus. The interface reports a read-only
 * checkable box in its current check state, with no actions.
 */
#include "ui/shared/status_check_box.h"

#include "ui/shared/accessible_factory.h"
#include "ui/shared/accessible_names.h"
#include "ui/shared/readable_when_disabled.h"

#include <QAccessibleWidget>

namespace
{
class TStatusCheckBoxAccessible : public QAccessibleWidget
{
public:
  explicit TStatusCheckBoxAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::CheckBox) {}

  QString text(QAccessible::Text AText) const override
  {
    // Only the Name falls back to the caption, and only when no accessible name was set and the
    // caption has text.
    if (AText == QAccessible::Name && Box()->accessibleName().isEmpty() && !Box()->text().isEmpty())
      return NameOfLabelText(Box()->text());
    return QAccessibleWidget::text(AText);
  }
  QAccessible::State state() const override
  {
    QAccessible::State State = QAccessibleWidget::state();
    State.checkable = true;
    State.checked = Box()->isChecked();
    State.readOnly = true;
    return State;
  }
  // It takes input by no way: nothing to press, toggle or focus.
  QStringList actionNames() const override { return {}; }
  void doAction(const QString&) override {}

private:
  QCheckBox* Box() const { return static_cast<QCheckBox*>(widget()); }
};

} // namespace

TStatusCheckBox::TStatusCheckBox(const QString& AText, QWidget* AParent) : QCheckBox(AText, AParent)
{
  InstallAccessibleFactory<TStatusCheckBox, TStatusCheckBoxAccessible>();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  // Applied last, to the palette the box holds once it is built.
  KeepReadableWhenDisabled(this);
}
