/*
 * Makes file-name parts from the unit's text and fits joined parts to the file system:
 * FileNamePart filters byte by byte, FittedFileName cuts in path bytes through FittedName.
 */
#include "ui/shared/unit_file_name.h"

#include "foundation/file_path_text.h"
#include "platform/file_name_fit.h"
#include "ui/shared/qt_text.h"

#include <string_view>
#include <vector>

namespace
{
bool IsControlChar(unsigned char AChar)
{
  return AChar < 0x20 || (AChar >= 0x7F && AChar <= 0x9F);
}
} // namespace

QString FileNamePart(const std::string& AUnitText)
{
  constexpr std::string_view NotInNames = "\\/:*?\"<>|";
  std::string Part;
  Part.reserve(AUnitText.size());
  for (char C : AUnitText)
  {
    // Forbidden characters are dropped, not replaced, so "A/B" gives "AB".
    if (NotInNames.find(C) != std::string_view::npos)
      continue;
    // The cast comes first: as a signed char, 0x85 would compare negative and slip past the range
    // test.
    Part += IsControlChar(static_cast<unsigned char>(C)) ? '_' : C;
  }
  return ToQString(Part);
}

QString FittedFileName(const QStringList& AParts, std::initializer_list<int> ACutOrder)
{
  // Measured and cut in the file system's own bytes, each part converted once.
  std::vector<std::string> Parts;
  Parts.reserve(static_cast<size_t>(AParts.size()));
  for (const QString& Part : AParts)
    Parts.push_back(PathBytes(Part));
  return PathQString(FittedName(std::move(Parts), ACutOrder));
}
