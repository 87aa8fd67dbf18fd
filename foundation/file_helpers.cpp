/*
 * Wraps whole-file jobs in calls that turn each stream exception into false, -1 or an empty
 * string. Each call holds its stream as a local or a unique_ptr, so the descriptor and its lock go
 * away when it returns. The UseRetry paths use the retrying streams, whose ok flag takes the place
 * of the exception.
 */
#include "foundation/file_helpers.h"

#include "foundation/file_stream_ext.h"
#include "foundation/program_files.h"
#include "foundation/string_helpers.h"
#include "foundation/text_file_stream.h"
#include "platform/clock.h"
#include "platform/temp_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <random>

bool FileExists(const std::string& FileName)
{
  struct stat st
  {
  };
  // The empty check runs first, so stat never sees an empty name; stat follows links, so a link to
  // a folder counts as a folder.
  return !FileName.empty() && stat(FileName.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DeleteFile(const std::string& FileName)
{
  return !FileName.empty() && ::unlink(FileName.c_str()) == 0;
}

bool RenameFile(const std::string& OldName, const std::string& NewName)
{
  return !OldName.empty() && !NewName.empty() && std::rename(OldName.c_str(), NewName.c_str()) == 0;
}

int32_t GetFileSizeByName(const std::string& FileName)
{
  try
  {
    TFileStream f(FileName, TFileMode::fmRead);
    const int64_t size = f.Size();
    // A size above INT32_MAX would wrap in the int32_t result, so it is reported like a failed
    // open.
    if (size < 0 || size > INT32_MAX)
      return -1;
    return static_cast<int32_t>(size);
  }
  catch (...)
  {
    return -1;
  }
}

std::string GetTempFileNameIn(const std::string& Dir, const std::string& Prefix)
{
  try
  {
    const std::string prefix = Prefix.substr(0, 3);
    // A unique number of four hex digits, as the platform's temporary names have, tried from
    // a random start so that parallel programs rarely meet; the exclusive create decides.
    std::minstd_rand random(static_cast<std::minstd_rand::result_type>(Clock().MonotonicMs() ^ (static_cast<uint32_t>(getpid()) << 16)) + 1u);
    // Example: a start of 0xFFFE tries FFFE and FFFF, then wraps to 0001 because 0 is skipped, so
    // each of the 65535 non-zero numbers is tried at most once.
    const uint32_t start = random() & 0xFFFF;
    for (uint32_t n = 0; n < 0x10000; ++n)
    {
      const uint32_t unique = (start + n) & 0xFFFF;
      if (unique == 0)
        continue;
      const std::string name = FileInFolder(Dir, prefix + UpperHex(unique, 4) + ".TMP");
      const TNewFileResult r = CreateNewFileExclusive(name);
      // The created file stays on disk, empty, for the caller to use and delete.
      if (r == TNewFileResult::Created)
        return name;
      // Any failure other than "the name is taken" (a missing folder, no rights) will not
      // go away with another name.
      if (r == TNewFileResult::Failed)
        return {};
    }
    return {};
  }
  catch (...)
  {
    return {};
  }
}

bool CreateEmptyFile(const std::string& FileName)
{
  try
  {
    // fmCreate truncates only after the exclusive lock succeeds, so a file that another stream
    // holds keeps its content and the call gives false.
    TFileStream f(FileName, TFileMode::fmCreate);
    return true;
  }
  catch (...)
  {
    return false;
  }
}

bool AppendStringToFile(const std::string& FileName, const std::string& S, bool CreateNew)
{
  if (CreateNew && !CreateEmptyFile(FileName))
    return false;
  // Because this check comes after CreateNew, an empty S still creates the file then; without
  // CreateNew a missing file stays missing.
  if (S.empty())
    return true;
  try
  {
    TFileStream f(FileName, TFileMode::fmUpdate);
    // An update stream opens at position 0, so without this seek S would overwrite the start of
    // the file.
    f.Seek(0, SEEK_END);
    f.Write(S);
    return true;
  }
  catch (...)
  {
    return false;
  }
}

std::string ReadFileToString(const std::string& FileName, bool UseRetry)
{
  // This check keeps a missing file from spending the whole retry loop of waits when UseRetry is
  // set.
  if (!FileExists(FileName))
    return {};
  try
  {
    std::unique_ptr<TFileStream> f;
    if (UseRetry)
    {
      bool ok = false;
      f = std::make_unique<TFileStreamExt>(FileName, TFileMode::fmRead, ok);
      if (!ok)
        return {};
    }
    else
      f = std::make_unique<TFileStream>(FileName, TFileMode::fmRead);
    const int64_t size = f->Size();
    if (size <= 0)
      return {};
    std::string content(static_cast<size_t>(size), '\0');
    f->Seek(0, SEEK_SET);
    const int64_t got = f->Read(content.data(), size);
    // Read stops at end of file, so the string keeps only the bytes actually read.
    content.resize(static_cast<size_t>(got));
    return content;
  }
  catch (...)
  {
    return {};
  }
}

bool WriteStringToFile(const std::string& S, const std::string& FileName, bool Rewrite, bool AsLine,
                       bool UseRetry)
{
  try
  {
    const TFileMode mode = Rewrite || !FileExists(FileName) ? TFileMode::fmCreate : TFileMode::fmUpdate;
    std::unique_ptr<TTextFileStream> f;
    if (UseRetry)
    {
      bool ok = false;
      f = std::make_unique<TTextFileStreamExt>(FileName, mode, ok);
      if (!ok)
        return false;
    }
    else
      f = std::make_unique<TTextFileStream>(FileName, mode);
    f->Seek(0, SEEK_END);
    if (AsLine)
      f->WriteLn(S);
    else
      f->Write(S);
    return true;
  }
  catch (...)
  {
    return false;
  }
}
