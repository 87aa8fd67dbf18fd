#pragma once
// Profile files ("ini" files) read and written the way the Windows profile functions do it,
// because our settings files are shared with people who edit them by hand and expect that
// behaviour:
// - section and key names are compared without regard to case (Latin-1 letters included),
//   names and values are trimmed, a value in matching quotes ('..' or "..") loses them;
// - the first matching section and, inside it, the first matching key win;
// - lines beginning with ';' are comments; lines before the first section belong to none;
// - a missing file, section or key gives the caller's default and creates nothing;
// - a write replaces the key's line in place, or adds the key after the last line of its
//   section, or adds the section at the end of the file; every other byte stays as it was;
//   new lines end with CR LF.
// Nothing is cached: every call opens the file anew, and no file is held open between calls.
// Text is bytes: names and values are single-byte text as they stand in the file.
//
// A write goes to a temporary file in the same folder which then replaces the file, so a write
// that fails half-way never leaves a truncated file. (A writable file in a folder that takes no
// new files is rewritten in place, and its old content put back should that fail.) A write
// the system refuses (read-only file, folder without write access, missing folder) returns
// false and passes the message "In <file> kann nicht geschrieben werden" to the refusal
// handler, if one is installed.

// The decimal parser has a header of its own; it is still brought along here for the code
// that has always found it beside the settings-file reader.
#include "platform/decimal_integer.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Longest value a read returns (longer values are cut), as the profile functions do.
constexpr size_t IniMaxValueLength = 2047;

class TIniFile
{
public:
  explicit TIniFile(std::string FileName);
  virtual ~TIniFile() = default;

  const std::string& FileName() const { return FFileName; }

  std::string ReadString(const std::string& Section, const std::string& Key,
                         const std::string& Default) const;
  // Decimal text; a text of more than two characters beginning with "0x"/"0X" is hexadecimal.
  // A text that is no number (or does not fit 32 bits) gives Default.
  int ReadInteger(const std::string& Section, const std::string& Key, int Default) const;
  // ReadInteger with 0 or 1 as default; True when the number is not 0.
  bool ReadBool(const std::string& Section, const std::string& Key, bool Default) const;

  // Each returns false when the write was refused (the file then is unchanged). CR and LF in a
  // value become blanks and a value ends at a NUL byte, so a value can never add lines. Empty
  // names, and names that could not be read back as written (line breaks, "=" in a key, "]"
  // in a section), are refused without a message.
  bool WriteString(const std::string& Section, const std::string& Key, const std::string& Value);
  bool WriteInteger(const std::string& Section, const std::string& Key, int Value);
  bool WriteBool(const std::string& Section, const std::string& Key, bool Value);

  // Names of all sections, in file order.
  std::vector<std::string> ReadSections() const;
  // Key names of a section, in file order (comments and blank lines left out).
  std::vector<std::string> ReadSection(const std::string& Section) const;
  // One "key=value" line per key of a section, in file order; the value is what ReadString
  // gives for that key (so a key that stands twice shows the first value both times).
  std::vector<std::string> ReadSectionValues(const std::string& Section) const;

  bool SectionExists(const std::string& Section) const;
  bool ValueExists(const std::string& Section, const std::string& Key) const;

  // While one lives, the reads of this object answer from one reading of the file, taken when
  // the first began, and a write through this object keeps what it wrote. For an operation
  // that reads many entries (the program's start, a station stored and the lists filled
  // again): the file is still read anew for every operation, but taken apart once per
  // operation instead of once per entry. Scopes nest.
  class TReadOnce
  {
  public:
    explicit TReadOnce(const TIniFile& Ini);
    ~TReadOnce();
    TReadOnce(const TReadOnce&) = delete;
    TReadOnce& operator=(const TReadOnce&) = delete;

  private:
    const TIniFile& FIni;
  };

private:
  struct TParsed;
  // The file taken apart: the one a TReadOnce holds, or a fresh reading.
  std::shared_ptr<const TParsed> Parsed() const;

  std::string FFileName;
  mutable std::shared_ptr<const TParsed> FHeld;
  mutable int FHoldDepth = 0;
};

// Whether a section of this name can be written so that it reads back as the same section: a
// name read from a damaged file may hold "]", which no section line can carry.
bool IsWritableIniSectionName(const std::string& Section);

// The names of sections and keys compare like this: equal without regard to case of ASCII and
// Latin-1 letters.
bool SameIniName(const std::string& A, const std::string& B);
// The spelling two names that SameIniName finds equal share (a key for lookups by name).
std::string FoldIniName(const std::string& Name);

// The message of a refused write, exactly as the technician sees it.
std::string IniWriteErrorMessage(const std::string& FileName);

// Who shows a refused write (the program's window installs a message box). Without a handler
// the refusal is only reported by the false result.
using TIniWriteErrorHandler = std::function<void(const std::string& Message)>;
void SetIniWriteErrorHandler(TIniWriteErrorHandler Handler);

// Installs a handler for the life of a scope (tests and the window).
class TIniWriteErrorScope
{
public:
  explicit TIniWriteErrorScope(TIniWriteErrorHandler Handler);
  ~TIniWriteErrorScope();
  TIniWriteErrorScope(const TIniWriteErrorScope&) = delete;
  TIniWriteErrorScope& operator=(const TIniWriteErrorScope&) = delete;

private:
  TIniWriteErrorHandler FPrevious;
};
