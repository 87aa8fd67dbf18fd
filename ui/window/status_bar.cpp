/*
 * Builds the status bar from three child labels set side by side at fixed widths, the last one
 * stretching to the bar's right edge. The first label's painting goes to the owner's OnDrawPanel
 * callback, and its state in words is kept as its accessible description. On resize each label is
 * placed on PanelRect, and paintEvent draws a sunken frame around each one.
 */
#include "ui/window/status_bar.h"

#include "ui/shared/accessible_factory.h"

#include <QAccessibleWidget>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace
{
// The lamp: to accessibility tools a text named "Status" whose description is the state in
// words; on the screen a panel the status bar's owner paints.
class TStatusLamp : public QLabel
{
public:
  explicit TStatusLamp(TStatusBar* ABar) : QLabel(ABar), FBar(ABar) {}

protected:
  void paintEvent(QPaintEvent*) override
  {
    // With no callback set the lamp stays blank; the callback is always given panel 0 and the
    // lamp's own rectangle.
    if (!FBar->OnDrawPanel)
      return;
    QPainter Painter(this);
    FBar->OnDrawPanel(Painter, 0, rect());
  }

private:
  TStatusBar* FBar;
};

class TStatusBarAccessible : public QAccessibleWidget
{
public:
  explicit TStatusBarAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::StatusBar) {}
};
} // namespace

TStatusBar::TStatusBar(QWidget* AParent) : QWidget(AParent)
{
  InstallAccessibleFactory<TStatusBar, TStatusBarAccessible>();
  setObjectName(QStringLiteral("StatusBar"));
  setAccessibleName(QStringLiteral("Statusleiste"));
  FPanels[0] = new TStatusLamp(this);
  FPanels[0]->setObjectName(QStringLiteral("StatusLamp"));
  FPanels[0]->setAccessibleName(QStringLiteral("Status"));
  for (int I = 1; I < PanelCount; ++I)
  {
    FPanels[I] = new QLabel(this);
    FPanels[I]->setObjectName(QStringLiteral("StatusText%1").arg(I));
    FPanels[I]->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    FPanels[I]->setTextFormat(Qt::PlainText);
  }
}

QString TStatusBar::PanelText(int APanel) const
{
  // The lamp and any out-of-range index have no text, so they give an empty string.
  if (APanel <= 0 || APanel >= PanelCount)
    return {};
  return FPanels[APanel]->text();
}

void TStatusBar::SetPanelText(int APanel, const QString& AText)
{
  if (APanel <= 0 || APanel >= PanelCount || FPanels[APanel]->text() == AText)
    return;
  FPanels[APanel]->setText(AText);
}

void TStatusBar::SetLampState(const QString& AState)
{
  if (FPanels[0]->accessibleDescription() != AState)
    FPanels[0]->setAccessibleDescription(AState);
  // Repainted even when the words are unchanged, so the owner's drawing is redone.
  FPanels[0]->update();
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
  // An index outside 0..2 gets an empty rectangle.
  return {};
}

void TStatusBar::resizeEvent(QResizeEvent*)
{
  for (int I = 0; I < PanelCount; ++I)
    FPanels[I]->setGeometry(PanelRect(I));
}

void TStatusBar::paintEvent(QPaintEvent*)
{
  QPainter Painter(this);
  for (int I = 0; I < PanelCount; ++I)
  {
    QStyleOptionFrame Frame;
    Frame.initFrom(this);
    // Widening the rect by 1 px puts the frame around the full slot, just outside the label.
    Frame.rect = PanelRect(I).adjusted(-1, -1, 1, 1);
    Frame.lineWidth = 1;
    Frame.state |= QStyle::State_Sunken;
    style()->drawPrimitive(QStyle::PE_Frame, &Frame, &Painter, this);
  }
}
