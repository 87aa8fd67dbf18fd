/*
 * Exposes TLineMemo to accessibility tools as one widget that answers the text interface too,
 * reading every answer from the memo's line starts, offsets and ranges rather than from a built
 * text. Word and sentence questions go to a TLineText made for the single line that holds the
 * offset, so the toolkit's default boundary search runs over one line only. Offsets handed out
 * pass through AccessibleOffset and stop at INT_MAX. InstallLineMemoAccessible registers the
 * widget's interface through the shared factory.
 */
#include "ui/shared/line_memo_accessible.h"

#include "ui/shared/accessible_factory.h"
#include "ui/shared/line_memo.h"

#include <QAccessibleWidget>

#include <algorithm>

namespace
{
// One line's text with the toolkit's own word and sentence boundaries: the memo asks it
// about the line that holds an offset, so the boundaries are found without the whole text.
class TLineText : public QAccessibleTextInterface
{
public:
  explicit TLineText(QString AText) : FText(std::move(AText)) {}

  // Only the boundary functions inherited from the interface are asked of a line, so selection,
  // cursor and geometry answer nothing.
  void selection(int, int* AStart, int* AEnd) const override { *AStart = *AEnd = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int AStart, int AEnd) const override { return FText.mid(AStart, AEnd - AStart); }
  int characterCount() const override { return static_cast<int>(FText.size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* AStart, int* AEnd) const override
  {
    *AStart = *AEnd = 0;
    return {};
  }

private:
  QString FText;
};

// Which text a boundary question asks for, relative to the offset.
enum class TSide
{
  Before,
  At,
  After
};

class TLineMemoAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
  // The role is editable text, while state() marks it read-only and not editable.
  explicit TLineMemoAccessible(QWidget* AWidget) : QAccessibleWidget(AWidget, QAccessible::EditableText) {}

  QAccessible::State state() const override
  {
    QAccessible::State State = QAccessibleWidget::state();
    State.readOnly = true;
    State.multiLine = true;
    State.selectableText = true;
    State.editable = false;
    return State;
  }

  // The text interface is this object itself; every other interface type is left to the widget
  // base.
  void* interface_cast(QAccessible::InterfaceType AType) override
  {
    if (AType == QAccessible::TextInterface)
      return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(AType);
  }

  // ---- selection and cursor: the selected lines and the current line ----

  void selection(int AIndex, int* AStart, int* AEnd) const override
  {
    *AStart = *AEnd = 0;
    size_t From = 0, To = 0;
    if (AIndex != 0 || !Memo()->SelectedRange(From, To))
      return;
    *AStart = AccessibleOffset(From);
    *AEnd = AccessibleOffset(To);
  }
  int selectionCount() const override
  {
    size_t First = 0, Last = 0;
    return Memo()->SelectedLines(First, Last) ? 1 : 0;
  }
  // A new selection replaces the one there is, since the memo has only one.
  void addSelection(int AStart, int AEnd) override { setSelection(0, AStart, AEnd); }
  void removeSelection(int AIndex) override
  {
    if (AIndex == 0)
      Memo()->CollapseSelection();
  }
  // The memo selects whole lines: those the range touches.
  void setSelection(int AIndex, int AStart, int AEnd) override
  {
    if (AIndex != 0 || AStart < 0 || AEnd < 0)
      return;
    // AStart 5, AEnd 12 gives First 5 and Last 11. AStart and AEnd both 7 give Last max(6, 7) = 7,
    // the line the empty range stands in.
    const int First = std::min(AStart, AEnd);
    // The range ends before its end offset; an empty range touches the line it stands in.
    const int Last = std::max(std::max(AStart, AEnd) - 1, First);
    const size_t From = Memo()->LineAtOffset(static_cast<size_t>(First));
    const size_t To = Memo()->LineAtOffset(static_cast<size_t>(Last));
    Memo()->SelectLines(From, To);
  }
  int cursorPosition() const override
  {
    const size_t Current = Memo()->CurrentLine();
    // The cursor stands at the start of the current line, and at 0 while there is none.
    return Current == SIZE_MAX ? 0 : AccessibleOffset(Memo()->LineStart(Current));
  }
  void setCursorPosition(int APosition) override
  {
    if (APosition < 0)
      return;
    // Moving the cursor selects only the line it lands in, as a click does.
    const size_t Line = Memo()->LineAtOffset(static_cast<size_t>(APosition));
    Memo()->SelectLines(Line, Line);
  }

