#include "ui/shared/line_memo.h"

#include "ui/shared/qt_text.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>
#include <climits>

namespace
{
// Room left of the text, as a text editor leaves it.
constexpr int TextMargin = 4;
} // namespace

TLineMemo::TLineMemo(QWidget* AParent) : QAbstractScrollArea(AParent)
{
  setFocusPolicy(Qt::StrongFocus);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  viewport()->setBackgroundRole(QPalette::Base);
  viewport()->setAutoFillBackground(true);
  viewport()->setCursor(Qt::IBeamCursor);
  verticalScrollBar()->setSingleStep(1);
}

TLineMemo::TTextNr TLineMemo::AppendLine(std::string_view AText, std::string_view AMore)
{
  // The same text as the one added last (a run of equal lines) is held once.
  if (!FEnds.empty())
  {
    const auto Last = static_cast<TTextNr>(FEnds.size() - 1);
    const std::string_view LastText = Text(Last);
    if (LastText.size() == AText.size() + AMore.size() && LastText.substr(0, AText.size()) == AText &&
        LastText.substr(AText.size()) == AMore)
    {
      AppendAgain(Last);
      return Last;
    }
  }
  // A memo of four billion texts would need far more memory than any machine has for it.
  const auto Nr = static_cast<TTextNr>(FEnds.size());
  FText.append(AText).append(AMore);
  FEnds.push_back(FText.size());
  if (Text(Nr).size() > Text(FLongest).size())
    FLongest = Nr;
  AppendAgain(Nr);
  return Nr;
}

void TLineMemo::AppendAgain(TTextNr AText)
{
  if (AText >= FEnds.size())
    return;
  FLines.push_back(AText);
  ScheduleSync();
}

std::string_view TLineMemo::Text(TTextNr ANr) const
{
  if (ANr >= FEnds.size())
    return {};
  const size_t Begin = ANr == 0 ? 0 : FEnds[ANr - 1];
  return std::string_view(FText).substr(Begin, FEnds[ANr] - Begin);
}

std::string_view TLineMemo::Line(size_t AIndex) const
{
  return AIndex < FLines.size() ? Text(FLines[AIndex]) : std::string_view();
}

void TLineMemo::Clear()
{
  // The memory goes too: the memo may have held a very long answer.
  std::string().swap(FText);
  std::vector<size_t>().swap(FEnds);
  std::vector<TTextNr>().swap(FLines);
  FLongest = 0;
  FMeasured = NoText;
  FWidest = 0;
  FAnchor = FCaret = SIZE_MAX;
  SyncScrollBars();
  viewport()->update();
}

void TLineMemo::ScrollToEnd()
{
  SyncScrollBars();
  verticalScrollBar()->setValue(verticalScrollBar()->maximum());
}

QString TLineMemo::ToPlainText() const
{
  QString Text;
  for (size_t I = 0; I < FLines.size(); ++I)
    Text += ToQString(Line(I)) + QLatin1Char('\n');
  return Text;
}

void TLineMemo::SetPlainText(const QString& AText)
{
  Clear();
  const std::string Bytes = ToBytes(AText);
  size_t Begin = 0;
  while (Begin < Bytes.size())
  {
    const size_t End = std::min(Bytes.find('\n', Begin), Bytes.size());
    AppendLine(std::string_view(Bytes).substr(Begin, End - Begin));
    Begin = End + 1;
  }
}

int TLineMemo::LineHeight() const
{
  return std::max(1, fontMetrics().lineSpacing());
}

int TLineMemo::LinesInView() const
{
  return std::max(1, viewport()->height() / LineHeight());
}

size_t TLineMemo::LineAt(int AY) const
{
  if (FLines.empty())
    return SIZE_MAX;
  const long long Line = static_cast<long long>(verticalScrollBar()->value()) + std::max(0, AY) / LineHeight();
  return std::min(static_cast<size_t>(Line), FLines.size() - 1);
}

void TLineMemo::ScheduleSync()
{
  if (FSyncPending)
    return;
  FSyncPending = true;
  viewport()->update();
  QTimer::singleShot(0, this, [this] { SyncScrollBars(); });
}

void TLineMemo::SyncScrollBars()
{
  FSyncPending = false;
  const int InView = LinesInView();
  const size_t Lines = std::min(FLines.size(), static_cast<size_t>(INT_MAX));
  verticalScrollBar()->setPageStep(InView);
  verticalScrollBar()->setRange(0, std::max(0, static_cast<int>(Lines) - InView));
  if (!FEnds.empty() && FMeasured != FLongest)
  {
    FWidest = std::max(FWidest, fontMetrics().horizontalAdvance(ToQStringShown(Text(FLongest))));
    FMeasured = FLongest;
  }
  const int Width = FWidest + 2 * TextMargin;
  horizontalScrollBar()->setPageStep(viewport()->width());
  horizontalScrollBar()->setSingleStep(fontMetrics().averageCharWidth() * 2);
  horizontalScrollBar()->setRange(0, std::max(0, Width - viewport()->width()));
}

