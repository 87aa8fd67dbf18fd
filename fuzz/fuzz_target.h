#pragma once
// What every fuzz target shares. A target is one file targets/<what>.cpp:
//
//   #include "fuzz/fuzz_target.h"
//   // fuzz-seeds: data/MODEM.INI           (optional: more seed files, globs from the source root)
//   PENDRIX_FUZZ_TARGET(what)
//   {
//     ... feed Input (the bytes of one case) to the parser; FuzzCheck what must hold ...
//   }
//
// Built with PENDRIX_FUZZ it is the libFuzzer program fuzz_<what>; in every other build all
// targets go into the one program fuzz_replay, which runs the kept inputs through them.

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/clock.h"

using TFuzzFunction = void (*)(const std::string& Input);

// The replay program's table of targets, filled by the targets' own static registration.
bool RegisterFuzzTarget(const char* Name, TFuzzFunction Function);
TFuzzFunction FindFuzzTarget(const std::string& Name);

#ifdef PENDRIX_FUZZ_ENGINE
#define PENDRIX_FUZZ_GLUE(Name, Function)                                                            \
  extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size)                            \
  {                                                                                                  \
    Function(std::string(reinterpret_cast<const char*>(Data), Size));                                \
    return 0;                                                                                        \
  }
#else
#define PENDRIX_FUZZ_GLUE(Name, Function)                                                            \
  [[maybe_unused]] static const bool FuzzRegistered_##Name = RegisterFuzzTarget(#Name, &Function);
#endif

#define PENDRIX_FUZZ_TARGET(Name)                                                                    \
  static void FuzzOne_##Name(const std::string& Input);                                              \
  PENDRIX_FUZZ_GLUE(Name, FuzzOne_##Name)                                                            \
  static void FuzzOne_##Name(const std::string& Input)

// A property the parser must keep: otherwise the case is reported as a finding (abort, which
// libFuzzer records with its input and the replay turns into a failed test).
void FuzzCheck(bool Condition, const char* What);

// Takes a case apart: a few leading bytes steer the call (flags, small numbers), the rest is
// the text fed to the parser. Reads past the end give zeros and empty texts.
class TFuzzInput
{
public:
  explicit TFuzzInput(const std::string& Data) : FData(Data) {}
  uint8_t Byte();
  bool Flag() { return (Byte() & 1) != 0; }
  // A number from 0 to Max.
  int Below(int Max) { return Max <= 0 ? 0 : Byte() % (Max + 1); }
  // The text up to the next occurrence of Sep (which is consumed), or the rest.
  std::string Piece(char Sep);
  std::string Rest();
  bool AtEnd() const { return FPos >= FData.size(); }

private:
  const std::string& FData;
  size_t FPos = 0;
};

// One folder of the fuzz process's own (made on first use, removed at exit), ending with '/'.
const std::string& FuzzDir();
// Writes Bytes to FuzzDir() + Name (replacing it); aborts when it cannot.
std::string WriteFuzzFile(const std::string& Name, const std::string& Bytes);
// DDfuPara.dat of data/ copied into a folder of its own; returns that folder ('/' at the end).
const std::string& FuzzDefinitionDir();

// A program clock that never sleeps: each pause moves time on by StepMs at once, so an
// exchange's idle time-out costs a few dozen passes instead of seconds.
class TFuzzClock : public TClock
{
public:
  explicit TFuzzClock(int StepMs = 100) : FStepMs(StepMs) {}
  int64_t MonotonicMs() override { return FMs; }
  void Sleep(int Ms) override { FMs += int64_t(Ms) * FStepMs; }
  void WaitStep(int, int Ms) override { FMs += int64_t(Ms) * FStepMs; }
  double Now() override { return 46000.5 + double(FMs) / 86400000.0; }

private:
  int FStepMs;
  int64_t FMs = 0;
};
