/*
 * Support for fuzz targets: a registry mapping names to functions, a cursor that hands out an
 * input's bytes and pieces, and a per-process temporary folder where cases write their files. The
 * folder is made on the first call to FuzzDir and removed by its static destructor at normal exit.
 * FuzzDefinitionDir copies the parameter data file into it once. FuzzCheck turns a failed
 * condition into an abort with a message on stderr.
 */
#include "fuzz/fuzz_target.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace {

std::map<std::string, TFuzzFunction>& Targets()
{
  // The function-local static is built on the first call, so registrations made by static
  // initializers in other files find it ready.
  static std::map<std::string, TFuzzFunction> T;
  return T;
}

// The process's folder, removed when the process ends normally.
struct TFuzzFolder
{
  TFuzzFolder()
  {
    // mkdtemp replaces the XXXXXX in place and needs a writable buffer, which is why the string is
    // not const.
    std::string Pattern = (std::filesystem::temp_directory_path() / "pendrix-fuzz-XXXXXX").string();
    if (!mkdtemp(Pattern.data()))
    {
      std::perror("mkdtemp");
      std::abort();
    }
    Path = Pattern + "/";
  }
  ~TFuzzFolder()
  {
    std::error_code Ignored;
    std::filesystem::remove_all(Path, Ignored);
  }
  std::string Path;
};

} // namespace

bool RegisterFuzzTarget(const char* Name, TFuzzFunction Function)
{
  Targets()[Name] = Function;
  return true;
}

TFuzzFunction FindFuzzTarget(const std::string& Name)
{
  const auto It = Targets().find(Name);
  return It == Targets().end() ? nullptr : It->second;
}

void FuzzCheck(bool Condition, const char* What)
{
  if (Condition)
    return;
  std::fprintf(stderr, "fuzz finding: %s\n", What);
  std::abort();
}

uint8_t TFuzzInput::Byte()
{
  // Past the end the input yields zeros, so a short case still runs.
  return FPos < FData.size() ? static_cast<uint8_t>(FData[FPos++]) : 0;
}

std::string TFuzzInput::Piece(char Sep)
{
  if (FPos >= FData.size())
    return std::string();
  const size_t End = FData.find(Sep, FPos);
  const size_t Stop = End == std::string::npos ? FData.size() : End;
  std::string R = FData.substr(FPos, Stop - FPos);
  FPos = End == std::string::npos ? FData.size() : End + 1;
  return R;
}

std::string TFuzzInput::Rest()
{
  std::string R = FPos < FData.size() ? FData.substr(FPos) : std::string();
  FPos = FData.size();
  return R;
}

const std::string& FuzzDir()
{
  static TFuzzFolder Folder;
  return Folder.Path;
}

std::string WriteFuzzFile(const std::string& Name, const std::string& Bytes)
{
  const std::string Path = FuzzDir() + Name;
  std::ofstream F(Path, std::ios::binary | std::ios::trunc);
  F.write(Bytes.data(), std::streamsize(Bytes.size()));
  F.close();
  FuzzCheck(F.good(), "the case's file could not be written");
  return Path;
}

const std::string& FuzzDefinitionDir()
{
  static const std::string Dir = [] {
    const std::string D = FuzzDir() + "defs/";
    std::filesystem::create_directories(D);
    std::filesystem::copy_file(PENDRIX_SOURCE_DIR "/data/DDfuPara.dat", D + "DDfuPara.dat",
                               std::filesystem::copy_options::overwrite_existing);
    return D;
  }();
  return Dir;
}
