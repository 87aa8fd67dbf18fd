#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
  QApplication app(argc, argv);
  std::fputs("Pendrix: das Hauptfenster ist noch nicht gebaut.\n", stdout);
  return 0;
}
