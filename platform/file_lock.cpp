/*
 * Takes a non-blocking flock, retrying only when a signal interrupts the call.
 */
#include "platform/file_lock.h"

#include <sys/file.h>

#include <cerrno>

bool TryLockFile(int Fd, TFileLockKind Kind)
{
  const int op = (Kind == TFileLockKind::Shared ? LOCK_SH : LOCK_EX) | LOCK_NB;
  int rc;
  do
    rc = flock(Fd, op);
  while (rc != 0 && errno == EINTR);
  return rc == 0;
}
