#include "foundation/file_stream.h"

#include "platform/file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace
{
// The reason of a refused open in the technician's language (single-byte text, 0xFC = "ü").
std::string ReasonText(int Err)
{
  switch (Err)
  {
  case ENOENT:
  case ENOTDIR:
    return "Datei oder Ordner nicht vorhanden";
  case EACCES:
  case EPERM:
    return "Zugriff verweigert";
  case EROFS:
    return "Datentr\xE4ger ist schreibgesch\xFCtzt";
  case ENOSPC:
  case EDQUOT:
    return "Datentr\xE4ger ist voll";
  case EISDIR:
    return "ist ein Ordner";
  case ENAMETOOLONG:
    return "Name zu lang";
  case EMFILE:
  case ENFILE:
    return "zu viele offene Dateien";
  case ENODEV:
  case ENXIO:
    return "keine gew\xF6hnliche Datei";
  default:
    return "Systemfehler " + std::to_string(Err);
  }
}

std::string OpenErrorText(const std::string& FileName, TFileMode Mode, int Err)
{
  // Single-byte text like every text below the window: "geöffnet" with the byte 0xF6.
  const char* verb = Mode == TFileMode::fmCreate ? " kann nicht erstellt werden" : " kann nicht ge\xF6" "ffnet werden";
  const std::string reason = Err ? " (" + ReasonText(Err) + ")" : std::string();
  return "Datei " + FileName + verb + reason;
}
} // namespace

TFileStream::TFileStream(const std::string& FileName, TFileMode Mode)
{
  std::string error;
  if (!TryOpen(FileName, Mode, error))
  {
    if (Mode == TFileMode::fmCreate)
      throw EFCreateError(error);
    throw EFOpenError(error);
  }
}

TFileStream::~TFileStream() { Close(); }

bool TFileStream::TryOpen(const std::string& FileName, TFileMode Mode, std::string& Error)
{
  Close();
  Error.clear();
  FFileName = FileName;
  if (FileName.empty())
  {
    Error = OpenErrorText(FileName, Mode, ENOENT);
    return false;
  }

  // Non-blocking only for the open itself: a FIFO or a device under the given name must not
  // hold the window thread (a FIFO without a writer blocks a plain open for ever).
  int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
  switch (Mode)
  {
  case TFileMode::fmRead:
    flags |= O_RDONLY;
    break;
  case TFileMode::fmUpdate:
    flags |= O_RDWR;
    break;
  case TFileMode::fmCreate:
    // Not O_TRUNC: the file is cut only once the lock shows nobody else has it open.
    flags |= O_RDWR | O_CREAT;
    break;
  }
  int fd;
  do
    fd = ::open(FileName.c_str(), flags, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0)
  {
    Error = OpenErrorText(FileName, Mode, errno);
    return false;
  }

  // Only ordinary files: a folder, a FIFO or a device would block or make no sense as data.
  struct stat st
  {
  };
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
  {
    ::close(fd);
    Error = OpenErrorText(FileName, Mode, S_ISDIR(st.st_mode) ? EISDIR : ENODEV);
    return false;
  }
  const int fl = fcntl(fd, F_GETFL);
  if (fl >= 0)
    (void)fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);

  // The sharing rules: readers share; an update or a create keeps everyone else out (a
  // reader's "deny write" forbids our writing just as our "deny write" forbids theirs).
  const TFileLockKind kind = Mode == TFileMode::fmRead ? TFileLockKind::Shared : TFileLockKind::Exclusive;
  if (!TryLockFile(fd, kind))
  {
    ::close(fd);
    Error = OpenErrorText(FileName, Mode, 0) + " (von einem anderen Prozess verwendet)";
    return false;
  }
  if (Mode == TFileMode::fmCreate && ftruncate(fd, 0) != 0)
  {
    const int err = errno;
    ::close(fd);
    Error = OpenErrorText(FileName, Mode, err);
    return false;
  }
  FFd = fd;
  return true;
}

void TFileStream::Close()
{
  if (FFd >= 0)
  {
    // Closing the descriptor drops its lock.
    ::close(FFd);
    FFd = -1;
  }
}

int64_t TFileStream::Read(void* Buffer, int64_t Count)
{
  if (FFd < 0 || Count <= 0)
    return 0;
  auto* p = static_cast<char*>(Buffer);
  int64_t done = 0;
  while (done < Count)
  {
    const ssize_t n = ::read(FFd, p + done, static_cast<size_t>(Count - done));
    if (n < 0)
    {
      if (errno == EINTR)
        continue;
      throw EReadError("Fehler beim Lesen der Datei " + FFileName);
    }
    if (n == 0)
      break;
    done += n;
  }
  return done;
}

void TFileStream::Write(const void* Buffer, int64_t Count)
{
  if (Count <= 0)
    return;
  if (FFd < 0)
    throw EWriteError("Fehler beim Schreiben der Datei " + FFileName);
  const auto* p = static_cast<const char*>(Buffer);
  int64_t done = 0;
  while (done < Count)
  {
    const ssize_t n = ::write(FFd, p + done, static_cast<size_t>(Count - done));
    if (n < 0)
    {
      if (errno == EINTR)
        continue;
      throw EWriteError("Fehler beim Schreiben der Datei " + FFileName);
    }
    if (n == 0)
      throw EWriteError("Fehler beim Schreiben der Datei " + FFileName);
    done += n;
  }
}

int64_t TFileStream::Seek(int64_t Offset, int Origin)
{
  if (FFd < 0)
    return -1;
  int whence = SEEK_SET;
  if (Origin == SEEK_CUR)
    whence = SEEK_CUR;
  else if (Origin == SEEK_END)
    whence = SEEK_END;
  off_t pos = ::lseek(FFd, static_cast<off_t>(Offset), whence);
  if (pos < 0)
    pos = ::lseek(FFd, 0, SEEK_CUR); // a target before the start leaves the position
  return pos;
}

int64_t TFileStream::Position() const
{
  if (FFd < 0)
    return -1;
  return ::lseek(FFd, 0, SEEK_CUR);
}

int64_t TFileStream::Size() const
{
  if (FFd < 0)
    return -1;
  struct stat st
  {
  };
  if (fstat(FFd, &st) != 0)
    return -1;
  return st.st_size;
}
