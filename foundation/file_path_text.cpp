/*
 * Converts paths with QFile's encodeName and decodeName, which use the locale's file-name
 * encoding. PathAsText decodes the bytes first and then narrows the text to Latin-1.
 */
#include "foundation/file_path_text.h"

#include <QByteArray>
#include <QFile>

std::string PathBytes(const QString& APath)
{
  const QByteArray Bytes = QFile::encodeName(APath);
  return std::string(Bytes.constData(), static_cast<size_t>(Bytes.size()));
}

QString PathQString(const std::string& APath)
{
  return QFile::decodeName(QByteArray(APath.data(), static_cast<qsizetype>(APath.size())));
}

std::string PathAsText(const std::string& APath)
{
  const QByteArray Text = PathQString(APath).toLatin1();
  return std::string(Text.constData(), static_cast<size_t>(Text.size()));
}
