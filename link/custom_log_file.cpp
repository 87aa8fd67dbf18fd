/*
 * Builds a log file's name from a folder and a name, and on construction either keeps an existing
 * file or moves it to a backup name and starts an empty one. Ready, set only by the constructor,
 * gates every later write. WriteLog reopens the file for each line and appends at its end, so no
 * handle stays open between lines. Any exception is caught and leaves the log not ready or the
 * line unwritten.
 */
#include "link/custom_log_file.h"

#include "foundation/date_time.h"
#include "foundation/file_helpers.h"
#include "foundation/file_stream_ext.h"
#include "foundation/program_files.h"
#include "platform/clock.h"
#include "platform/file_name_fit.h"

#include <cstdio>

namespace {

// The extension of the last path element, dot included; empty when it has none.
size_t ExtensionPos(const std::string& FileName)
{
  const size_t Slash = FileName.find_last_of("/\\");
  const size_t Dot = FileName.rfind('.');
  // A dot before the last separator belongs to a folder, so "logs.old/act" has no extension.
  if (Dot == std::string::npos || (Slash != std::string::npos && Dot < Slash))
    return std::string::npos;
  return Dot;
}

// AFileName up to AEnd, followed by ANewEnd; the name's own part gives way where the whole
// name would be too long for the file system.
std::string WithNameEnd(const std::string& AFileName, size_t AEnd, const std::string& ANewEnd)
{
  const size_t Slash = AFileName.find_last_of("/\\");
  const size_t NameAt = Slash == std::string::npos ? 0 : Slash + 1;
  return AFileName.substr(0, NameAt) + FittedName({AFileName.substr(NameAt, AEnd - NameAt), ANewEnd}, {0});
}

// The executable's file name without its extension.
std::string ProgramName()
{
  const std::string Path = ProgramFilePath();
  // With no '/' rfind gives npos, and npos + 1 wraps to 0, so the whole path is the base.
  const std::string Base = Path.substr(Path.rfind('/') + 1);
  const size_t Dot = Base.rfind('.');
  // Dot > 0 keeps a name that only starts with a dot, such as ".cfg", whole.
  return Dot != std::string::npos && Dot > 0 ? Base.substr(0, Dot) : Base;
}

} // namespace

std::string LogLevelText(uint8_t Level)
{
  static const char* const Words[] = {"DEBUG", "INFO", "WARNING", "ERROR"};
  return std::string("[") + (Level < 4 ? Words[Level] : "") + "]";
}

TCustomLogFile::TCustomLogFile(const std::string& Path, const std::string& Name, bool NewFile)
{
  try
  {
    std::string F = Name.empty() ? std::string("UNBEKANNT") : Name;
    if (!Path.empty())
    {
      const char Last = Path.back();
      // A separator is added only when the path does not already end with one.
      F = Path + ((Last == '/' || Last == '\\') ? "" : "/") + F;
    }
    if (ExtensionPos(F) == std::string::npos)
      F = WithNameEnd(F, F.size(), ".LOG");
    FileName = F;

    // An existing file is kept for appending and is not opened here.
    if (!NewFile && FileExists(FileName))
    {
      Ready = true;
      return;
    }
    const size_t Dot = ExtensionPos(FileName);
    // For "A.LOG" the backup is "A.~LO"; an extension of one character, "A.X", gives "A.~X".
    const std::string Backup = WithNameEnd(FileName, Dot, ".~" + FileName.substr(Dot + 1, 2));
    // The old backup goes first, so the rename does not run into it.
    DeleteFile(Backup);
    RenameFile(FileName, Backup);
    bool Ok = false;
    TFileStreamExt Stream(FileName, TFileMode::fmCreate, Ok);
    Ready = Ok;
  }
  catch (...)
  {
    Ready = false;
  }
}

void TCustomLogFile::WriteLog(const std::string& Text, bool WithHeader, uint8_t Level)
{
  if (!Ready)
    return;
  try
  {
    bool Ok = false;
    TTextFileStreamExt Stream(FileName, TFileMode::fmUpdate, Ok);
    if (!Ok)
      return;
    Stream.Seek(0, SEEK_END);
    std::string Line;
    if (WithHeader)
    {
      Line = FormatDateTime("yyyy-mm-dd hh:nn:ss,zzz", Clock().Now()) + '\t' + ProgramName() + '\t' +
             LogLevelText(Level) + '\t';
    }
    Line += Text;
    Stream.WriteLn(Line);
  }
  catch (...)
  {
  }
}

void WriteLogFile(const std::string& Path, const std::string& Name, const std::string& Text, bool WithHeader,
                  uint8_t Level, bool NewFile)
{
  // With NewFile true, each call moves the previous file to the backup.
  TCustomLogFile Log(Path, Name, NewFile);
  Log.WriteLog(Text, WithHeader, Level);
}
