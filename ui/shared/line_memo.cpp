#include "ui/shared/line_memo.h"

#include "ui/shared/line_memo_accessible.h"
#include "ui/shared/qt_text.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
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

// What an event about the memo's text carries: its offsets are always exact, its text is at
// most the first 64 Ki characters of what changed. An answer at the size limit appends a
// hundred million characters; a copy of them in one event (and on the bus to the reader)
// would cost far more time and memory than showing them. Lines are appended only at the end,
// so no offset a reader holds lies behind an insertion and a shortened text moves none; a
// reader that wants the rest asks the text interface. Only Clear removes text, all of it from
// the start: its removal is followed by the cursor at the start, so the one offset a reader
// keeps is set anew whatever the removal's text holds.
constexpr qsizetype EventTextLimit = 64 * 1024;

// The bytes of the single-byte text AText in UTF-8: the characters from 0x80 up take two.
size_t Utf8Size(std::string_view AText)
{
  size_t Size = AText.size();
  for (const char C : AText)
    Size += static_cast<unsigned char>(C) >> 7;
  return Size;
}

char* PutUtf8(std::string_view AText, char* AOut)
{
  for (const char C : AText)
  {
    const auto Byte = static_cast<unsigned char>(C);
    if (Byte < 0x80)
      *AOut++ = C;
    else
    {
      *AOut++ = static_cast<char>(0xC0 | (Byte >> 6));
      *AOut++ = static_cast<char>(0x80 | (Byte & 0x3F));
    }
  }
  return AOut;
}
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
  // The technician scrolling away lets the last line go.
  connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] { FFollowEnd = false; });
  InstallLineMemoAccessible();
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
  FLength += Text(AText).size() + 1;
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
  ReportRemoved();
  // The memory goes too: the memo may have held a very long answer.
  std::string().swap(FText);
  std::vector<size_t>().swap(FEnds);
  std::vector<TTextNr>().swap(FLines);
  std::vector<size_t>().swap(FStarts);
  FLength = 0;
  FLongest = 0;
  FMeasured = NoText;
  FWidest = 0;
  FAnchor = FCaret = SIZE_MAX;
  FFollowEnd = false;
  SyncScrollBars();
  viewport()->update();
}

void TLineMemo::ScrollToEnd()
{
  FFollowEnd = true;
  SyncScrollBars();
}

QString TLineMemo::ToPlainText() const
{
  size_t Size = FLines.size();
  for (size_t I = 0; I < FLines.size(); ++I)
    Size += Line(I).size();
  QString Text;
  Text.reserve(static_cast<qsizetype>(Size));
  for (size_t I = 0; I < FLines.size(); ++I)
  {
    const std::string_view Part = Line(I);
    Text.append(QLatin1String(Part.data(), static_cast<qsizetype>(Part.size()))).append(QLatin1Char('\n'));
  }
  return Text;
}

size_t TLineMemo::LineStart(size_t ALine) const
{
  ALine = std::min(ALine, FLines.size());
  if (FStarts.empty())
    FStarts.push_back(0);
  // Room for every line there is at once: the index of a long answer is not moved as it grows.
  if (FStarts.size() <= ALine)
    FStarts.reserve(FLines.size() + 1);
  while (FStarts.size() <= ALine)
    FStarts.push_back(FStarts.back() + Line(FStarts.size() - 1).size() + 1);
  return FStarts[ALine];
}

size_t TLineMemo::LineAtOffset(size_t AOffset) const
{
  if (AOffset >= TextLength())
    return FLines.size();
  LineStart(FLines.size());
  return static_cast<size_t>(std::upper_bound(FStarts.begin(), FStarts.end(), AOffset) - FStarts.begin()) - 1;
}

QString TLineMemo::TextBetween(size_t AFrom, size_t ATo) const
{
  ATo = std::min(ATo, TextLength());
  if (AFrom >= ATo)
    return {};
  QString Result;
  Result.reserve(static_cast<qsizetype>(ATo - AFrom));
  for (size_t Index = LineAtOffset(AFrom); Index < FLines.size() && LineStart(Index) < ATo; ++Index)
  {
    const size_t Begin = LineStart(Index);
    const std::string_view Text = Line(Index);
    const size_t From = AFrom > Begin ? AFrom - Begin : 0;
    const size_t To = std::min(Text.size() + 1, ATo - Begin);
    if (From < Text.size())
    {
      const std::string_view Part = Text.substr(From, std::min(To, Text.size()) - From);
      Result.append(QLatin1String(Part.data(), static_cast<qsizetype>(Part.size())));
    }
    if (To > Text.size())
      Result.append(QLatin1Char('\n'));
  }
  return Result;
}

