#pragma once
// The tabs of the page control in as many rows as they take: every visible tab is on screen at
// once, no scroll arrows. Tabs flow in page order from row to row and each row is stretched
// to the full width; the row that holds the active tab lies next to the page, the others
// above it in turn, as the platform's multi-line page control draws them. Hiding a tab or
// changing a caption flows the rows anew.
//
// The rows only show and report: a click, an arrow key or an accessibility tool's press asks
// for a tab (TabRequested); the page control decides whether the page changes.

#include <QString>
#include <QVector>
#include <QWidget>

class QStyleOptionTab;

class TTabRows : public QWidget
{
  Q_OBJECT
public:
  explicit TTabRows(QWidget* AParent = nullptr);

  int Count() const { return static_cast<int>(FTabs.size()); }
  void AddTab(const QString& ACaption);
  QString TabText(int AIndex) const;
  void SetTabText(int AIndex, const QString& ACaption);
  bool IsTabVisible(int AIndex) const;
  void SetTabVisible(int AIndex, bool AVisible);
  int CurrentIndex() const { return FCurrent; }
  void SetCurrentIndex(int AIndex);

  // Where a tab is drawn, in this widget's coordinates; empty for a hidden tab.
  QRect TabRect(int AIndex) const;
  // The tab under APos, or -1.
  int TabAt(const QPoint& APos) const;
  int RowCount() const { return FRowCount; }
  // The height the rows take at the widget's present width.
  int RowsHeight() const { return FRowCount * FRowHeight; }
  // The next visible tab after AFrom (AStep > 0) or before it (AStep < 0); AWrap goes round
  // at the ends. -1 when there is none.
  int NeighbourTab(int AFrom, int AStep, bool AWrap) const;
  // The tab asked for as a person would: a click, a key or an accessibility tool's press.
  // Nothing while the rows are disabled.
  void RequestTab(int AIndex);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

signals:
  // A person asked for tab AIndex.
  void TabRequested(int AIndex);
  // The rows were flowed anew and may take another height.
  void RowsChanged();

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;

private:
  struct TTab
  {
    QString Caption;
    bool Visible = true;
    // Place of the tab after the last flow; empty while hidden.
    QRect Rect;
    int Row = -1;
    bool First = false; // first of its row
    bool Last = false;  // last of its row
  };

  bool ValidIndex(int AIndex) const { return AIndex >= 0 && AIndex < Count(); }
  QSize NaturalTabSize(const TTab& ATab) const;
  void InitStyleOption(QStyleOptionTab& AOption, int AIndex) const;
  void Flow();

  QVector<TTab> FTabs;
  int FCurrent = -1;
  int FRowCount = 0;
  int FRowHeight = 0;
};
