#pragma once
// A pseudo-terminal pair for tests: the program opens the slave as its serial port (through
// a "comN" link in a temporary port folder), the test plays the other end on the master.

#include "platform/port_map.h"

#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class TPtyPair
{
public:
  TPtyPair();
  ~TPtyPair();
  TPtyPair(const TPtyPair&) = delete;
  TPtyPair& operator=(const TPtyPair&) = delete;

  bool Valid() const { return FMaster >= 0; }
  int MasterFd() const { return FMaster; }
  const std::string& SlavePath() const { return FSlavePath; }

  // Writes everything to the master side (the program reads it from its port).
  bool Write(const std::string& Data);
  // What the program has written so far, without waiting.
  std::string ReadAvailable();
  // Reads until Count bytes have come or WaitMs of real time have passed.
  std::string ReadCount(size_t Count, int WaitMs = 3000);
  // Reads until the text holds Needle or WaitMs have passed.
  std::string ReadUntil(const std::string& Needle, int WaitMs = 3000);
  // Hangs up: the program's side sees the carrier go.
  void CloseMaster();

  // The line settings the program's side has set, as numbers.
  struct TSettings
  {
    uint32_t Baud = 0;
    int DataBits = 0;
    char Parity = '?'; // 'N', 'O', 'E', 'M', 'S'
    int StopBits = 0;  // 1 or 2
    bool RtsCts = false;
  };
  TSettings Settings() const;

private:
  // Reads while Wanting holds for what has come, at most WaitMs of real time.
  std::string ReadWhile(const std::function<bool(const std::string&)>& Wanting, int WaitMs);

  int FMaster = -1;
  std::string FSlavePath;
};

// A temporary port folder with one "comN" link to a device, installed as the port map in
// force (with no detected devices) for the life of the object.
class TTestPortFolder
{
public:
  TTestPortFolder();
  ~TTestPortFolder();
  bool Link(int N, const std::string& Target);
  std::string Path() const;
  // Removes the folder and its links now (for a folder that lives to the process's end).
  void RemoveFromDisk();

private:
  QTemporaryDir FDir;
  TPortMapSource FSource;
  std::unique_ptr<TPortMapScope> FScope;
};
