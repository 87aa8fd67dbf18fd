/*
 * Creates Path only when nothing exists under it, retrying an open cut short by a signal, and maps
 * EEXIST to NameTaken and every other failure to Failed.
 */
#include "platform/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

TNewFileResult CreateNewFileExclusive(const std::string& Path)
{
  if (Path.empty())
    return TNewFileResult::Failed;
  int fd;
  do
    fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
    return errno == EEXIST ? TNewFileResult::NameTaken : TNewFileResult::Failed;
  close(fd);
  return TNewFileResult::Created;
}
