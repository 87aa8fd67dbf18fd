#pragma once
// Whole-file helpers. None of them throws: failures come back as False, -1 or an empty text,
// and no file stays open after a call.

#include <cstdint>
#include <string>

// True when the name stands for something that is not a folder.
bool FileExists(const std::string& FileName);
// Removes the file (a link itself, not its target); False when it was not there or stays.
bool DeleteFile(const std::string& FileName);
// Gives the file a new name, replacing a file of that name; False when it could not.
bool RenameFile(const std::string& OldName, const std::string& NewName);
// Size of the file opened in read mode; -1 when missing, not openable or 2^31 bytes or more.
int32_t GetFileSizeByName(const std::string& FileName);
// Creates a new empty file Dir/<first 3 chars of Prefix><hex number>.TMP that did not exist
// before (exclusive create) and returns its full name; empty when none can be created.
std::string GetTempFileNameIn(const std::string& Dir, const std::string& Prefix);
// Creates the file empty (truncates an existing one).
bool CreateEmptyFile(const std::string& FileName);
// Appends S (update mode, at the end); with CreateNew the file is first created empty. An
// empty S needs no file and gives True (unless CreateNew failed).
bool AppendStringToFile(const std::string& FileName, const std::string& S, bool CreateNew);
// The whole content; empty when missing, unreadable or empty.
std::string ReadFileToString(const std::string& FileName, bool UseRetry);
// Creates (Rewrite or missing) or opens for update, then writes S at the end, as a line
// (S + CR LF) when AsLine. True when written.
bool WriteStringToFile(const std::string& S, const std::string& FileName, bool Rewrite, bool AsLine,
                       bool UseRetry);
