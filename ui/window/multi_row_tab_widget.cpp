#include "ui/window/multi_row_tab_widget.h"

#include "ui/window/tab_rows.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionTabWidgetFrame>
#include <QTabBar>

TMultiRowTabWidget::TMultiRowTabWidget(QWidget* AParent)
    : QWidget(AParent), FTabs(new TTabRows(this)), FPages(new QStackedWidget(this))
{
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
  // Disabling took the focus away from the control; a keyboard user goes on where he was,
  // unless something else has taken the focus meanwhile.
  QWidget* Focus = FFocusBeforeLock;
  FFocusBeforeLock = nullptr;
  if (Focus != nullptr && window()->focusWidget() == nullptr && Focus->isVisible() && Focus->isEnabled() &&
      Focus->focusPolicy() != Qt::NoFocus)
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

void TMultiRowTabWidget::keyPressEvent(QKeyEvent* AEvent)
{
  // Ctrl+Tab and Ctrl+Page Down go on to the next tab, with Shift or Page Up back, round at
  // the ends, as on the toolkit's tab widget; the key reaches here when the page's control
  // does not use it.
  const bool Ctrl = (AEvent->modifiers() & Qt::ControlModifier) != 0;
  const bool Shift = (AEvent->modifiers() & Qt::ShiftModifier) != 0;
  int Step = 0;
  if (Ctrl && AEvent->key() == Qt::Key_Tab)
    Step = Shift ? -1 : 1;
  else if (Ctrl && AEvent->key() == Qt::Key_Backtab)
    Step = -1;
  else if (Ctrl && AEvent->key() == Qt::Key_PageDown)
    Step = 1;
  else if (Ctrl && AEvent->key() == Qt::Key_PageUp)
    Step = -1;
  if (Step == 0)
  {
    AEvent->ignore();
    return;
  }
  FTabs->RequestTab(FTabs->NeighbourTab(currentIndex(), Step, true));
}