bool TLineMemo::SelectedLines(size_t& AFirst, size_t& ALast) const
{
  if (!HasSelection())
    return false;
  AFirst = std::min(FAnchor, FCaret);
  ALast = std::max(FAnchor, FCaret);
  return true;
}

bool TLineMemo::SelectedRange(size_t& AFrom, size_t& ATo) const
{
  size_t First = 0, Last = 0;
  if (!SelectedLines(First, Last))
    return false;
  AFrom = LineStart(First);
  ATo = LineStart(Last + 1);
  return true;
}

void TLineMemo::SelectLines(size_t AAnchor, size_t ACurrent)
{
  if (FLines.empty())
    return;
  FAnchor = std::min(AAnchor, FLines.size() - 1);
  FCaret = std::min(ACurrent, FLines.size() - 1);
  ShowLine(FCaret);
  viewport()->update();
  ReportSelection();
}

void TLineMemo::CollapseSelection()
{
  if (!HasSelection())
    return;
  FAnchor = FCaret;
  viewport()->update();
  ReportSelection();
}

void TLineMemo::ShowLine(size_t ALine)
{
  FFollowEnd = false;
  if (FSyncPending)
    SyncScrollBars();
  QScrollBar* Bar = verticalScrollBar();
  const auto Top = static_cast<size_t>(Bar->value());
  const auto InView = static_cast<size_t>(LinesInView());
  if (ALine < Top)
    Bar->setValue(static_cast<int>(ALine));
  else if (ALine >= Top + InView)
    Bar->setValue(static_cast<int>(std::min<size_t>(ALine - InView + 1, INT_MAX)));
}

QRect TLineMemo::LineRect(size_t ALine) const
{
  const long long Row = static_cast<long long>(ALine) - verticalScrollBar()->value();
  const long long Y = std::clamp(Row * LineHeight(), -1000000LL, 1000000LL);
  return QRect(0, static_cast<int>(Y), viewport()->width(), LineHeight());
}

QString TLineMemo::ShownLine(size_t ALine) const
{
  return ToQStringShown(Line(ALine));
}

int TLineMemo::ColumnX(size_t ALine, size_t AColumn) const
{
  const QString Text = ShownLine(ALine);
  const auto Column = static_cast<qsizetype>(std::min<size_t>(AColumn, static_cast<size_t>(Text.size())));
  return TextMargin - horizontalScrollBar()->value() + fontMetrics().horizontalAdvance(Text.left(Column));
}

size_t TLineMemo::ColumnAt(size_t ALine, int AX) const
{
  const QString Text = ShownLine(ALine);
  int X = TextMargin - horizontalScrollBar()->value();
  qsizetype Column = 0;
  for (; Column < Text.size(); ++Column)
  {
    const int Width = fontMetrics().horizontalAdvance(Text[Column]);
    if (AX < X + Width)
      break;
    X += Width;
  }
  return std::min(static_cast<size_t>(Column), Line(ALine).size());
}

void TLineMemo::ReportSelection()
{
  // The lines the selection may reach come first, so its offsets are in the text told of.
  ReportInserted();
  if (!QAccessible::isActive())
    return;
  size_t From = 0, To = 0;
  const int Cursor = AccessibleOffset(CurrentLine() != SIZE_MAX ? LineStart(FCaret) : 0);
  if (SelectedRange(From, To))
  {
    QAccessibleTextSelectionEvent Selection(this, AccessibleOffset(From), AccessibleOffset(To));
    Selection.setCursorPosition(Cursor);
    QAccessible::updateAccessibility(&Selection);
  }
  QAccessibleTextCursorEvent Moved(this, Cursor);
  QAccessible::updateAccessibility(&Moved);
}

QString TLineMemo::LinesText(size_t AFirst, qsizetype ALimit) const
{
  QString Result;
  for (size_t I = AFirst; I < FLines.size() && Result.size() < ALimit; ++I)
  {
    const std::string_view Part = Line(I).substr(0, static_cast<size_t>(ALimit - Result.size()));
    Result.append(QLatin1String(Part.data(), static_cast<qsizetype>(Part.size()))).append(QLatin1Char('\n'));
  }
  Result.truncate(ALimit);
  return Result;
}

void TLineMemo::ReportInserted()
{
  if (FToldLines >= FLines.size())
    return;
  if (QAccessible::isActive())
  {
    QAccessibleTextInsertEvent Inserted(this, AccessibleOffset(FToldLength), LinesText(FToldLines, EventTextLimit));
    QAccessible::updateAccessibility(&Inserted);
  }
  FToldLines = FLines.size();
  FToldLength = FLength;
}

