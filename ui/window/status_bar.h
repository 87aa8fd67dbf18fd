#pragma once
// The window's status bar: three panels side by side; the first is drawn by its owner (the
// status lamp), the other two show a text each.
//
// A screen reader finds a status bar holding three texts: the lamp, named "Status", with its
// state in words as its description (its colour alone would tell nothing), and the two
// texts, each read as its text. A change of any of them is announced.

#include <QString>
#include <QWidget>
#include <functional>

class QLabel;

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
  // The lamp's state in words; repaints the lamp.
  void SetLampState(const QString& AState);

  TDrawPanelEvent OnDrawPanel;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;

private:
  static constexpr int PanelCount = 3;
  static constexpr int PanelWidths[PanelCount] = {20, 140, 150};
  // Panel 0 is the lamp, the others show their text.
  QLabel* FPanels[PanelCount] = {};
};
