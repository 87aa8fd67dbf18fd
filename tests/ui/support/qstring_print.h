#pragma once
// Readable failure output of texts: a text a test compares prints as its characters in quotes,
// not as the bytes of its characters one by one.

#include <QString>
#include <ostream>

inline void PrintTo(const QString& AText, std::ostream* AOut)
{
  *AOut << '"' << AText.toStdString() << '"';
}
