#pragma once
// The window's page control: the pages on one stack under their tabs, which stand in as many
// rows as they take (TTabRows), so every visible tab is reached with one click. It offers the
// calls of the toolkit's tab widget that the window uses, under the same names.
//
// Disabled, it blocks input instead of greying: a device action disables the page control so
// that nothing else can be started, yet its progress (steps, countdown, coloured results)
// must stay readable. setEnabled and isEnabled therefore stand for "takes input" here; the
// pages and their controls keep their own enabled state and draw as normal.

#include "ui/window/tab_rows.h"

#include <QWidget>

class QStackedWidget;
class TInputBlock;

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

  // Input allowed (True) or blocked (False); hides QWidget's own on purpose, see above.
  void setEnabled(bool AEnabled);
  void setDisabled(bool ADisabled) { setEnabled(!ADisabled); }
  bool isEnabled() const;

signals:
  // The active page changed, by a person or by the program (as the toolkit's tab widget).
  void currentChanged(int AIndex);

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;

private:
  QRect FrameRect() const;
  void LayOut();
  void Activate(int AIndex);

  TTabRows* FTabs;
  QStackedWidget* FPages;
  TInputBlock* FInputBlock;
};
