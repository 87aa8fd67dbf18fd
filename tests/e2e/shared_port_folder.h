#pragma once
// One port folder for the whole end-to-end test program, COM3 linked from the start: the
// program takes its list of existing ports once per process. Each test links COM3 to its own
// unit.

#include "tests/support/pty_pair.h"

inline TTestPortFolder& SharedPortFolder()
{
  static auto* Placeholder = new TPtyPair;
  static auto* Folder = []
  {
    auto* Result = new TTestPortFolder;
    Result->Link(3, Placeholder->SlavePath());
    return Result;
  }();
  return *Folder;
}
