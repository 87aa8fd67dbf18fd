/*
 * Checks text for whole UTF-8 and builds names of an exact byte length.
 */
#include "tests/support/file_name_text.h"

#include <QStringDecoder>

bool ValidUtf8(const std::string& AText)
{
  QStringDecoder Decoder(QStringDecoder::Utf8);
  const QString Decoded = Decoder(QByteArray(AText.data(), static_cast<qsizetype>(AText.size())));
  return !Decoder.hasError() && !Decoded.contains(QChar::ReplacementCharacter);
}

std::string NameOfBytes(const std::string& ACharacter, size_t ABytes)
{
  std::string Name;
  // For example, a two-byte character with ABytes 5 gives two characters followed by one 'x'.
  while (Name.size() + ACharacter.size() <= ABytes)
    Name += ACharacter;
  return Name + std::string(ABytes - Name.size(), 'x');
}
