#pragma once
// The text log: tab-separated lines with time stamp, program name and level, appended to a
// file (the firmware update's action log). Nothing in here raises an error: a log file that
// cannot be created stays not ready and its writes do nothing; a line that cannot be
// appended is dropped.

#include "link/log_file_object.h"

#include <cstdint>
#include <string>

// "[DEBUG]", "[INFO]", "[WARNING]", "[ERROR]" for the levels 0..3; "[]" for any other.
std::string LogLevelText(uint8_t Level);

class TCustomLogFile : public TLogFileObject
{
public:
  // File name: Name ("UNBEKANNT" when empty), behind Path when one is given, ".LOG" added
  // when the name has no extension. Unless NewFile is False and the file exists, the old
  // file is kept under the backup name (extension ".~" + its first two characters) and a
  // new empty one is started.
  TCustomLogFile(const std::string& Path, const std::string& Name, bool NewFile);

  // Appends one line (only when ready); with WithHeader it starts with the date and time,
  // the program's name and the level text, each followed by a TAB.
  void WriteLog(const std::string& Text, bool WithHeader, uint8_t Level);

  bool Ready = false;
};

// One line into a log file: opened, written and closed again.
void WriteLogFile(const std::string& Path, const std::string& Name, const std::string& Text, bool WithHeader,
                  uint8_t Level, bool NewFile);