void TLineMemo::paintEvent(QPaintEvent*)
{
  QPainter Painter(viewport());
  const int Height = LineHeight();
  const int Ascent = fontMetrics().ascent();
  const int X = TextMargin - horizontalScrollBar()->value();
  const size_t SelFirst = HasSelection() ? std::min(FAnchor, FCaret) : SIZE_MAX;
  const size_t SelLast = HasSelection() ? std::max(FAnchor, FCaret) : 0;
  bool Wider = false;
  size_t Index = static_cast<size_t>(verticalScrollBar()->value());
  for (int Y = 0; Y < viewport()->height() && Index < FLines.size(); Y += Height, ++Index)
  {
    const QString Text = ToQStringShown(Line(Index));
    const bool Selected = Index >= SelFirst && Index <= SelLast;
    if (Selected)
      Painter.fillRect(0, Y, viewport()->width(), Height, palette().highlight());
    Painter.setPen(palette().color(Selected ? QPalette::HighlightedText : QPalette::Text));
    Painter.drawText(X, Y + Ascent, Text);
    const int Width = fontMetrics().horizontalAdvance(Text);
    if (Width > FWidest)
    {
      FWidest = Width;
      Wider = true;
    }
  }
  if (Wider)
    ScheduleSync();
}

void TLineMemo::resizeEvent(QResizeEvent* AEvent)
{
  QAbstractScrollArea::resizeEvent(AEvent);
  SyncScrollBars();
}

void TLineMemo::changeEvent(QEvent* AEvent)
{
  QAbstractScrollArea::changeEvent(AEvent);
  if (AEvent->type() == QEvent::FontChange)
  {
    FWidest = 0;
    FMeasured = NoText;
    SyncScrollBars();
  }
}

void TLineMemo::keyPressEvent(QKeyEvent* AEvent)
{
  if (AEvent == QKeySequence::Copy)
    CopySelection();
  else if (AEvent == QKeySequence::SelectAll)
    SelectAll();
  else if (AEvent->key() == Qt::Key_Home)
    verticalScrollBar()->setValue(0);
  else if (AEvent->key() == Qt::Key_End)
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
  else
  {
    QAbstractScrollArea::keyPressEvent(AEvent);
    return;
  }
  AEvent->accept();
}

void TLineMemo::mousePressEvent(QMouseEvent* AEvent)
{
  if (AEvent->button() != Qt::LeftButton)
    return;
  const size_t Line = LineAt(AEvent->position().toPoint().y());
  FCaret = Line;
  if (!(AEvent->modifiers() & Qt::ShiftModifier) || FAnchor >= FLines.size())
    FAnchor = Line;
  viewport()->update();
}

void TLineMemo::mouseMoveEvent(QMouseEvent* AEvent)
{
  if (!(AEvent->buttons() & Qt::LeftButton) || FAnchor >= FLines.size())
    return;
  const int Y = AEvent->position().toPoint().y();
  // Dragging past an edge scrolls on, a line at a time.
  if (Y < 0)
    verticalScrollBar()->setValue(verticalScrollBar()->value() - 1);
  else if (Y >= viewport()->height())
    verticalScrollBar()->setValue(verticalScrollBar()->value() + 1);
  FCaret = LineAt(std::min(Y, viewport()->height() - 1));
  viewport()->update();
}

void TLineMemo::contextMenuEvent(QContextMenuEvent* AEvent)
{
  QMenu Menu(this);
  QAction* Copy = Menu.addAction(Txt("Kopieren"), this, [this] { CopySelection(); });
  Copy->setEnabled(HasSelection());
  Menu.addAction(Txt("Alles markieren"), this, [this] { SelectAll(); });
  Menu.exec(AEvent->globalPos());
}

void TLineMemo::SelectAll()
{
  if (FLines.empty())
    return;
  FAnchor = 0;
  FCaret = FLines.size() - 1;
  viewport()->update();
}

void TLineMemo::CopySelection() const
{
  if (!HasSelection())
    return;
  const size_t First = std::min(FAnchor, FCaret);
  const size_t Last = std::max(FAnchor, FCaret);
  QString Text;
  for (size_t I = First; I <= Last; ++I)
    Text += ToQString(Line(I)) + (I < Last ? QStringLiteral("\n") : QString());
  QApplication::clipboard()->setText(Text);
}
