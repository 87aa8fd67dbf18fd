#pragma once
// Common ground of the program's logs: the name of the file a log writes to (empty when
// it writes nowhere but to its receiver).

#include <string>

class TLogFileObject
{
public:
  virtual ~TLogFileObject() = default;
  std::string FileName;
};