void TLineMemo::ReportRemoved()
{
  if (FToldLength > 0 && QAccessible::isActive())
  {
    QAccessibleTextRemoveEvent Removed(this, 0, LinesText(0, EventTextLimit));
    QAccessible::updateAccessibility(&Removed);
    QAccessibleTextCursorEvent Moved(this, 0);
    QAccessible::updateAccessibility(&Moved);
  }
  FToldLines = 0;
  FToldLength = 0;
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
  QTimer::singleShot(0, this, [this] {
    SyncScrollBars();
    ReportInserted();
  });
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
  if (FFollowEnd)
    verticalScrollBar()->setValue(verticalScrollBar()->maximum());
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
    const QString Text = ShownLine(Index);
    const bool Selected = Index >= SelFirst && Index <= SelLast;
    if (Selected)
      Painter.fillRect(0, Y, viewport()->width(), Height, palette().highlight());
    Painter.setPen(palette().color(Selected ? QPalette::HighlightedText : QPalette::Text));
    Painter.drawText(X, Y + Ascent, Text);
    // The current line is framed while the keys move it.
    if (Index == FCaret && hasFocus())
    {
      Painter.setPen(QPen(Painter.pen().color(), 1, Qt::DotLine));
      Painter.drawRect(0, Y, viewport()->width() - 1, Height - 1);
    }
    const int Width = fontMetrics().horizontalAdvance(Text);
    if (Width > FWidest)
    {
      FWidest = Width;
      Wider = true;
    }
  }
  // With the focus and no current line yet, the view itself is framed.
  if (hasFocus() && CurrentLine() == SIZE_MAX)
  {
    Painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
    Painter.drawRect(viewport()->rect().adjusted(0, 0, -1, -1));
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
  else if (const size_t To = LineForKey(AEvent->key());
           To != SIZE_MAX && (AEvent->modifiers() & (Qt::AltModifier | Qt::MetaModifier)) == 0)
  {
    // Shift extends the selection from where it began (from the top line in view while there
    // is none); without it the line alone is selected.
    const bool Extend = (AEvent->modifiers() & Qt::ShiftModifier) != 0;
    const size_t Top = std::min(static_cast<size_t>(verticalScrollBar()->value()), FLines.size() - 1);
    SelectLines(!Extend ? To : HasSelection() ? FAnchor : Top, To);
  }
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
  FFollowEnd = false;
  viewport()->update();
  ReportSelection();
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
  ReportSelection();
}

void TLineMemo::focusInEvent(QFocusEvent* AEvent)
{
  QAbstractScrollArea::focusInEvent(AEvent);
  viewport()->update();
}

void TLineMemo::focusOutEvent(QFocusEvent* AEvent)
{
  QAbstractScrollArea::focusOutEvent(AEvent);
  viewport()->update();
}

size_t TLineMemo::LineForKey(int AKey) const
{
  if (FLines.empty())
    return SIZE_MAX;
  const size_t Last = FLines.size() - 1;
  const auto Page = static_cast<size_t>(LinesInView());
  const bool HasCurrent = CurrentLine() != SIZE_MAX;
  // Without a current line, the first key takes the top line in view.
  const size_t From = HasCurrent ? FCaret : std::min(static_cast<size_t>(verticalScrollBar()->value()), Last);
  switch (AKey)
  {
  case Qt::Key_Up: return HasCurrent && From > 0 ? From - 1 : From;
  case Qt::Key_Down: return HasCurrent ? std::min(From + 1, Last) : From;
  case Qt::Key_PageUp: return From > Page ? From - Page : 0;
  case Qt::Key_PageDown: return std::min(From + Page, Last);
  case Qt::Key_Home: return 0;
  case Qt::Key_End: return Last;
  default: return SIZE_MAX;
  }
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
  ReportSelection();
}

void TLineMemo::CopySelection() const
{
  size_t First = 0, Last = 0;
  if (!SelectedLines(First, Last))
    return;
  // The clipboard holds the lines once, as the UTF-8 bytes it hands to a paste unchanged:
  // counted first, then written at their final size. Text built line by line would grow
  // through copies twice its size, and a QString holds two bytes a character and is
  // converted again for every paste.
  size_t Size = Last - First;
  for (size_t I = First; I <= Last; ++I)
    Size += Utf8Size(Line(I));
  QByteArray Bytes(static_cast<qsizetype>(Size), Qt::Uninitialized);
  char* Out = Bytes.data();
  for (size_t I = First; I <= Last; ++I)
  {
    Out = PutUtf8(Line(I), Out);
    if (I < Last)
      *Out++ = '\n';
  }
  auto* Data = new QMimeData;
  Data->setData(QStringLiteral("text/plain"), Bytes);
  QApplication::clipboard()->setMimeData(Data);
}
