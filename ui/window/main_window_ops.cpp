// The window operations the device-access component calls, and the access to controls by
// their names.
#include "ui/window/main_window.h"

#include "ui/shared/dialog_service.h"
#include "ui/shared/edit_text.h"
#include "ui/shared/line_memo.h"
#include "ui/pages/pages.h"
#include "ui/shared/qt_text.h"
#include "ui/shared/readable_when_disabled.h"
#include "ui/window/status_bar.h"
#include "ui/shared/ui_colors.h"
#include "ui/shared/write_verdict.h"

#include <QAbstractButton>
#include <QAction>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <string_view>

QObject* TFormMainPendrix::NamedControl(const std::string& AName) const
{
  QObject* Object = findChild<QObject*>(ToQString(AName));
  if (Object == nullptr)
  {
    qWarning("Pendrix: no control named \"%s\"", AName.c_str());
    Q_ASSERT_X(false, "TFormMainPendrix::NamedControl", "a control is accessed by a name that does not exist");
  }
  return Object;
}

namespace
{
// A long session (or a unit that sends nothing but control characters, each its own line)
// must not fill the memory: the monitor keeps the newest lines only. It trims when it holds
// a tenth more than it keeps, so the trimming is paid once per many lines.
constexpr int MonitorTrimSlack = MonitorKeptLines / 10;

// The end of AText that the monitor can still hold after AText was added (the newest lines,
// whole, a little more than it keeps): a long answer brings far more lines than it keeps, and
// adding lines only to drop them again costs the text document microseconds each.
std::string_view MonitorTail(std::string_view AText)
{
  // One line or character more than the memo keeps, so that adding the tail still drops the
  // oldest lines and shows the note: the result is the same as adding the whole text.
  constexpr size_t Lines = MonitorKeptLines + MonitorTrimSlack + 1;
  size_t Start = AText.size();
  for (size_t Breaks = 0; Breaks < Lines; ++Breaks)
  {
    if (Start == 0)
      return AText;
    const size_t Break = AText.rfind('\n', Start - 1);
    if (Break == std::string_view::npos)
      return AText;
    Start = Break;
    if (AText.size() - Start - 1 > static_cast<size_t>(MonitorKeptChars))
      break;
  }
  return AText.substr(Start + 1);
}

// Drops the oldest lines of the monitor when it holds too many, and then shows the page's
// note that it did; True when it dropped some.
bool BoundMonitor(QPlainTextEdit* AMemo)
{
  QTextDocument* Doc = AMemo->document();
  if (Doc->blockCount() <= MonitorKeptLines + MonitorTrimSlack && Doc->characterCount() <= MonitorKeptChars)
    return false;
  // The first line kept: the newest MonitorKeptLines, and fewer when they hold more text
  // than the monitor keeps (always the last one).
  QTextBlock First = Doc->findBlockByNumber(std::max(0, Doc->blockCount() - MonitorKeptLines));
  const int KeepChars = MonitorKeptChars - MonitorKeptChars / 10;
  bool ByText = false;
  while (First.isValid() && First.next().isValid() && Doc->characterCount() - First.position() > KeepChars)
  {
    First = First.next();
    ByText = true;
  }
  QTextCursor Cut(Doc);
  Cut.setPosition(First.position(), QTextCursor::KeepAnchor);
  Cut.removeSelectedText();

  QWidget* Panel = AMemo->parentWidget();
  auto* Note = Panel->findChild<QLabel*>(QStringLiteral("lMonitorGekuerzt"));
  if (Note != nullptr)
    Note->setText(MonitorDroppedNote(ByText));
  if (Note != nullptr && Note->isHidden())
  {
    // The note takes the top of the page; the memo gives up that much.
    Note->show();
    const int Room = Note->height() + 2;
    AMemo->setGeometry(AMemo->x(), AMemo->y() + Room, AMemo->width(), AMemo->height() - Room);
  }
  return true;
}
} // namespace

void TFormMainPendrix::AddMonitorLine(const std::string& ALine)
{
  auto* Memo = Control<QPlainTextEdit>("memoMonitor");
  if (Memo == nullptr)
    return;
  // While the page is not on screen its text layout would measure the whole text again after
  // every line (its size signal), so a long transfer would slow down line by line. The signal
  // waits then; the page measures itself when it is shown, and the bar's range follows the
  // line count meanwhile.
  const bool Hidden = !Memo->isVisible();
  QAbstractTextDocumentLayout* Layout = Memo->document()->documentLayout();
  const bool Blocked = Layout->blockSignals(Hidden || Layout->signalsBlocked());
  Memo->setUpdatesEnabled(false);
  Memo->appendPlainText(ToQString(MonitorTail(ALine)));
  BoundMonitor(Memo);
  // The text cursor goes with the newest line: left at a line the technician clicked, it
  // would pull the view back there whenever the page is opened again. Moving it measures
  // the view, so it is moved only when it is not already at the end.
  if (!Memo->textCursor().atEnd())
    Memo->moveCursor(QTextCursor::End);
  Memo->setUpdatesEnabled(true);
  Layout->blockSignals(Blocked);
  QScrollBar* Bar = Memo->verticalScrollBar();
  if (Hidden)
    Bar->setRange(0, std::max(0, Memo->document()->blockCount() - 1));
  Bar->setValue(Bar->maximum());
}

