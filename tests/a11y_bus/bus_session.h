#pragma once
// What a screen reader needs around the window on a headless machine, started for one test
// program and stopped at its end: a virtual X server on a free display number, a private
// session bus, and through it (started by the bus on the first request) the accessibility
// bus and its registry. Everything runs in process groups of its own, so stopping takes the
// helpers the session bus started with it.

#include <string>
#include <sys/types.h>

class TBusSession
{
public:
  TBusSession() = default;
  TBusSession(const TBusSession&) = delete;
  TBusSession& operator=(const TBusSession&) = delete;
  ~TBusSession();

  // Starts the X server and the session bus and puts their addresses into the environment
  // (with the platform and accessibility settings the window needs). False, with the reason
  // and the package that provides the missing piece in AError, when one did not start.
  bool Start(std::string& AError);

private:
  void Stop();

  pid_t FXServer = -1;
  pid_t FSessionBus = -1;
  std::string FRuntimeDir;
};
