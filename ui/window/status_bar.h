#pragma once
// The window's status bar: three panels side by side; the first is drawn by its owner (the
// status lamp), the other two show a text each.

#include <QString>
#include <QWidget>
#include <functional>

class TStatusBar : public QWidget
{
  Q_OBJECT
public:
  // Paints panel APanel into ARect (only called for owner-drawn panels).
  using TDrawPanelEvent = std::function<void(QPainter& ACanvas, int APanel, const QRect& ARect)>;

  explicit TStatusBar(QWidget* AParent = nullptr);

  QString PanelText(int APanel) const;
  void SetPanelText(int APanel, const QString& AText);
  QRect PanelRect(int APanel) const;

  TDrawPanelEvent OnDrawPanel;

protected:
  void paintEvent(QPaintEvent* AEvent) override;

private:
  static constexpr int PanelCount = 3;
  static constexpr int PanelWidths[PanelCount] = {20, 140, 150};
  QString FTexts[PanelCount];
};