void TFormMainPendrix::SetStatusLamp(int AState)
{
  // The colour, and for those who cannot see it the same in words.
  switch (AState)
  {
  case 1:
    FLampColor = clGreen();
    FStatusBar->SetLampState(QStringLiteral("Grün: Gerät gelesen"));
    break;
  case 2:
    FLampColor = clRed();
    FStatusBar->SetLampState(QStringLiteral("Rot: Lesen des Geräts fehlgeschlagen"));
    break;
  default:
    FLampColor = clBtnFace();
    FStatusBar->SetLampState(QStringLiteral("Neutral: kein Leseergebnis"));
    break;
  }
}

void TFormMainPendrix::SetStatusConnection(const std::string& AText)
{
  FStatusBar->SetPanelText(1, AText.empty() ? QString() : QStringLiteral(" ") + ToQString(AText));
}

void TFormMainPendrix::SetStatusPortSettings(const std::string& AText)
{
  FStatusBar->SetPanelText(2, AText.empty() ? QString() : QStringLiteral(" ") + ToQString(AText));
}

void TFormMainPendrix::ReportConnectionLost()
{
  SetStatusLamp(0);
  SetStatusConnection({});
  SetStatusPortSettings({});
  TDialogService::MessageBox(this, TMsgType::Fehler, TMsgButtons::Ok, QStringLiteral("Verbindung wurde unterbrochen"));
}

void TFormMainPendrix::ShowAllTabs()
{
  for (const char* Sheet : {"tsAllgParameter", "tsNetzwerk_DSfG", "tsZeiteinstellung", "tsNATRouting", "tsNTYMasken",
                            "tsEthernetTest", "tsEnde", "tsFwUpdate", "tsMonitor"})
    SetTabVisible(Sheet, true);
}

TMsgResult TFormMainPendrix::MessageBox(TMsgType AType, TMsgButtons AButtons, const std::string& AText)
{
  QString Text = ToQString(AText);
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return TDialogService::MessageBox(this, AType, AButtons, Text);
}

void TFormMainPendrix::SetHourglass(bool AOn)
{
  if (AOn == FHourglass)
    return;
  FHourglass = AOn;
  if (AOn)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else
    QApplication::restoreOverrideCursor();
}

bool TFormMainPendrix::IsHourglass() const
{
  return FHourglass;
}

void TFormMainPendrix::SetControlText(const std::string& AName, const std::string& AText)
{
  QObject* Object = NamedControl(AName);
  const QString Text = ToQString(AText);
  if (Object == nullptr)
    return;
  if (auto* Sheet = qobject_cast<QWidget*>(Object); Sheet != nullptr && FPC->indexOf(Sheet) >= 0)
    FPC->setTabText(FPC->indexOf(Sheet), Text);
  else if (auto* Memo = qobject_cast<QPlainTextEdit*>(Object))
  {
    if (Text.isEmpty())
      Memo->clear();
    else
      Memo->setPlainText(Text);
  }
  else if (auto* Lines = qobject_cast<TLineMemo*>(Object))
    Lines->SetPlainText(Text);
  else if (auto* Edit = qobject_cast<QLineEdit*>(Object))
    SetEditText(Edit, Text);
  else if (auto* Combo = qobject_cast<QComboBox*>(Object))
  {
    if (Combo->isEditable())
      SetEditText(Combo->lineEdit(), Text);
    else
      Combo->setCurrentIndex(Combo->findText(Text));
  }
  else if (auto* Label = qobject_cast<QLabel*>(Object))
    Label->setText(Text);
  else if (auto* Button = qobject_cast<QAbstractButton*>(Object))
    Button->setText(Text);
  else if (auto* Group = qobject_cast<QGroupBox*>(Object))
    Group->setTitle(Text);
  else if (auto* Action = qobject_cast<QAction*>(Object))
    Action->setText(Text);
}

QString TFormMainPendrix::ControlQText(const std::string& AName) const
{
  QObject* Object = NamedControl(AName);
  if (Object == nullptr)
    return {};
  if (auto* Sheet = qobject_cast<QWidget*>(Object); Sheet != nullptr && FPC->indexOf(Sheet) >= 0)
    return FPC->tabText(FPC->indexOf(Sheet));
  if (auto* Memo = qobject_cast<QPlainTextEdit*>(Object))
    return Memo->toPlainText();
  if (auto* Lines = qobject_cast<TLineMemo*>(Object))
    return Lines->ToPlainText();
  if (auto* Edit = qobject_cast<QLineEdit*>(Object))
    // A masked edit's text is what it shows: the dots and the blanks of empty positions
    // (text() would drop the blanks).
    return Edit->inputMask().isEmpty() ? Edit->text() : Edit->displayText();
  if (auto* Combo = qobject_cast<QComboBox*>(Object))
    return Combo->currentText();
  if (auto* Label = qobject_cast<QLabel*>(Object))
    return Label->text();
  if (auto* Button = qobject_cast<QAbstractButton*>(Object))
    return Button->text();
  if (auto* Group = qobject_cast<QGroupBox*>(Object))
    return Group->title();
  if (auto* Action = qobject_cast<QAction*>(Object))
    return Action->text();
  return {};
}

