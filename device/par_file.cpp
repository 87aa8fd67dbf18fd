#include "device/par_file.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

bool ReadParFile(const std::string& AFileName, std::string& AText)
{
  std::ifstream In(AFileName, std::ios::binary);
  if (!In) return false;
  std::string Content((std::istreambuf_iterator<char>(In)), std::istreambuf_iterator<char>());
  if (In.bad()) return false;
  AText.swap(Content);
  return true;
}

bool WriteParFile(const std::string& AFileName, const std::string& AText)
{
  if (AText.empty() || AFileName.empty()) return false;
  std::string Temp = AFileName + ".XXXXXX";
  const int Fd = mkstemp(Temp.data());
  if (Fd < 0) return false;
  size_t Done = 0;
  bool Ok = true;
  while (Done < AText.size()) {
    const ssize_t N = write(Fd, AText.data() + Done, AText.size() - Done);
    if (N <= 0) {
      Ok = false;
      break;
    }
    Done += static_cast<size_t>(N);
  }
  if (Ok && fsync(Fd) != 0) Ok = false;
  if (close(Fd) != 0) Ok = false;
  // mkstemp makes the file private; a parameter file is an ordinary document.
  if (Ok) chmod(Temp.c_str(), 0644);
  if (Ok && std::rename(Temp.c_str(), AFileName.c_str()) != 0) Ok = false;
  if (!Ok) unlink(Temp.c_str());
  return Ok;
}
