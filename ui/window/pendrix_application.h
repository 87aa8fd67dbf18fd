#pragma once
// The application object. An error that leaves an event handler ends up here and is shown by
// the general error display with its own text; the program then goes on with the next event.

#include <QApplication>
#include <QTranslator>
#include <string>

// The application's title: the caption of the task bar and of the plain result boxes (the
// main window's own caption adds the version).
inline QString ApplicationTitle() { return QStringLiteral("Pendrix"); }

class TPendrixApplication : public QApplication
{
public:
  TPendrixApplication(int& argc, char** argv);

  bool notify(QObject* AReceiver, QEvent* AEvent) override;

private:
  QTranslator FToolkitTexts;
};

// Makes German (Germany) the locale of everything the toolkit formats: dates, month names and
// file sizes in its file and printer dialogs.
void UseGermanLocale();

// Loads the toolkit's German texts (file and printer dialogs and their messages) into
// ATranslator and installs it; False when the system holds none (the dialogs stay English).
bool InstallGermanToolkitTexts(QTranslator& ATranslator);

// Delivers one event through AApplication's own delivery; an error escaping the receiver's
// handler is shown and the event counts as not handled.
bool NotifyGuarded(QApplication& AApplication, QObject* AReceiver, QEvent* AEvent);
// Shows an error that escaped a handler (the text is single-byte text). The dialog service
// answers it in tests.
void ShowGeneralError(const std::string& AText);