std::string TFormMainPendrix::GetControlText(const std::string& AName) const
{
  return ToBytes(ControlQText(AName));
}

void TFormMainPendrix::SetControlVisible(const std::string& AName, bool AVisible)
{
  SetShown(AName.c_str(), AVisible);
}

bool TFormMainPendrix::GetControlVisible(const std::string& AName) const
{
  return IsShown(AName.c_str());
}

void TFormMainPendrix::SetControlEnabled(const std::string& AName, bool AEnabled)
{
  QObject* Object = NamedControl(AName);
  if (auto* Widget = qobject_cast<QWidget*>(Object))
    Widget->setEnabled(AEnabled);
  else if (auto* Action = qobject_cast<QAction*>(Object))
    Action->setEnabled(AEnabled);
}

void TFormMainPendrix::SetControlChecked(const std::string& AName, bool AChecked)
{
  if (auto* Button = qobject_cast<QAbstractButton*>(NamedControl(AName)))
    Button->setChecked(AChecked);
}

bool TFormMainPendrix::GetControlChecked(const std::string& AName) const
{
  auto* Button = qobject_cast<QAbstractButton*>(NamedControl(AName));
  return Button != nullptr && Button->isChecked();
}

void TFormMainPendrix::SetControlItemIndex(const std::string& AName, int AIndex)
{
  if (auto* Combo = qobject_cast<QComboBox*>(NamedControl(AName)))
    Combo->setCurrentIndex(AIndex >= 0 && AIndex < Combo->count() ? AIndex : -1);
}

void TFormMainPendrix::SetControlTag(const std::string& AName, int ATag)
{
  if (QObject* Object = NamedControl(AName))
    Object->setProperty("Tag", ATag);
}

int TFormMainPendrix::GetControlTag(const std::string& AName) const
{
  QObject* Object = NamedControl(AName);
  return Object != nullptr ? Object->property("Tag").toInt() : 0;
}

void TFormMainPendrix::SetControlColor(const std::string& AName, TControlColor AColor)
{
  auto* Widget = qobject_cast<QWidget*>(NamedControl(AName));
  if (Widget == nullptr)
    return;
  Widget->setProperty("Color", static_cast<int>(AColor));
  QPalette Pal = Widget->palette();
  const QPalette Default = QApplication::palette(Widget);
  const QColor Color = AColor == TControlColor::clDefault ? Default.color(QPalette::Base) : ColorOf(AColor);
  // Buttons and panels show their colour as background; edits as their base.
  if (qobject_cast<QAbstractButton*>(Widget) != nullptr || qobject_cast<QLabel*>(Widget) != nullptr)
  {
    Pal.setColor(QPalette::Window, AColor == TControlColor::clDefault ? Default.color(QPalette::Window) : Color);
    Widget->setAutoFillBackground(true);
  }
  else
  {
    Pal.setColor(QPalette::Base, Color);
    Pal.setColor(QPalette::Button, AColor == TControlColor::clDefault ? Default.color(QPalette::Button) : Color);
    // The field shows a write's result: readable while the write keeps it disabled.
    Pal = ReadableWhenDisabled(Pal);
  }
  Widget->setPalette(Pal);
  // A screen reader gets the colour's verdict in words.
  ShowWriteVerdict(Widget, AColor);
}

bool TFormMainPendrix::IsShown(const char* AName) const
{
  QObject* Object = NamedControl(AName);
  if (auto* Widget = qobject_cast<QWidget*>(Object))
  {
    const int Index = FPC->indexOf(Widget);
    if (Index >= 0)
      return FPC->isTabVisible(Index);
    return !Widget->isHidden();
  }
  if (auto* Action = qobject_cast<QAction*>(Object))
    return Action->isVisible();
  return false;
}

bool TFormMainPendrix::IsTabVisible(const char* ASheet) const
{
  return IsShown(ASheet);
}

void TFormMainPendrix::SetShown(const char* AName, bool AVisible)
{
  QObject* Object = NamedControl(AName);
  if (auto* Widget = qobject_cast<QWidget*>(Object))
  {
    if (FPC->indexOf(Widget) >= 0)
      SetTabVisible(AName, AVisible);
    else
      Widget->setVisible(AVisible);
  }
  else if (auto* Action = qobject_cast<QAction*>(Object))
    Action->setVisible(AVisible);
}

QWidget* TFormMainPendrix::ActivePage() const
{
  return FPC->currentWidget();
}

QString TFormMainPendrix::ActivePageName() const
{
  return FPC->currentWidget() != nullptr ? FPC->currentWidget()->objectName() : QString();
}
