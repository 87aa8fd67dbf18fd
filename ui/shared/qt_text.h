#pragma once
// Text crosses into the widgets here: byte strings (single-byte Latin-1, as the unit and the
// files speak) become QString and back, every byte round-tripping.

#include <QByteArray>
#include <QString>
#include <string>

inline QString ToQString(const std::string& AText)
{
  return QString::fromLatin1(AText.data(), static_cast<qsizetype>(AText.size()));
}

inline std::string ToBytes(const QString& AText)
{
  const QByteArray Data = AText.toLatin1();
  return std::string(Data.constData(), static_cast<size_t>(Data.size()));
}

// Display text from a UTF-8 literal of the source.
inline QString Txt(const char* AUtf8) { return QString::fromUtf8(AUtf8); }
