#pragma once
// The window's page control: the pages on one stack under their tabs, which stand in as many
// rows as they take (TTabRows), so every visible tab is reached with one click. It offers the
// calls of the toolkit's tab widget that the window uses, under the same names.
//
// While a device action runs the control is locked (TPageControlLock): disabled, with its
// tabs and every control on its pages, so that nothing else can be started by any way of
// input. Locks nest; the control takes input again when the outermost one ends. What shows
// the action's progress keeps its look while disabled (ui/shared/readable_when_disabled.h).

#include "ui/window/tab_rows.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QStackedWidget;

class TMultiRowTabWidget : public QWidget
{
  Q_OBJECT
public:
  explicit TMultiRowTabWidget(QWidget* AParent = nullptr);

  int addTab(QWidget* APage, const QString& ACaption);
  int count() const;
  int indexOf(const QWidget* APage) const;
  QWidget* widget(int AIndex) const;
  int currentIndex() const;
  QWidget* currentWidget() const;
  void setCurrentIndex(int AIndex);
  void setCurrentWidget(QWidget* APage);
  QString tabText(int AIndex) const;
  void setTabText(int AIndex, const QString& ACaption);
  bool isTabVisible(int AIndex) const;
  // Hiding the active tab makes another one active, chosen as the toolkit's tab bar chooses.
  void setTabVisible(int AIndex, bool AVisible);
  TTabRows* tabBar() const { return FTabs; }

  // Asked before a person's choice of tab changes the page; False keeps the page as it is,
  // and the page asked for never becomes the active one. Empty: every change is allowed.
  std::function<bool()> OnChanging;

  // A handler that talks to the unit takes the control for its whole run: the first lock
  // disables it, the last one to end enables it again and gives the focus back to the
  // control that had it, when that can take it again, else to the first control of the page
  // shown (the handler changed the page or hid the control).
  void Lock();
  void Unlock();
  int LockDepth() const { return FLockDepth; }

signals:
  // The active page changed, by a person or by the program (as the toolkit's tab widget).
  void currentChanged(int AIndex);

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+Page Down and Ctrl+Page Up change the page from every
  // control of the window, before the control sees them (installed on the application).
  bool eventFilter(QObject* AWatched, QEvent* AEvent) override;

private:
  QRect FrameRect() const;
  void LayOut();
  void Activate(int AIndex);

  TTabRows* FTabs;
  QStackedWidget* FPages;
  int FLockDepth = 0;
  // The control on the pages that had the focus when the first lock began.
  QPointer<QWidget> FFocusBeforeLock;
};
