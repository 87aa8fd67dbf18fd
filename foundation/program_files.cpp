/*
 * Locates the running executable and derives names beside it. ProgramFilePath prefers Qt's
 * application path and falls back to the /proc/self/exe link. ProgramDir and ProgramIniFileName
 * build on that path, and ChangeFileExt swaps the extension of the last path part only, fitting
 * the new name to the file system's limit.
 */
#include "foundation/program_files.h"

#include "platform/file_name_fit.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <climits>
#include <unistd.h>

std::string ProgramFilePath()
{
  if (QCoreApplication::instance() != nullptr) {
    const QString Path = QCoreApplication::applicationFilePath();
    if (!Path.isEmpty())
      return Path.toLocal8Bit().toStdString();
  }
  char Buffer[PATH_MAX];
  const ssize_t N = ::readlink("/proc/self/exe", Buffer, sizeof Buffer);
  // readlink neither terminates the buffer nor reports truncation, so a result that fills the
  // whole buffer may be cut and counts as failure.
  if (N <= 0 || static_cast<size_t>(N) >= sizeof Buffer)
    return std::string();
  return std::string(Buffer, static_cast<size_t>(N));
}

std::string ProgramDir()
{
  const std::string Path = ProgramFilePath();
  const size_t Slash = Path.rfind('/');
  if (Slash == std::string::npos)
    return "./";
  return Path.substr(0, Slash + 1);
}

std::string ChangeFileExt(const std::string& FileName, const std::string& Ext)
{
  const size_t Slash = FileName.rfind('/');
  const size_t NameStart = Slash == std::string::npos ? 0 : Slash + 1;
  const size_t Dot = FileName.rfind('.');
  // A dot in a folder name, as in "/a.b/c", lies before NameStart and is ignored, so the new
  // extension is appended to "c".
  const size_t ExtStart = Dot == std::string::npos || Dot < NameStart ? FileName.size() : Dot;
  // A longer extension than the old one must not make the name too long for the file system.
  return FileName.substr(0, NameStart) + FittedName({FileName.substr(NameStart, ExtStart - NameStart), Ext}, {0});
}

std::string ProgramIniFileName() { return ChangeFileExt(ProgramFilePath(), ".ini"); }

std::string FileInFolder(const std::string& Dir, const std::string& Name)
{
  if (!Dir.empty() && Dir.back() != '/')
    return Dir + "/" + Name;
  return Dir + Name;
}
