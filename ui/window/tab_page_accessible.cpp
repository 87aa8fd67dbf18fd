#include "ui/window/tab_page_accessible.h"

#include "ui/window/multi_row_tab_widget.h"

#include <QAccessibleWidget>
#include <QStackedWidget>

namespace
{
// The page control AWidget is a page of: its pages stand on a stack that is the control's
// child; nullptr for every other widget.
TMultiRowTabWidget* PageControlOf(const QWidget* AWidget)
{
  const QWidget* Stack = AWidget->parentWidget();
  if (qobject_cast<const QStackedWidget*>(Stack) == nullptr)
    return nullptr;
  return qobject_cast<TMultiRowTabWidget*>(Stack->parentWidget());
}

class TTabPageAccessible : public QAccessibleWidget
{
public:
  explicit TTabPageAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::PageTab) {}

  QString text(QAccessible::Text AText) const override
  {
    if (AText != QAccessible::Name || !widget()->accessibleName().isEmpty())
      return QAccessibleWidget::text(AText);
    const TMultiRowTabWidget* Control = PageControlOf(widget());
    const int Index = Control != nullptr ? Control->indexOf(widget()) : -1;
    return Index >= 0 ? Control->tabText(Index) : QString();
  }
};
} // namespace

void InstallTabPageAccessible()
{
  static const bool Installed = []
  {
    // A page is a plain widget: asked for as the toolkit's widget class, recognised by where
    // it stands. The page control puts it there before anything can ask for it.
    QAccessible::installFactory(
        [](const QString& AClassName, QObject* AObject) -> QAccessibleInterface*
        {
          if (AClassName != QLatin1String("QWidget") || AObject == nullptr || !AObject->isWidgetType())
            return nullptr;
          auto* Page = static_cast<QWidget*>(AObject);
          return PageControlOf(Page) != nullptr ? new TTabPageAccessible(Page) : nullptr;
        });
    return true;
  }();
  (void)Installed;
}