  // ---- text ----

  QString text(QAccessible::Text AText) const override { return QAccessibleWidget::text(AText); }
  QString text(int AStart, int AEnd) const override
  {
    // A reversed or empty range, or a negative start, gives no text.
    if (AStart < 0 || AEnd <= AStart)
      return {};
    return Memo()->TextBetween(static_cast<size_t>(AStart), static_cast<size_t>(AEnd));
  }
  int characterCount() const override { return AccessibleOffset(Memo()->TextLength()); }

  QString textBeforeOffset(int AOffset, QAccessible::TextBoundaryType AType, int* AStart, int* AEnd) const override
  {
    return Around(AOffset, AType, TSide::Before, AStart, AEnd);
  }
  QString textAtOffset(int AOffset, QAccessible::TextBoundaryType AType, int* AStart, int* AEnd) const override
  {
    return Around(AOffset, AType, TSide::At, AStart, AEnd);
  }
  QString textAfterOffset(int AOffset, QAccessible::TextBoundaryType AType, int* AStart, int* AEnd) const override
  {
    return Around(AOffset, AType, TSide::After, AStart, AEnd);
  }

  // ---- geometry ----

  QRect characterRect(int AOffset) const override
  {
    // The offset at the very end is no character, so it has no rectangle.
    if (AOffset < 0 || static_cast<size_t>(AOffset) >= Memo()->TextLength())
      return {};
    const size_t Line = Memo()->LineAtOffset(static_cast<size_t>(AOffset));
    const size_t Column = static_cast<size_t>(AOffset) - Memo()->LineStart(Line);
    const QRect Row = Memo()->LineRect(Line);
    const int Left = Memo()->ColumnX(Line, Column);
    // At least one pixel wide, so a character with no width still has a rectangle.
    const int Right = std::max(Memo()->ColumnX(Line, Column + 1), Left + 1);
    const QRect Local(Left, Row.top(), Right - Left, Row.height());
    // The rectangle is worked out in viewport coordinates and handed out in screen coordinates.
    return QRect(Memo()->viewport()->mapToGlobal(Local.topLeft()), Local.size());
  }
  int offsetAtPoint(const QPoint& APoint) const override
  {
    const QPoint Local = Memo()->viewport()->mapFromGlobal(APoint);
    // A point outside the viewport, or an empty memo, has no offset.
    if (!Memo()->viewport()->rect().contains(Local) || Memo()->LineCount() == 0)
      return -1;
    const size_t Line = Memo()->LineAt(Local.y());
    // The offset is where the line under the point starts plus the column under its x position.
    return AccessibleOffset(Memo()->LineStart(Line) + Memo()->ColumnAt(Line, Local.x()));
  }
  void scrollToSubstring(int AStart, int) override
  {
    if (AStart >= 0)
      Memo()->ShowLine(std::min(Memo()->LineAtOffset(static_cast<size_t>(AStart)), Memo()->LineCount()));
  }
  // One font and colour for all of the text.
  QString attributes(int, int* AStart, int* AEnd) const override
  {
    *AStart = 0;
    *AEnd = characterCount();
    return {};
  }

private:
  TLineMemo* Memo() const { return static_cast<TLineMemo*>(widget()); }

  // The end handed out never lies before the start.
  QString Range(size_t AFrom, size_t ATo, int* AStart, int* AEnd) const
  {
    *AStart = AccessibleOffset(AFrom);
    *AEnd = AccessibleOffset(std::max(AFrom, ATo));
    return Memo()->TextBetween(AFrom, ATo);
  }

