#include "ui/window/pendrix_application.h"

#include "ui/shared/dialog_service.h"
#include "ui/shared/qt_text.h"

#include <QLibraryInfo>
#include <QLocale>

#include <exception>

TPendrixApplication::TPendrixApplication(int& argc, char** argv) : QApplication(argc, argv)
{
  // The application's title. No display name: the desktop would append it to the window's
  // own caption ("Pendrix Version 1.8.1 - Pendrix").
  setApplicationName(ApplicationTitle());
  UseGermanLocale();
  InstallGermanToolkitTexts(FToolkitTexts);
}

void UseGermanLocale()
{
  // Dates, month names and sizes in the toolkit's dialogs as everywhere else in the window,
  // whatever language the desktop speaks.
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
}

bool InstallGermanToolkitTexts(QTranslator& ATranslator)
{
  // The program speaks German whatever the desktop's language, so do the toolkit's dialogs.
  if (!ATranslator.load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
    return false;
  return QCoreApplication::installTranslator(&ATranslator);
}

void ShowGeneralError(const std::string& AText)
{
  TDialogService::MessageBox(QApplication::activeWindow(), TMsgType::Fehler, TMsgButtons::Ok,
                             ToQString(AText));
}

bool TPendrixApplication::notify(QObject* AReceiver, QEvent* AEvent)
{
  return NotifyGuarded(*this, AReceiver, AEvent);
}

bool NotifyGuarded(QApplication& AApplication, QObject* AReceiver, QEvent* AEvent)
{
  try
  {
    return AApplication.QApplication::notify(AReceiver, AEvent);
  }
  catch (const std::exception& Error)
  {
    ShowGeneralError(Error.what());
  }
  catch (...)
  {
    ShowGeneralError("Unbekannter Fehler");
  }
  return false;
}
