#include "ui/window/status_bar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOption>

TStatusBar::TStatusBar(QWidget* AParent) : QWidget(AParent)
{
  setObjectName(QStringLiteral("StatusBar"));
}

QString TStatusBar::PanelText(int APanel) const
{
  if (APanel < 0 || APanel >= PanelCount)
    return {};
  return FTexts[APanel];
}

void TStatusBar::SetPanelText(int APanel, const QString& AText)
{
  if (APanel < 0 || APanel >= PanelCount || FTexts[APanel] == AText)
    return;
  FTexts[APanel] = AText;
  update();
}

QRect TStatusBar::PanelRect(int APanel) const
{
  int Left = 0;
  for (int I = 0; I < PanelCount; ++I)
  {
    // The last panel takes the rest of the bar.
    const int Width = I == PanelCount - 1 ? std::max(PanelWidths[I], width() - Left) : PanelWidths[I];
    if (I == APanel)
      return QRect(Left, 0, Width, height()).adjusted(1, 1, -1, -1);
    Left += Width + 2;
  }
  return {};
}

void TStatusBar::paintEvent(QPaintEvent*)
{
  QPainter Painter(this);
  for (int I = 0; I < PanelCount; ++I)
  {
    const QRect Rect = PanelRect(I);
    QStyleOptionFrame Frame;
    Frame.initFrom(this);
    Frame.rect = Rect.adjusted(-1, -1, 1, 1);
    Frame.lineWidth = 1;
    Frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &Frame, &Painter, this);
    if (I == 0)
    {
      if (OnDrawPanel)
        OnDrawPanel(Painter, I, Rect);
      continue;
    }
    Painter.setPen(palette().color(QPalette::WindowText));
    Painter.drawText(Rect, Qt::AlignLeft | Qt::AlignVCenter, FTexts[I]);
  }
}
