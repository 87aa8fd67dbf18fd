#include "device/par_file.h"

#include "foundation/control_chars.h"
#include "foundation/file_helpers.h"
#include "platform/replace_file.h"

bool ReadParFile(const std::string& AFileName, std::string& AText)
{
  // The file layer reads ordinary files only (a folder or FIFO of that name gives nothing
  // instead of an error escaping or a blocked window). An empty file holds no telegram: taking
  // it would let the caller fall back on the unit's own answers as if they were the file's.
  std::string Content = ReadFileToString(AFileName, false);
  if (Content.empty()) return false;
  AText.swap(Content);
  return true;
}

bool WriteParFile(const std::string& AFileName, const std::string& AText)
{
  // A parameter file is an ordinary document: it keeps the mode of the file it replaces, or
  // gets the one the user's mask gives a new file.
  if (AText.empty() || AFileName.empty()) return false;
  return ReplaceFile(AFileName, AText);
}

TParFileContent LoadParFile(const std::string& AFileName, std::string& AText)
{
  std::string Content;
  if (!ReadParFile(AFileName, Content)) return TParFileContent::Unreadable;
  // A file cut off anywhere (a copy that broke off, a full disk) lacks the ETX. Its last
  // record would end inside a value, and that half of a value would go to the unit as if
  // it were the whole.
  const size_t Start = Content.find(STX);
  if (Start == std::string::npos || Content.find(ETX, Start + 1) == std::string::npos)
    return TParFileContent::NoTelegram;
  AText.swap(Content);
  return TParFileContent::Telegram;
}
