#pragma once
// Where the program lives and what its settings file is called: the settings file and the data
// files lie beside the executable.

#include <string>

// Absolute path of the running executable (the application's file path when a Qt application
// exists, else /proc/self/exe).
std::string ProgramFilePath();
// The folder of the executable, with a trailing "/".
std::string ProgramDir();
// The program settings file: the executable's path with its extension replaced by ".ini"
// (".ini" appended when the name has none), e.g. ".../bin/pendrix.ini".
std::string ProgramIniFileName();
// FileName with the extension of its last path part replaced by Ext (which starts with ".");
// where the new name would be too long for the file system, its name part gives way.
std::string ChangeFileExt(const std::string& FileName, const std::string& Ext);
// The file Name inside the folder Dir: Dir as given (callers pass it with its separator),
// a "/" added when it lacks one.
std::string FileInFolder(const std::string& Dir, const std::string& Name);
