#include "ui/shared/unit_file_name.h"

#include "foundation/file_path_text.h"
#include "ui/shared/qt_text.h"

#include <climits>

namespace
{
constexpr size_t NameMaxBytes = NAME_MAX;

bool IsControlChar(unsigned char AChar)
{
  return AChar < 0x20 || (AChar >= 0x7F && AChar <= 0x9F);
}

size_t NameBytes(const QStringList& AParts)
{
  return PathBytes(AParts.join(QString())).size();
}
} // namespace

QString FileNamePart(const std::string& AUnitText)
{
  std::string Part;
  Part.reserve(AUnitText.size());
  for (char C : AUnitText)
  {
    if (std::string("\\/:*?\"<>|").find(C) != std::string::npos)
      continue;
    Part += IsControlChar(static_cast<unsigned char>(C)) ? '_' : C;
  }
  return ToQString(Part);
}

QString FittedFileName(QStringList AParts, std::initializer_list<int> ACutOrder)
{
  for (int Index : ACutOrder)
  {
    if (Index < 0 || Index >= AParts.size())
      continue;
    QString& Part = AParts[Index];
    while (!Part.isEmpty() && NameBytes(AParts) > NameMaxBytes)
    {
      Part.chop(1);
      // Never half a character: a surrogate pair goes as a whole.
      if (!Part.isEmpty() && Part.back().isHighSurrogate())
        Part.chop(1);
    }
  }
  return AParts.join(QString());
}
