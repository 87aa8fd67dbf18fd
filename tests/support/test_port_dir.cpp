#include "tests/support/test_port_dir.h"

#include <QTemporaryDir>

#include <cstdlib>

const std::string& TestPortDir()
{
  static QTemporaryDir* Dir = [] {
    auto* D = new QTemporaryDir();
    setenv("PENDRIX_PORT_DIR", D->path().toLocal8Bit().constData(), 1);
    return D;
  }();
  static const std::string Path = Dir->path().toStdString();
  return Path;
}
