#pragma once
// Text crosses into the widgets here: byte strings (single-byte Latin-1, as the unit and the
// files speak) become QString and back, every byte round-tripping.

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>

inline QString ToQString(std::string_view AText)
{
  return QString::fromLatin1(AText.data(), static_cast<qsizetype>(AText.size()));
}

// What a control that lays its text out on one line is given of AText: the first AMax
// characters, then "…" when there are more. A unit may send a single field of a megabyte, and
// the control would lay it all out each time it is drawn, where a few thousand characters fill
// any screen.
inline QString ToQStringShown(std::string_view AText, size_t AMax = 4096)
{
  if (AText.size() <= AMax)
    return ToQString(AText);
  return ToQString(AText.substr(0, AMax)) + QChar(0x2026);
}

// The order of the sorted lists: alphabetical without regard to case, as QString's case-blind
// comparison orders text. Each character is folded once here, so sorting many items compares
// the keys plainly instead of folding both texts at every comparison.
inline QString CaseBlindKey(const QString& AText)
{
  QString Key(AText);
  for (QChar& C : Key)
    C = C.toCaseFolded();
  return Key;
}

inline std::string ToBytes(const QString& AText)
{
  const QByteArray Data = AText.toLatin1();
  return std::string(Data.constData(), static_cast<size_t>(Data.size()));
}

// Display text from a UTF-8 literal of the source.
inline QString Txt(const char* AUtf8) { return QString::fromUtf8(AUtf8); }
