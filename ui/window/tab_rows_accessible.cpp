#include "ui/window/tab_rows_accessible.h"

#include "ui/shared/accessible_child_cache.h"
#include "ui/shared/accessible_factory.h"
#include "ui/window/tab_rows.h"

#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

namespace
{
// One tab of the rows. It holds no object of its own; the rows answer for it.
class TTabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
  TTabAccessible(TTabRows* ARows, int AIndex) : FRows(ARows), FIndex(AIndex) {}

  bool isValid() const override { return FRows != nullptr && FIndex < FRows->Count(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override
  {
    return FRows != nullptr && FRows->window() != nullptr ? FRows->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(FRows.data()); }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QString text(QAccessible::Text AText) const override
  {
    return isValid() && AText == QAccessible::Name ? FRows->TabText(FIndex) : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override
  {
    if (!isValid() || !FRows->IsTabVisible(FIndex))
      return {};
    const QRect Tab = FRows->TabRect(FIndex);
    return QRect(FRows->mapToGlobal(Tab.topLeft()), Tab.size());
  }
  QAccessible::Role role() const override { return QAccessible::PageTab; }
  QAccessible::State state() const override
  {
    QAccessible::State State;
    if (!isValid())
      return State;
    State.selectable = true;
    State.focusable = true;
    State.selected = FIndex == FRows->CurrentIndex();
    State.focused = State.selected && FRows->hasFocus();
    State.invisible = !FRows->IsTabVisible(FIndex) || !FRows->isVisible();
    State.disabled = !FRows->isEnabled();
    return State;
  }
  void* interface_cast(QAccessible::InterfaceType AType) override
  {
    return AType == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
  }

  // A tab offers its press only while it can take it: shown, and the rows enabled. A tool
  // then knows that a press on a disabled tab would do nothing.
  QStringList actionNames() const override
  {
    if (!isValid() || !FRows->isEnabled() || !FRows->IsTabVisible(FIndex))
      return {};
    return {pressAction()};
  }
  // The press returns at once, and asks for the tab right after, as the click that follows a
  // press in the event loop: the offline question, the change of page and the work the page
  // does on entry (a read from the unit, seconds long) would otherwise keep the tool waiting
  // for its answer until they end.
  void doAction(const QString& AAction) override
  {
    if (AAction != pressAction() || actionNames().isEmpty())
      return;
    QMetaObject::invokeMethod(
        FRows.data(), [Rows = FRows, Index = FIndex] { Rows->RequestTab(Index); }, Qt::QueuedConnection);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
  QPointer<TTabRows> FRows;
  int FIndex;
};

class TTabRowsAccessible : public QAccessibleWidget
{
public:
  explicit TTabRowsAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::PageTabList) {}

  int childCount() const override { return Rows()->Count(); }
  QAccessibleInterface* child(int AIndex) const override
  {
    if (AIndex < 0 || AIndex >= Rows()->Count())
      return nullptr;
    return FTabs.Get(AIndex, [this, AIndex] { return new TTabAccessible(Rows(), AIndex); });
  }
  int indexOfChild(const QAccessibleInterface* AChild) const override { return FTabs.IndexOf(AChild); }
  QAccessibleInterface* childAt(int AX, int AY) const override
  {
    return child(Rows()->TabAt(Rows()->mapFromGlobal(QPoint(AX, AY))));
  }
  QAccessibleInterface* focusChild() const override
  {
    return Rows()->hasFocus() ? child(Rows()->CurrentIndex()) : nullptr;
  }

private:
  TTabRows* Rows() const { return static_cast<TTabRows*>(widget()); }

  mutable TAccessibleChildCache FTabs;
};

} // namespace

void InstallTabRowsAccessible()
{
  InstallAccessibleFactory<TTabRows, TTabRowsAccessible>();
}
