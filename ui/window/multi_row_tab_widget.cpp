#include "ui/window/multi_row_tab_widget.h"

#include "ui/shared/first_control.h"
#include "ui/window/tab_page_accessible.h"
#include "ui/window/tab_rows.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

TMultiRowTabWidget::TMultiRowTabWidget(QWidget* AParent)
    : QWidget(AParent), FTabs(new TTabRows(this)), FPages(new QStackedWidget(this))
{
  InstallTabPageAccessible();
  // A person's choice of tab: the page changes only when the window allows it.
  connect(FTabs, &TTabRows::TabRequested, this,
          [this](int AIndex)
          {
            if (!OnChanging || OnChanging())
              setCurrentIndex(AIndex);
          });
  connect(FTabs, &TTabRows::RowsChanged, this, &TMultiRowTabWidget::LayOut);
  // The active tab is drawn over the page's frame.
  FTabs->raise();
  qApp->installEventFilter(this);
}

int TMultiRowTabWidget::addTab(QWidget* APage, const QString& ACaption)
{
  const int Index = FPages->addWidget(APage);
  FTabs->AddTab(ACaption);
  if (count() == 1)
    Activate(0);
  return Index;
}

int TMultiRowTabWidget::count() const
{
  return FPages->count();
}

int TMultiRowTabWidget::indexOf(const QWidget* APage) const
{
  return APage != nullptr ? FPages->indexOf(APage) : -1;
}

QWidget* TMultiRowTabWidget::widget(int AIndex) const
{
  return FPages->widget(AIndex);
}

int TMultiRowTabWidget::currentIndex() const
{
  return FPages->currentIndex();
}

QWidget* TMultiRowTabWidget::currentWidget() const
{
  return FPages->currentWidget();
}

void TMultiRowTabWidget::setCurrentIndex(int AIndex)
{
  if (AIndex < 0 || AIndex >= count() || AIndex == currentIndex())
    return;
  Activate(AIndex);
}

void TMultiRowTabWidget::setCurrentWidget(QWidget* APage)
{
  setCurrentIndex(indexOf(APage));
}

QString TMultiRowTabWidget::tabText(int AIndex) const
{
  return FTabs->TabText(AIndex);
}

void TMultiRowTabWidget::setTabText(int AIndex, const QString& ACaption)
{
  FTabs->SetTabText(AIndex, ACaption);
  // The page is named by its caption: a reader is told of the new name.
  if (QWidget* Page = widget(AIndex))
  {
    QAccessibleEvent Renamed(Page, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&Renamed);
  }
}

bool TMultiRowTabWidget::isTabVisible(int AIndex) const
{
  return FTabs->IsTabVisible(AIndex);
}

void TMultiRowTabWidget::setTabVisible(int AIndex, bool AVisible)
{
  if (AIndex < 0 || AIndex >= count())
    return;
  FTabs->SetTabVisible(AIndex, AVisible);
  if (AVisible || AIndex != currentIndex())
    return;
  // The tab after it, else the nearest one before it, else any after it.
  int Next = FTabs->IsTabVisible(AIndex + 1) ? AIndex + 1 : FTabs->NeighbourTab(AIndex, -1, false);
  if (Next < 0)
    Next = FTabs->NeighbourTab(AIndex, 1, false);
  if (Next >= 0)
    Activate(Next);
}

void TMultiRowTabWidget::Lock()
{
  if (FLockDepth++ > 0)
    return;
  // The window's focus, also while another window is the active one.
  QWidget* Focus = window()->focusWidget();
  FFocusBeforeLock = Focus != nullptr && isAncestorOf(Focus) ? Focus : nullptr;
  setEnabled(false);
}

void TMultiRowTabWidget::Unlock()
{
  if (FLockDepth == 0 || --FLockDepth > 0)
    return;
  setEnabled(true);
  // Disabling took the focus away from the control. A keyboard user goes on where he was;
  // when that control is gone (the action changed the page or hid it), on the first control
  // of the page now shown. Something that has taken the focus meanwhile keeps it.
  QWidget* Focus = FFocusBeforeLock;
  FFocusBeforeLock = nullptr;
  if (window()->focusWidget() != nullptr)
    return;
  if (Focus == nullptr || !Focus->isVisible() || !Focus->isEnabled() || Focus->focusPolicy() == Qt::NoFocus)
    Focus = FirstControl(currentWidget());
  if (Focus == nullptr && TakesTabFocus(FTabs))
    Focus = FTabs;
  if (Focus != nullptr)
    Focus->setFocus(Qt::OtherFocusReason);
}

void TMultiRowTabWidget::Activate(int AIndex)
{
  FTabs->SetCurrentIndex(AIndex);
  FPages->setCurrentIndex(AIndex);
  emit currentChanged(AIndex);
}

QRect TMultiRowTabWidget::FrameRect() const
{
  const int Overlap = style()->pixelMetric(QStyle::PM_TabBarBaseOverlap, nullptr, this);
  const int Top = std::max(0, FTabs->geometry().bottom() + 1 - Overlap);
  return QRect(0, Top, width(), std::max(0, height() - Top));
}

void TMultiRowTabWidget::LayOut()
{
  FTabs->setGeometry(0, 0, width(), FTabs->RowsHeight());
  const int Border = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  FPages->setGeometry(FrameRect().adjusted(Border, Border, -Border, -Border));
  update();
}

void TMultiRowTabWidget::resizeEvent(QResizeEvent*)
{
  LayOut();
}

void TMultiRowTabWidget::paintEvent(QPaintEvent*)
{
  QPainter Painter(this);
  QStyleOptionTabWidgetFrame Frame;
  Frame.initFrom(this);
  Frame.rect = FrameRect();
  Frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
  Frame.shape = QTabBar::RoundedNorth;
  Frame.tabBarSize = FTabs->size();
  Frame.tabBarRect = FTabs->geometry();
  Frame.selectedTabRect = FTabs->TabRect(currentIndex()).translated(FTabs->pos());
  style()->drawPrimitive(QStyle::PE_FrameTabWidget, &Frame, &Painter, this);
}

namespace
{
// Ctrl+Tab and Ctrl+Page Down go on to the next tab, with Shift or Page Up back, as on the
// toolkit's tab widget; 0 for every other key.
int PageStep(const QKeyEvent& AKey)
{
  if ((AKey.modifiers() & Qt::ControlModifier) == 0 || (AKey.modifiers() & Qt::AltModifier) != 0)
    return 0;
  const bool Shift = (AKey.modifiers() & Qt::ShiftModifier) != 0;
  switch (AKey.key())
  {
  case Qt::Key_Tab: return Shift ? -1 : 1;
  case Qt::Key_Backtab: return -1;
  case Qt::Key_PageDown: return 1;
  case Qt::Key_PageUp: return -1;
  default: return 0;
  }
}
} // namespace

bool TMultiRowTabWidget::eventFilter(QObject* AWatched, QEvent* AEvent)
{
  if (AEvent->type() != QEvent::KeyPress)
    return QWidget::eventFilter(AWatched, AEvent);
  // The page keys change the page from every control of the window, before the control sees
  // them: lists, grids and their editors would otherwise take them as their own keys. A
  // dialog is a window of its own and keeps its keys.
  const int Step = PageStep(*static_cast<const QKeyEvent*>(AEvent));
  auto* Target = qobject_cast<QWidget*>(AWatched);
  if (Step == 0 || Target == nullptr || Target->window() != window() || !isEnabled())
    return false;
  // Round at the ends; the window may keep the page (the offline question).
  FTabs->RequestTab(FTabs->NeighbourTab(currentIndex(), Step, true));
  return true;
}
