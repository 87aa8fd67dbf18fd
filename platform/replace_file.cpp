#include "platform/replace_file.h"

#include "platform/file_name_fit.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

std::string TemporaryNameFor(const std::string& AName)
{
  // The temporary name adds eight bytes to the file's; for a name near the file system's
  // limit it takes the name's beginning only (whole characters), or a file of the longest
  // name could never be written.
  return FittedName({".", AName, ".XXXXXX"}, {1});
}

// Writes Data from the start of the file on.
bool WriteAllAt(int Fd, const std::string& Data)
{
  size_t Done = 0;
  while (Done < Data.size()) {
    const ssize_t N = ::pwrite(Fd, Data.data() + Done, Data.size() - Done, static_cast<off_t>(Done));
    if (N < 0) {
      if (errno == EINTR)
        continue;
      return false;
    }
    Done += static_cast<size_t>(N);
  }
  return true;
}

bool ReplaceFile(const std::string& Target, const std::string& Content, const struct stat* Old,
                 int& CreateError)
{
  CreateError = 0;
  const std::filesystem::path P(Target);
  std::string Folder = P.parent_path().string();
  if (Folder.empty())
    Folder = '.';
  std::string Temp = Folder + "/" + TemporaryNameFor(P.filename().string());
  const int Fd = ::mkostemp(Temp.data(), O_CLOEXEC);
  if (Fd < 0) {
    CreateError = errno;
    return false;
  }
  bool Ok = WriteAllAt(Fd, Content);
  if (Ok) {
    mode_t Mode;
    if (Old != nullptr) {
      // The file keeps its owner and group where we may give them (a program run once by the
      // superuser must not leave the user a settings file he can no longer write); failing
      // that, at least its group.
      if (::fchown(Fd, Old->st_uid, Old->st_gid) != 0)
        (void)::fchown(Fd, static_cast<uid_t>(-1), Old->st_gid);
      Mode = Old->st_mode;
    } else {
      const mode_t Mask = ::umask(0);
      ::umask(Mask);
      Mode = 0666 & ~Mask;
    }
    Ok = ::fchmod(Fd, Mode & 07777) == 0 && ::fsync(Fd) == 0;
  }
  if (::close(Fd) != 0)
    Ok = false;
  if (Ok)
    Ok = ::rename(Temp.c_str(), Target.c_str()) == 0;
  if (!Ok)
    ::unlink(Temp.c_str());
  return Ok;
}

bool ReplaceFile(const std::string& Target, const std::string& Content)
{
  struct stat Old;
  int CreateError = 0;
  return ReplaceFile(Target, Content, ::stat(Target.c_str(), &Old) == 0 ? &Old : nullptr, CreateError);
}
