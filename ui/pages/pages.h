#pragma once
// The layout of each page of the main window's page control. Each function fills the panel
// that fills its page with the page's named controls; behaviour is connected by the window.

#include <QString>

class QWidget;

// Display text from a UTF-8 literal of the source.
inline QString Txt(const char* AUtf8) { return QString::fromUtf8(AUtf8); }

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

// The caption every "continue" button of the wizard shows.
inline QString ContinueCaption() { return QStringLiteral("Inbetriebnahme fortsetzen ..."); }
