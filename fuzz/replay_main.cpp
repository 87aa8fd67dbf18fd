// Runs kept inputs through one fuzz target: the files given and every file of the folders
// given (a missing one holds none). A finding aborts, so the test fails with the file's name
// on stderr.
//   fuzz_replay <target> <file or folder>...

#include "fuzz/fuzz_target.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

int main(int argc, char** argv)
{
  if (argc < 2)
  {
    std::fprintf(stderr, "usage: fuzz_replay <target> <file or folder>...\n");
    return 2;
  }
  const TFuzzFunction Target = FindFuzzTarget(argv[1]);
  if (!Target)
  {
    std::fprintf(stderr, "no fuzz target named %s\n", argv[1]);
    return 2;
  }
  std::vector<std::filesystem::path> Files;
  for (int I = 2; I < argc; ++I)
  {
    std::error_code Ec;
    if (std::filesystem::is_regular_file(argv[I], Ec))
      Files.push_back(argv[I]);
    for (const auto& E : std::filesystem::directory_iterator(argv[I], Ec))
      if (E.is_regular_file())
        Files.push_back(E.path());
  }
  std::sort(Files.begin(), Files.end());
  for (const auto& F : Files)
  {
    std::fprintf(stderr, "%s\n", F.c_str());
    std::ifstream In(F, std::ios::binary);
    const std::string Bytes((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
    Target(Bytes);
  }
  std::printf("%s: %zu inputs replayed\n", argv[1], Files.size());
  return 0;
}
