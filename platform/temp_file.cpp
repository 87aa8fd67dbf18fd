#include "platform/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

bool CreateNewFileExclusive(const std::string& Path)
{
  if (Path.empty())
    return false;
  const int fd = open(Path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0)
    return false;
  close(fd);
  return true;
}
