#include "platform/file_lock.h"

bool TryLockFile(int, TFileLockKind) { return true; }
void UnlockFile(int) {}