  // The text before, at or after AOffset (-1: the end) up to the boundaries of AType.
  // Lines and paragraphs are the memo's lines with their line break; characters are counted
  // directly; words and sentences are looked for in the line that holds the offset.
  QString Around(int AOffset, QAccessible::TextBoundaryType AType, TSide ASide, int* AStart, int* AEnd) const
  {
    *AStart = *AEnd = -1;
    const size_t Length = Memo()->TextLength();
    // Offset -1 asks about the end of the text.
    if (AOffset == -1)
      AOffset = AccessibleOffset(Length);
    // An empty text answers nothing, with -1 as both start and end.
    if (AOffset < 0 || static_cast<size_t>(AOffset) > Length || Length == 0)
      return {};
    const auto At = static_cast<size_t>(AOffset);
    switch (AType)
    {
    case QAccessible::CharBoundary:
    {
      // At offset 5 this is 4 for Before, 5 for At and 6 for After. Before at 0, or a position at
      // or past the end, has no character.
      const size_t From = ASide == TSide::Before ? At - std::min<size_t>(At, 1) : ASide == TSide::At ? At : At + 1;
      if ((ASide == TSide::Before && At == 0) || From >= Length)
        return {};
      return Range(From, From + 1, AStart, AEnd);
    }
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
    {
      // A line goes with its line break. At the end of the text, Before gives the last line.
      size_t Line = Memo()->LineAtOffset(At);
      if (ASide == TSide::Before)
      {
        if (Line == 0)
          return {};
        --Line;
      }
      else if (ASide == TSide::After)
        ++Line;
      // Lines past LineCount() answer nothing.
      if (Line > Memo()->LineCount())
        return {};
      return Range(Memo()->LineStart(Line), Memo()->LineStart(Line + 1), AStart, AEnd);
    }
    case QAccessible::NoBoundary:
      // Before covers 0 up to the offset, After the offset up to the end, and At the whole text.
      if (ASide == TSide::Before)
        return Range(0, At, AStart, AEnd);
      if (ASide == TSide::After)
        return Range(At, Length, AStart, AEnd);
      return Range(0, Length, AStart, AEnd);
    case QAccessible::WordBoundary:
    case QAccessible::SentenceBoundary:
      return InLine(At, AType, ASide, AStart, AEnd);
    }
    return {};
  }

  // Words and sentences: the toolkit's boundaries in the line that holds AOffset; a word
  // before the first of a line is the last of the line before, one after the last of a line
  // the first of the next.
  QString InLine(size_t AOffset, QAccessible::TextBoundaryType AType, TSide ASide, int* AStart, int* AEnd) const
  {
    // At the end of the text, LineAtOffset gives LineCount(), so the search is made in the last
    // line instead.
    size_t Line = std::min(Memo()->LineAtOffset(AOffset), Memo()->LineCount() - 1);
    // At most two lines are tried: the one holding the offset and one neighbour.
    for (int Tries = 0; Tries < 2; ++Tries)
    {
      const size_t Begin = Memo()->LineStart(Line);
      const TLineText Text(Memo()->TextBetween(Begin, Memo()->LineStart(Line + 1)));
      // The offset is turned into one within the line and clamped to the line's length, so an
      // offset past this line asks about its end.
      const int Local = static_cast<int>(std::min<size_t>(AOffset - std::min(AOffset, Begin), Text.characterCount()));
      int Start = -1, End = -1;
      const QString Found = ASide == TSide::Before ? Text.textBeforeOffset(Local, AType, &Start, &End)
                            : ASide == TSide::At   ? Text.textAtOffset(Local, AType, &Start, &End)
                                                   : Text.textAfterOffset(Local, AType, &Start, &End);
      // The line's own start and end are shifted by Begin into offsets of the whole text.
      if (!Found.isEmpty() && Start >= 0)
      {
        *AStart = AccessibleOffset(Begin + static_cast<size_t>(Start));
        *AEnd = AccessibleOffset(Begin + static_cast<size_t>(End));
        return Found;
      }
      // Nothing before the offset here: the previous line is asked before this line's start. That
      // lies past its text, so the clamp asks about its end and finds its last word.
      if (ASide == TSide::Before && Line > 0)
      {
        --Line;
        AOffset = Begin;
      }
      else if (ASide == TSide::After && Line + 1 < Memo()->LineCount())
      {
        // Nothing after the offset here: the next line is asked at its start, giving its first
        // word.
        ++Line;
        AOffset = Memo()->LineStart(Line);
        ASide = TSide::At;
      }
      else
        break;
    }
    *AStart = *AEnd = -1;
    return {};
  }
};

} // namespace

void InstallLineMemoAccessible()
{
  // One call registers the interface for every TLineMemo in the program.
  InstallAccessibleFactory<TLineMemo, TLineMemoAccessible>();
}
