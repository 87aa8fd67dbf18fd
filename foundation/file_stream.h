#pragma once
// The seekable byte stream on a file. The open modes carry the sharing rules the program
// relies on, kept with advisory locks (platform/file_lock.h):
//   fmRead    read only; others may read, not write      (shared lock)
//   fmUpdate  read and write; others may read, not write (exclusive lock: a reader would
//             refuse our writing, so readers are kept out as well)
//   fmCreate  created or truncated to 0, read and write; nobody else may open it
// The plain constructor throws EFOpenError / EFCreateError when the open fails; a failed
// read or write throws EReadError / EWriteError. Callers that must not see exceptions use
// the retrying streams (file_stream_ext.h) or the whole-file helpers (file_helpers.h).

#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <string>

enum class TFileMode
{
  fmRead,
  fmUpdate,
  fmCreate
};

class EStreamError : public std::runtime_error
{
public:
  using std::runtime_error::runtime_error;
};
class EFOpenError : public EStreamError
{
public:
  using EStreamError::EStreamError;
};
class EFCreateError : public EStreamError
{
public:
  using EStreamError::EStreamError;
};
class EReadError : public EStreamError
{
public:
  using EStreamError::EStreamError;
};
class EWriteError : public EStreamError
{
public:
  using EStreamError::EStreamError;
};

class TFileStream
{
public:
  // Opens or throws (the message names the file, in German).
  TFileStream(const std::string& FileName, TFileMode Mode);
  virtual ~TFileStream();
  TFileStream(const TFileStream&) = delete;
  TFileStream& operator=(const TFileStream&) = delete;

  bool IsOpen() const { return FFd >= 0; }
  const std::string& FileName() const { return FFileName; }

  // Reads up to Count bytes at the position; returns the number read (0 at the end or when
  // not open). Throws EReadError on a failed read.
  int64_t Read(void* Buffer, int64_t Count);
  // Writes all Count bytes or throws EWriteError (also when not open).
  void Write(const void* Buffer, int64_t Count);
  void Write(const std::string& Bytes) { Write(Bytes.data(), static_cast<int64_t>(Bytes.size())); }
  // Moves the position (never below 0); returns the new position, -1 when not open.
  int64_t Seek(int64_t Offset, int Origin); // Origin: SEEK_SET, SEEK_CUR, SEEK_END
  int64_t Position() const;
  int64_t Size() const;

protected:
  // For the retrying streams: an object without an open file, opened later by TryOpen.
  TFileStream() = default;
  // Opens without throwing; on failure the object stays closed and Error holds the reason.
  bool TryOpen(const std::string& FileName, TFileMode Mode, std::string& Error);
  void Close();

private:
  int FFd = -1;
  std::string FFileName;
};
