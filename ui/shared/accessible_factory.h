#pragma once
// Gives every widget of class TWidget the accessibility interface TInterface (built from the
// widget). The factory is installed once per process, the first time this is called.

#include <QAccessible>
#include <QLatin1String>
#include <QWidget>

template <class TWidget, class TInterface>
void InstallAccessibleFactory()
{
  static const bool Installed = []
  {
    QAccessible::installFactory(
        [](const QString& AClassName, QObject* AObject) -> QAccessibleInterface*
        {
          if (AClassName == QLatin1String(TWidget::staticMetaObject.className()) && AObject != nullptr &&
              AObject->isWidgetType())
            return new TInterface(static_cast<QWidget*>(AObject));
          return nullptr;
        });
    return true;
  }();
  (void)Installed;
}
