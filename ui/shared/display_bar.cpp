#include "ui/shared/display_bar.h"

#include "ui/shared/accessible_factory.h"

#include <QAccessibleWidget>

namespace
{
class TDisplayBarAccessible : public QAccessibleWidget
{
public:
  explicit TDisplayBarAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::ProgressBar) {}

  // The value goes in the description too: without a value to change, a bridge has nowhere
  // else to take it from.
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

private:
  const TDisplayBar* Bar() const { return static_cast<const TDisplayBar*>(widget()); }
};
} // namespace

TDisplayBar::TDisplayBar(QWidget* AParent) : QProgressBar(AParent)
{
  InstallAccessibleFactory<TDisplayBar, TDisplayBarAccessible>();
  setFocusPolicy(Qt::NoFocus);
  // A reader hears the new value as the bar moves.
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
