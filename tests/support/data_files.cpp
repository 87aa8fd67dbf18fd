/*
 * Copies a named data file from the test program's folder into a test folder, byte for byte.
 */
#include "tests/support/data_files.h"

#include <QCoreApplication>

#include <fstream>

void CopyDataFile(const std::string& AName, const std::string& AFolder)
{
  const std::string ExeDir = QCoreApplication::applicationDirPath().toStdString() + "/";
  std::ifstream In(ExeDir + AName, std::ios::binary);
  std::ofstream(AFolder + AName, std::ios::binary) << In.rdbuf();
}
