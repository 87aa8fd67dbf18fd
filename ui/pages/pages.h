#pragma once
// The pages of the main window's page control, one folder each: its layout (<page>_layout.cpp)
// and its behaviour (<page>_page.cpp). Here the layout functions: each fills the panel that
// fills its page with the page's named controls; behaviour is connected by the window.

#include "ui/shared/qt_text.h"

#include <QString>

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
// The monitor keeps this many newest lines, and at most this much of their text.
inline constexpr int MonitorKeptLines = 20000;
inline constexpr int MonitorKeptChars = 4 * 1024 * 1024;
// The monitor's note once it dropped its oldest lines: what it keeps, the newest lines by
// number or (AByText) only as many of them as the text bound holds.
QString MonitorDroppedNote(bool AByText);

// The caption every "continue" button of the wizard shows.
inline QString ContinueCaption() { return QStringLiteral("Inbetriebnahme fortsetzen ..."); }
