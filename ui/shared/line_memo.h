#pragma once
// A read-only memo for many lines of single-byte text. The texts sit in one buffer with the
// end of each beside it, every line names its text by number, and only the lines in view are
// drawn (converted from Latin-1 as they are drawn): appending a line costs its bytes and
// nothing for the lines already there, and a text shown again (the same error on many lines)
// costs its number only. So an answer of a million entries shows about as quickly as it is
// read, where a text document would build a block and its layout for every line. Lines do
// not wrap; a horizontal scroll bar shows when a line is wider than the view, and a line of
// more than a few thousand characters is drawn up to there, followed by "…". The mouse and
// the keys select whole lines: a click or an arrow, Page Up/Down or Home/End key makes its line
// the current one (framed while the memo has the focus) and selects it, Shift extends the
// selection from where it began, Ctrl+A selects all; Ctrl+C and the context menu copy the
// selected lines, whole. Accessibility tools read the memo as read-only multi-line text (see
// line_memo_accessible.h): the text is every line followed by a line break, as ToPlainText
// gives it, and offsets into it are found through an index of line starts built when asked.
// They hear what changes: the lines a piece of work appended arrive as one text insertion once
// the work is done, and clearing the memo removes the text they were told of.

#include <QAbstractScrollArea>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class TLineMemo : public QAbstractScrollArea
{
  Q_OBJECT
public:
  explicit TLineMemo(QWidget* AParent = nullptr);

  // The number of a text the memo holds.
  using TTextNr = uint32_t;

  // Appends one line: AText followed by AMore. Returns the number of its text.
  TTextNr AppendLine(std::string_view AText, std::string_view AMore = {});
  // Appends one more line with the text of an earlier one.
  void AppendAgain(TTextNr AText);
  // Brings the last line into view.
  void ScrollToEnd();
  void Clear();

  size_t LineCount() const { return FLines.size(); }
  std::string_view Line(size_t AIndex) const;
  // Every line followed by a line break.
  QString ToPlainText() const;
  // The lines of AText (a line break ends each; a last line without one counts too).
  void SetPlainText(const QString& AText);

  // The text as ToPlainText gives it, without building it: its length, where line ALine
  // begins in it (for ALine = LineCount() its length), the line that holds offset AOffset
  // (LineCount() at the very end), and the characters from AFrom up to ATo.
  size_t TextLength() const { return FLength; }
  size_t LineStart(size_t ALine) const;
  size_t LineAtOffset(size_t AOffset) const;
  QString TextBetween(size_t AFrom, size_t ATo) const;

  // The current line (SIZE_MAX while there is none) and the selected lines.
  size_t CurrentLine() const { return FCaret < FLines.size() ? FCaret : SIZE_MAX; }
  bool SelectedLines(size_t& AFirst, size_t& ALast) const;
  // The selected lines as a range of the text: from the first one's start to the start of the
  // line after the last, so a selected blank line is one line break, as the screen shows it.
  bool SelectedRange(size_t& AFrom, size_t& ATo) const;
  // Makes ACurrent the current line and selects the lines from AAnchor to it; both clamped to
  // the lines there are. The current line is brought into view.
  void SelectLines(size_t AAnchor, size_t ACurrent);
  // Leaves only the current line selected.
  void CollapseSelection();
  // Scrolls so that line ALine is in view.
  void ShowLine(size_t ALine);
  // Where line ALine is drawn in the viewport, and the x position of offset AColumn in it.
  QRect LineRect(size_t ALine) const;
  int ColumnX(size_t ALine, size_t AColumn) const;
  // The column of line ALine under viewport position AX.
  size_t ColumnAt(size_t ALine, int AX) const;
  // The line under the viewport point AY, clamped to the lines there are (SIZE_MAX while
  // there is none).
  size_t LineAt(int AY) const;

protected:
  void paintEvent(QPaintEvent* AEvent) override;
  void resizeEvent(QResizeEvent* AEvent) override;
  void changeEvent(QEvent* AEvent) override;
  void keyPressEvent(QKeyEvent* AEvent) override;
  void mousePressEvent(QMouseEvent* AEvent) override;
  void mouseMoveEvent(QMouseEvent* AEvent) override;
  void contextMenuEvent(QContextMenuEvent* AEvent) override;
  void focusInEvent(QFocusEvent* AEvent) override;
  void focusOutEvent(QFocusEvent* AEvent) override;

private:
  int LineHeight() const;
  // Lines that fit into the view whole (at least one).
  int LinesInView() const;
  // The scroll bars' ranges after lines came, went or the view changed.
  void SyncScrollBars();
  // Syncs the scroll bars once the running work is done: lines come many at a time.
  void ScheduleSync();
  bool HasSelection() const { return FAnchor < FLines.size() && FCaret < FLines.size(); }
  std::string_view Text(TTextNr ANr) const;
  void SelectAll();
  void CopySelection() const;
  // The line a navigation key leads to from the current one (the top line in view while
  // there is none); SIZE_MAX for a key that moves no line.
  size_t LineForKey(int AKey) const;
  // Tells accessibility tools where the current line and the selection are now.
  void ReportSelection();
  // Tells accessibility tools of the lines appended since they were last told, and of the
  // text they were told of that Clear removes.
  void ReportInserted();
  void ReportRemoved();
  // The lines from AFirst on, each followed by a line break, up to ALimit characters.
  QString LinesText(size_t AFirst, qsizetype ALimit) const;
  // The line as it is drawn: up to a few thousand characters.
  QString ShownLine(size_t ALine) const;

  std::string FText;
  std::vector<size_t> FEnds;     // where each text ends in FText
  std::vector<TTextNr> FLines;   // each line's text
  // The text with the most bytes, measured for the horizontal range, the text measured last,
  // and the widest line drawn so far (a line of fewer but wider characters widens the range
  // when it is seen).
  static constexpr TTextNr NoText = UINT32_MAX;
  TTextNr FLongest = 0;
  TTextNr FMeasured = NoText;
  int FWidest = 0;
  bool FSyncPending = false;
  // The last line stays in view while lines come, until the technician scrolls away: a line
  // that brings in the horizontal scroll bar shortens the view after the memo was scrolled.
  bool FFollowEnd = false;
  // Where each line begins in the text (one more entry than lines covered): built for the
  // lines there are when an offset is asked for, extended as lines come, dropped by Clear.
  mutable std::vector<size_t> FStarts;
  // The length of the text, and the lines and the length accessibility tools were told of.
  size_t FLength = 0;
  size_t FToldLines = 0;
  size_t FToldLength = 0;
  // The selected lines run from the anchor to the caret, either way; none while either lies
  // beyond the lines.
  size_t FAnchor = SIZE_MAX;
  size_t FCaret = SIZE_MAX;
};
