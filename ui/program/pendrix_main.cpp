// The program: the application object, the one main window, the message loop.
#include "foundation/pendrix_ini.h"
#include "ui/window/main_window.h"
#include "ui/window/pendrix_application.h"

int main(int argc, char** argv)
{
  TPendrixApplication App(argc, argv);
  QStringList Arguments = App.arguments();
  if (!Arguments.isEmpty())
    Arguments.removeFirst();
  // The settings name a folder of the older tool family; it is read once before the window
  // exists and kept, though nothing in this program uses it.
  InitTarnikIniDir();
  int Result = 0;
  {
    TFormMainPendrix Window(Arguments);
    Window.show();
    Result = App.exec();
  }
  return Result;
}
