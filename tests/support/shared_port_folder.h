#pragma once
// One port folder for a whole window test program, installed as the port map in force, with
// COM3 and COM5 linked from the start: the program takes its list of existing ports once per
// process (at its start), so the lines the fixtures link there later must be numbers that list
// already holds. Each test links COM3 or COM5 to its own line; a fixture whose line has any
// other number rescans the list as the window's rescan button does.

#include "tests/support/pty_pair.h"

#include <cstdlib>

inline TTestPortFolder& SharedPortFolder()
{
  static auto* Placeholder3 = new TPtyPair;
  static auto* Placeholder5 = new TPtyPair;
  static TTestPortFolder* Folder = []
  {
    auto* Result = new TTestPortFolder;
    Result->Link(3, Placeholder3->SlavePath());
    Result->Link(5, Placeholder5->SlavePath());
    // Never destroyed (the program holds its port list to the process's end), so the folder
    // is removed from disk at exit instead.
    std::atexit([] { Folder->RemoveFromDisk(); });
    return Result;
  }();
  return *Folder;
}
