#pragma once
// Advisory whole-file locks that stand in for the Windows sharing modes: a shared lock lets
// other readers in and keeps writers out, an exclusive lock keeps everyone out. The locks
// belong to one open file description, so two opens inside one process conflict as well.
// Only opens that take these locks see them.

enum class TFileLockKind
{
  Shared,
  Exclusive
};

// Takes the lock without waiting; False when another open holds a conflicting lock (errno
// EWOULDBLOCK) or the file system refuses locks for another reason (errno says which). Closing
// the descriptor releases the lock.
bool TryLockFile(int Fd, TFileLockKind Kind);
