#include "device/par_file.h"

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "foundation/file_helpers.h"

namespace {

mode_t NewFileMode(const std::string& AFileName)
{
  struct stat Old;
  if (stat(AFileName.c_str(), &Old) == 0) return Old.st_mode & 07777;
  const mode_t Mask = umask(0);
  umask(Mask);
  return 0666 & ~Mask;
}

} // namespace

bool ReadParFile(const std::string& AFileName, std::string& AText)
{
  // The file layer reads ordinary files only (a folder or FIFO of that name gives nothing
  // instead of an error escaping or a blocked window). An empty file holds no telegram: taking
  // it would let the caller fall back on the unit's own answers as if they were the file's.
  std::string Content = ReadFileToString(AFileName, false);
  if (Content.empty()) return false;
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
  // mkstemp makes the file private; a parameter file is an ordinary document: it keeps the
  // mode of the file it replaces, or gets the one the user's mask gives a new file.
  if (Ok) chmod(Temp.c_str(), NewFileMode(AFileName));
  if (Ok && std::rename(Temp.c_str(), AFileName.c_str()) != 0) Ok = false;
  if (!Ok) unlink(Temp.c_str());
  return Ok;
}
