#include "ui/window/tab_rows.h"

#include "ui/window/tab_rows_accessible.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTabBar>

#include <algorithm>

namespace
{
constexpr int RowSpace = 9;
} // namespace

TTabRows::TTabRows(QWidget* AParent) : QWidget(AParent)
{
  InstallTabRowsAccessible();
  // Reached by the Tab key like the toolkit's own tab bar; the arrow keys then change the tab.
  setFocusPolicy(Qt::TabFocus);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void TTabRows::AddTab(const QString& ACaption)
{
  TTab Tab;
  Tab.Caption = ACaption;
  FTabs.append(Tab);
  if (FCurrent < 0)
    FCurrent = Count() - 1;
  Flow();
}

QString TTabRows::TabText(int AIndex) const
{
  return ValidIndex(AIndex) ? FTabs[AIndex].Caption : QString();
}

void TTabRows::SetTabText(int AIndex, const QString& ACaption)
{
  if (!ValidIndex(AIndex) || FTabs[AIndex].Caption == ACaption)
    return;
  FTabs[AIndex].Caption = ACaption;
  Flow();
}

bool TTabRows::IsTabVisible(int AIndex) const
{
  return ValidIndex(AIndex) && FTabs[AIndex].Visible;
}

void TTabRows::SetTabVisible(int AIndex, bool AVisible)
{
  if (!ValidIndex(AIndex) || FTabs[AIndex].Visible == AVisible)
    return;
  FTabs[AIndex].Visible = AVisible;
  Flow();
}

void TTabRows::SetCurrentIndex(int AIndex)
{
  if (!ValidIndex(AIndex) || AIndex == FCurrent)
    return;
  FCurrent = AIndex;
  // The active tab's row moves next to the page.
  Flow();
  if (hasFocus())
  {
    QAccessibleEvent Event(this, QAccessible::Focus);
    Event.setChild(AIndex);
    QAccessible::updateAccessibility(&Event);
  }
}

QRect TTabRows::TabRect(int AIndex) const
{
  return ValidIndex(AIndex) ? FTabs[AIndex].Rect : QRect();
}

int TTabRows::TabAt(const QPoint& APos) const
{
  for (int I = 0; I < Count(); ++I)
    if (FTabs[I].Visible && FTabs[I].Rect.contains(APos))
      return I;
  return -1;
}

int TTabRows::NeighbourTab(int AFrom, int AStep, bool AWrap) const
{
  if (Count() == 0 || AStep == 0)
    return -1;
  const int Step = AStep > 0 ? 1 : -1;
  int Index = AFrom;
  for (int Tried = 1; Tried < Count(); ++Tried)
  {
    Index += Step;
    if (Index < 0 || Index >= Count())
    {
      if (!AWrap)
        return -1;
      Index = (Index + Count()) % Count();
    }
    if (FTabs[Index].Visible)
      return Index;
  }
  return -1;
}

void TTabRows::RequestTab(int AIndex)
{
  // Disabled rows take no request, whichever way it comes (an accessibility tool's press
  // reaches here without an input event).
  if (isEnabled() && IsTabVisible(AIndex) && AIndex != FCurrent)
    emit TabRequested(AIndex);
}

QSize TTabRows::sizeHint() const
{
  return {width(), RowsHeight()};
}

QSize TTabRows::minimumSizeHint() const
{
  return {0, RowsHeight()};
}

QSize TTabRows::NaturalTabSize(const TTab& ATab) const
{
  // Measured as the toolkit's tab bar measures its tabs, so a tab looks the same.
  QStyleOptionTab Option;
  Option.initFrom(this);
  Option.text = ATab.Caption;
  Option.shape = QTabBar::RoundedNorth;
  const int HSpace = style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &Option, this);
  const int VSpace = style()->pixelMetric(QStyle::PM_TabBarTabVSpace, &Option, this);
  const QSize Contents(fontMetrics().size(Qt::TextShowMnemonic, ATab.Caption).width() + HSpace,
                       fontMetrics().height() + VSpace);
  QSize Size = style()->sizeFromContents(QStyle::CT_TabBarTab, &Option, Contents, this);
  // No higher than the platform's tab, 9 px above its caption: two rows then leave the page
  // the full height its panel was laid out for.
  Size.setHeight(std::min(Size.height(), fontMetrics().height() + RowSpace));
  return Size;
}

