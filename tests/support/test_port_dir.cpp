#include "tests/support/test_port_dir.h"

#include <QTemporaryDir>

#include <cstdlib>

const std::string& TestPortDir()
{
  // Never destroyed (the port map may be asked for it up to the process's end), so it is
  // removed from disk at exit instead.
  static QTemporaryDir* Dir = [] {
    auto* D = new QTemporaryDir();
    setenv("PENDRIX_PORT_DIR", D->path().toLocal8Bit().constData(), 1);
    std::atexit([] { Dir->remove(); });
    return D;
  }();
  static const std::string Path = Dir->path().toStdString();
  return Path;
}
