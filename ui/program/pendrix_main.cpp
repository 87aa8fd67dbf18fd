// The program: the application object, the one main window, the message loop.
#include "ui/main_window.h"
#include "ui/pendrix_application.h"

int main(int argc, char** argv)
{
  TPendrixApplication App(argc, argv);
  QStringList Arguments = App.arguments();
  if (!Arguments.isEmpty())
    Arguments.removeFirst();
  int Result = 0;
  {
    TFormMainPendrix Window(Arguments);
    Window.show();
    Result = App.exec();
  }
  return Result;
}