void TTabRows::Flow()
{
  const int Width = std::max(1, width());
  const int OldHeight = RowsHeight();
  FRowHeight = 0;
  // Page order, row by row: a tab that does not fit beside the last one opens a new row.
  QVector<QVector<int>> Rows;
  QVector<int> Natural(Count(), 0);
  int Used = 0;
  int ActiveRow = 0;
  for (int I = 0; I < Count(); ++I)
  {
    TTab& Tab = FTabs[I];
    Tab.Rect = QRect();
    Tab.Row = -1;
    if (!Tab.Visible)
      continue;
    const QSize Size = NaturalTabSize(Tab);
    FRowHeight = std::max(FRowHeight, Size.height());
    Natural[I] = std::min(Size.width(), Width);
    if (Rows.isEmpty() || Used + Natural[I] > Width)
    {
      Rows.append(QVector<int>());
      Used = 0;
    }
    Rows.last().append(I);
    Used += Natural[I];
    Tab.Row = static_cast<int>(Rows.size()) - 1;
    if (I == FCurrent)
      ActiveRow = Tab.Row;
  }
  FRowCount = static_cast<int>(Rows.size());

  for (int R = 0; R < FRowCount; ++R)
  {
    const QVector<int>& Row = Rows[R];
    // The active row lies at the bottom, next to the page; the rows after it follow upwards
    // and the earlier ones above them, so the order turns round as on the platform.
    const int FromBottom = (R - ActiveRow + FRowCount) % FRowCount;
    const int Top = (FRowCount - 1 - FromBottom) * FRowHeight;
    int NaturalWidth = 0;
    for (int I : Row)
      NaturalWidth += Natural[I];
    // Several rows form one block across the full width; a single row keeps its tabs' own widths.
    const int Extra = FRowCount > 1 ? Width - NaturalWidth : 0;
    const int Tabs = static_cast<int>(Row.size());
    int Left = 0;
    for (int K = 0; K < Tabs; ++K)
    {
      TTab& Tab = FTabs[Row[K]];
      const int TabWidth = Natural[Row[K]] + Extra / Tabs + (K < Extra % Tabs ? 1 : 0);
      Tab.Rect = QRect(Left, Top, TabWidth, FRowHeight);
      Tab.First = K == 0;
      Tab.Last = K == Tabs - 1;
      Left += TabWidth;
    }
  }
  update();
  if (RowsHeight() != OldHeight)
    updateGeometry();
  emit RowsChanged();
}

void TTabRows::InitStyleOption(QStyleOptionTab& AOption, int AIndex) const
{
  const TTab& Tab = FTabs[AIndex];
  AOption.initFrom(this);
  AOption.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
  AOption.rect = Tab.Rect;
  AOption.text = Tab.Caption;
  AOption.shape = QTabBar::RoundedNorth;
  AOption.position = Tab.First && Tab.Last ? QStyleOptionTab::OnlyOneTab
                     : Tab.First           ? QStyleOptionTab::Beginning
                     : Tab.Last            ? QStyleOptionTab::End
                                           : QStyleOptionTab::Middle;
  AOption.selectedPosition = QStyleOptionTab::NotAdjacent;
  if (IsTabVisible(FCurrent) && FTabs[FCurrent].Row == Tab.Row)
  {
    if (!Tab.First && NeighbourTab(AIndex, -1, false) == FCurrent)
      AOption.selectedPosition = QStyleOptionTab::PreviousIsSelected;
    else if (!Tab.Last && NeighbourTab(AIndex, 1, false) == FCurrent)
      AOption.selectedPosition = QStyleOptionTab::NextIsSelected;
  }
  if (AIndex == FCurrent)
  {
    AOption.state |= QStyle::State_Selected;
    if (hasFocus())
      AOption.state |= QStyle::State_HasFocus;
  }
}

void TTabRows::paintEvent(QPaintEvent*)
{
  QPainter Painter(this);
  // The active tab last: it overlaps its neighbours and the page's frame below it.
  for (int I = 0; I < Count(); ++I)
  {
    if (!FTabs[I].Visible || I == FCurrent)
      continue;
    QStyleOptionTab Option;
    InitStyleOption(Option, I);
    style()->drawControl(QStyle::CE_TabBarTab, &Option, &Painter, this);
  }
  if (IsTabVisible(FCurrent))
  {
    QStyleOptionTab Option;
    InitStyleOption(Option, FCurrent);
    style()->drawControl(QStyle::CE_TabBarTab, &Option, &Painter, this);
  }
}

void TTabRows::mousePressEvent(QMouseEvent* AEvent)
{
  if (AEvent->button() != Qt::LeftButton)
  {
    AEvent->ignore();
    return;
  }
  RequestTab(TabAt(AEvent->position().toPoint()));
}

void TTabRows::keyPressEvent(QKeyEvent* AEvent)
{
  // The arrows walk along the tabs as on the toolkit's own tab bar, stopping at the ends.
  if (AEvent->key() == Qt::Key_Left || AEvent->key() == Qt::Key_Right)
    RequestTab(NeighbourTab(FCurrent, AEvent->key() == Qt::Key_Left ? -1 : 1, false));
  else
    AEvent->ignore();
}

void TTabRows::resizeEvent(QResizeEvent*)
{
  Flow();
}

void TTabRows::changeEvent(QEvent* AEvent)
{
  if (AEvent->type() == QEvent::FontChange || AEvent->type() == QEvent::StyleChange)
    Flow();
  QWidget::changeEvent(AEvent);
}
