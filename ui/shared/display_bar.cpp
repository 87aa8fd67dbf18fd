#include "ui/shared/display_bar.h"

#include "ui/shared/accessible_factory.h"

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <algorithm>

namespace
{
class TDisplayBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
  explicit TDisplayBarAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::ProgressBar) {}

  // The value in words goes in the description too: a bridge passes on only the number
  // from the value interface.
  QString text(QAccessible::Text AText) const override
  {
    const bool OwnDescription = !widget()->accessibleDescription().isEmpty();
    if (AText == QAccessible::Value || (AText == QAccessible::Description && !OwnDescription))
      return Bar()->ValueText();
    return QAccessibleWidget::text(AText);
  }
  QAccessible::State state() const override
  {
    QAccessible::State State = QAccessibleWidget::state();
    State.readOnly = true;
    State.focusable = false;
    return State;
  }
  QStringList actionNames() const override { return {}; }
  void doAction(const QString&) override {}
  void* interface_cast(QAccessible::InterfaceType AType) override
  {
    if (AType == QAccessible::ValueInterface)
      return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(AType);
  }

  // A bar not set yet stands at its minimum.
  QVariant currentValue() const override { return std::max(Bar()->value(), Bar()->minimum()); }
  // Only the program sets the bar: a tool's value (and the bridge's Increase and Decrease,
  // which go through here) is ignored.
  void setCurrentValue(const QVariant&) override {}
  QVariant maximumValue() const override { return Bar()->maximum(); }
  QVariant minimumValue() const override { return Bar()->minimum(); }
  QVariant minimumStepSize() const override { return 0; }

private:
  const TDisplayBar* Bar() const { return static_cast<const TDisplayBar*>(widget()); }
};
} // namespace

TDisplayBar::TDisplayBar(QWidget* AParent) : QProgressBar(AParent)
{
  InstallAccessibleFactory<TDisplayBar, TDisplayBarAccessible>();
  setFocusPolicy(Qt::NoFocus);
  // A reader hears the new value in words as the bar moves. (The toolkit's bar announces the
  // change of its value itself while it is shown.)
  connect(this, &QProgressBar::valueChanged, this,
          [this]
          {
            QAccessibleEvent Changed(this, QAccessible::DescriptionChanged);
            QAccessible::updateAccessibility(&Changed);
          });
}

QString TDisplayBar::ValueText() const
{
  // A bar not set yet tells nothing.
  if (value() < minimum())
    return {};
  return QStringLiteral("%1 von %2").arg(value()).arg(maximum());
}
