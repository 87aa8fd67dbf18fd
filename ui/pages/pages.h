#pragma once
// The pages of the main window's page control, one folder each: its layout (<page>_layout.cpp)
// and its behaviour (<page>_page.cpp). Here the layout functions: each fills the panel that
// fills its page with the page's named controls; behaviour is connected by the window.

#include "ui/shared/qt_text.h"

#include <QString>
#include <string_view>

class QPlainTextEdit;
class QWidget;

void BuildPageStart(QWidget* APanel);
void BuildPageGeneral(QWidget* APanel);
void BuildPageNetwork(QWidget* APanel);
void BuildPageTime(QWidget* APanel);
void BuildPageNAT(QWidget* APanel);
void BuildPageNTY(QWidget* APanel);
void BuildPageEthernetTest(QWidget* APanel);
void BuildPageEnd(QWidget* APanel);
void BuildPageService(QWidget* APanel);
void BuildPageParameterList(QWidget* APanel);
void BuildPageFwUpdate(QWidget* APanel);
void BuildPageMonitor(QWidget* APanel);
// The monitor keeps this many newest lines (and at most a few megabytes of text).
inline constexpr int MonitorKeptLines = 20000;
// Drops the oldest lines of the monitor when it holds too many, and then shows the page's
// note that it did; True when it dropped some.
bool BoundMonitor(QPlainTextEdit* AMemo);
// The end of AText that the monitor can still hold after AText was added (the newest lines,
// whole, a little more than it keeps): a long answer brings far more lines than it keeps, and
// adding lines only to drop them again costs the text document microseconds each.
std::string_view MonitorTail(std::string_view AText);

// The caption every "continue" button of the wizard shows.
inline QString ContinueCaption() { return QStringLiteral("Inbetriebnahme fortsetzen ..."); }
