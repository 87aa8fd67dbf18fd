#include "platform/ini_file.h"

#include "platform/decimal_integer.h"
#include "platform/replace_file.h"

#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unordered_map>
#include <unistd.h>

namespace {

TIniWriteErrorHandler& ErrorHandler()
{
  static TIniWriteErrorHandler Handler;
  return Handler;
}

bool IsBlank(unsigned char C)
{
  return C == ' ' || C == '\t' || C == '\r' || C == '\n' || C == '\v' || C == '\f';
}

std::string Trimmed(const std::string& S, size_t Begin, size_t End)
{
  while (Begin < End && IsBlank(static_cast<unsigned char>(S[Begin])))
    ++Begin;
  while (End > Begin && IsBlank(static_cast<unsigned char>(S[End - 1])))
    --End;
  return S.substr(Begin, End - Begin);
}

std::string Trimmed(const std::string& S) { return Trimmed(S, 0, S.size()); }

unsigned char FoldCase(unsigned char C)
{
  if (C >= 'A' && C <= 'Z')
    return static_cast<unsigned char>(C + 32);
  // Latin-1 capitals À..Þ except the multiplication sign.
  if (C >= 0xC0 && C <= 0xDE && C != 0xD7)
    return static_cast<unsigned char>(C + 32);
  return C;
}

// Hash and equality of names as SameIniName compares them, without making folded copies.
struct TFoldedHash
{
  size_t operator()(const std::string* S) const
  {
    size_t H = 14695981039346656037ull;
    for (const char C : *S)
      H = (H ^ FoldCase(static_cast<unsigned char>(C))) * 1099511628211ull;
    return H;
  }
};

struct TFoldedEqual
{
  bool operator()(const std::string* A, const std::string* B) const { return SameIniName(*A, *B); }
};

enum class TLineKind { Other, Section, Key };

// One line of the file: where it stands and what it says.
struct TLine
{
  size_t Begin = 0;      // first byte
  size_t ContentEnd = 0; // end of the text, before CR LF / LF
  size_t Next = 0;       // first byte of the following line
  TLineKind Kind = TLineKind::Other;
  std::string Name;      // section or key name, trimmed
  bool HasValue = false; // a key line with "="
  size_t ValueBegin = 0; // raw value after "=" (untrimmed) up to ContentEnd
  int Section = -1;      // index of the section header line this line belongs to
};

std::vector<TLine> ParseLines(const std::string& Text)
{
  std::vector<TLine> Lines;
  int CurrentSection = -1;
  size_t Pos = 0;
  while (Pos < Text.size()) {
    TLine L;
    L.Begin = Pos;
    const size_t Nl = Text.find('\n', Pos);
    L.Next = Nl == std::string::npos ? Text.size() : Nl + 1;
    L.ContentEnd = Nl == std::string::npos ? Text.size() : Nl;
    if (L.ContentEnd > L.Begin && Text[L.ContentEnd - 1] == '\r')
      --L.ContentEnd;
    Pos = L.Next;

    size_t B = L.Begin;
    while (B < L.ContentEnd && IsBlank(static_cast<unsigned char>(Text[B])))
      ++B;
    if (B < L.ContentEnd && Text[B] == '[') {
      // The name runs up to the last "]" of the line (to the end of the line without one).
      // (Both searches stay inside the line, so a long file reads in one pass.)
      size_t E = L.ContentEnd;
      for (size_t I = L.ContentEnd; I > B + 1; --I)
        if (Text[I - 1] == ']') {
          E = I - 1;
          break;
        }
      L.Kind = TLineKind::Section;
      L.Name = Trimmed(Text, B + 1, E);
      CurrentSection = static_cast<int>(Lines.size());
      L.Section = CurrentSection;
    } else {
      L.Section = CurrentSection;
      if (CurrentSection >= 0 && B < L.ContentEnd && Text[B] != ';') {
        size_t NameEnd = B;
        while (NameEnd < L.ContentEnd && Text[NameEnd] != '=')
          ++NameEnd;
        L.Name = Trimmed(Text, B, NameEnd);
        if (!L.Name.empty()) {
          L.Kind = TLineKind::Key;
          L.HasValue = NameEnd < L.ContentEnd;
          L.ValueBegin = L.HasValue ? NameEnd + 1 : L.ContentEnd;
        }
      }
    }
    Lines.push_back(std::move(L));
  }
  return Lines;
}

// Reads the whole file. False when it is missing or cannot be read.
bool LoadFile(const std::string& FileName, std::string& Text)
{
  Text.clear();
  // Without blocking: a FIFO or a device in the file's place must not hang the program; it is
  // refused below as no regular file.
  const int Fd = ::open(FileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (Fd < 0)
    return false;
  struct stat St;
  if (::fstat(Fd, &St) != 0 || !S_ISREG(St.st_mode)) {
    ::close(Fd);
    return false;
  }
  char Buffer[65536];
  for (;;) {
    const ssize_t N = ::read(Fd, Buffer, sizeof Buffer);
    if (N < 0) {
      if (errno == EINTR)
        continue;
      ::close(Fd);
      Text.clear();
      return false;
    }
    if (N == 0)
      break;
    Text.append(Buffer, static_cast<size_t>(N));
  }
  ::close(Fd);
  return true;
}

// Index of the first section header with that name, -1 when there is none.
int FindSection(const std::vector<TLine>& Lines, const std::string& Section)
{
  const std::string Wanted = Trimmed(Section);
  if (Wanted.empty())
    return -1;
  for (size_t I = 0; I < Lines.size(); ++I)
    if (Lines[I].Kind == TLineKind::Section && SameIniName(Lines[I].Name, Wanted))
      return static_cast<int>(I);
  return -1;
}

// Index of the first key line of that name in the section, -1 when there is none.
int FindKey(const std::vector<TLine>& Lines, int SectionLine, const std::string& Key)
{
  if (SectionLine < 0)
    return -1;
  const std::string Wanted = Trimmed(Key);
  for (size_t I = static_cast<size_t>(SectionLine) + 1; I < Lines.size(); ++I) {
    if (Lines[I].Section != SectionLine)
      break;
    if (Lines[I].Kind == TLineKind::Key && SameIniName(Lines[I].Name, Wanted))
      return static_cast<int>(I);
  }
  return -1;
}

// The value as the profile functions hand it out: trimmed, quotes removed, length limited.
std::string ValueOf(const std::string& Text, const TLine& L)
{
  std::string V = Trimmed(Text, L.ValueBegin, L.ContentEnd);
  if (V.size() > 1 && (V.front() == '\'' || V.front() == '"') && V.back() == V.front())
    V = V.substr(1, V.size() - 2);
  if (V.size() > IniMaxValueLength)
    V.resize(IniMaxValueLength);
  return V;
}

// The key lines of a section, in file order.
std::vector<const TLine*> KeyLines(const std::vector<TLine>& Lines, int SectionLine)
{
  std::vector<const TLine*> Keys;
  if (SectionLine < 0)
    return Keys;
  for (size_t I = static_cast<size_t>(SectionLine) + 1; I < Lines.size() && Lines[I].Section == SectionLine; ++I)
    if (Lines[I].Kind == TLineKind::Key)
      Keys.push_back(&Lines[I]);
  return Keys;
}

bool ParseInteger(const std::string& S, int& Result)
{
  if (S.size() > 2 && S[0] == '0' && (S[1] == 'x' || S[1] == 'X')) {
    unsigned long long V = 0;
    for (size_t I = 2; I < S.size(); ++I) {
      const char C = S[I];
      int D;
      if (C >= '0' && C <= '9')
        D = C - '0';
      else if (C >= 'a' && C <= 'f')
        D = C - 'a' + 10;
      else if (C >= 'A' && C <= 'F')
        D = C - 'A' + 10;
      else
        return false;
      V = V * 16 + static_cast<unsigned>(D);
      if (V > 0xFFFFFFFFull)
        return false;
    }
    // Eight hex digits fill the 32 bits, as a number written that way is meant.
    Result = static_cast<int>(static_cast<uint32_t>(V));
    return true;
  }
  return ParseDecimalInteger(S, Result);
}

bool HasLineBreak(const std::string& S)
{
  return S.find_first_of(std::string("\r\n\0", 3)) != std::string::npos;
}

// The file a write really changes: a symbolic link is followed, so the link stays a link.
std::string WriteTarget(const std::string& FileName)
{
  std::error_code Ec;
  if (std::filesystem::is_symlink(FileName, Ec)) {
    const auto Target = std::filesystem::weakly_canonical(FileName, Ec);
    if (!Ec)
      return Target.string();
  }
  return FileName;
}

// For a writable file in a folder we may not create files in (a shared settings file in a
// protected program folder): the file is rewritten in place. Should that fail half-way, the
// old content is put back; it fits the room the file already had.
bool RewriteInPlace(const std::string& Target, const std::string& OldContent,
                    const std::string& Content)
{
  const int Fd = ::open(Target.c_str(), O_WRONLY | O_CLOEXEC);
  if (Fd < 0)
    return false;
  bool Ok = WriteAllAt(Fd, Content) &&
            ::ftruncate(Fd, static_cast<off_t>(Content.size())) == 0 && ::fsync(Fd) == 0;
  if (!Ok) {
    WriteAllAt(Fd, OldContent);
    (void)::ftruncate(Fd, static_cast<off_t>(OldContent.size()));
  }
  if (::close(Fd) != 0)
    Ok = false;
  return Ok;
}

void ReportRefusal(const std::string& FileName)
{
  if (ErrorHandler())
    ErrorHandler()(IniWriteErrorMessage(FileName));
}

} // namespace

bool SameIniName(const std::string& A, const std::string& B)
{
  if (A.size() != B.size())
    return false;
  for (size_t I = 0; I < A.size(); ++I)
    if (FoldCase(static_cast<unsigned char>(A[I])) != FoldCase(static_cast<unsigned char>(B[I])))
      return false;
  return true;
}

bool IsWritableIniSectionName(const std::string& Section)
{
  const std::string Name = Trimmed(Section);
  return !Name.empty() && !HasLineBreak(Name) && Name.find(']') == std::string::npos;
}

std::string FoldIniName(const std::string& Name)
{
  std::string Folded(Name);
  for (char& C : Folded)
    C = static_cast<char>(FoldCase(static_cast<unsigned char>(C)));
  return Folded;
}

std::string IniWriteErrorMessage(const std::string& FileName)
{
  return "In " + FileName + " kann nicht geschrieben werden";
}

void SetIniWriteErrorHandler(TIniWriteErrorHandler Handler) { ErrorHandler() = std::move(Handler); }

TIniWriteErrorScope::TIniWriteErrorScope(TIniWriteErrorHandler Handler)
    : FPrevious(ErrorHandler())
{
  ErrorHandler() = std::move(Handler);
}

TIniWriteErrorScope::~TIniWriteErrorScope() { ErrorHandler() = std::move(FPrevious); }

// A file read once and taken apart; a missing or unreadable file has no lines.
struct TIniFile::TParsed
{
  std::string Text;
  std::vector<TLine> Lines;
};

TIniFile::TIniFile(std::string FileName)
    : FFileName(std::move(FileName))
{
}

std::shared_ptr<const TIniFile::TParsed> TIniFile::Parsed() const
{
  if (FHeld)
    return FHeld;
  auto F = std::make_shared<TParsed>();
  if (LoadFile(FFileName, F->Text))
    F->Lines = ParseLines(F->Text);
  return F;
}

TIniFile::TReadOnce::TReadOnce(const TIniFile& Ini)
    : FIni(Ini)
{
  if (FIni.FHoldDepth++ == 0)
    FIni.FHeld = FIni.Parsed();
}

TIniFile::TReadOnce::~TReadOnce()
{
  if (--FIni.FHoldDepth == 0)
    FIni.FHeld.reset();
}

std::string TIniFile::ReadString(const std::string& Section, const std::string& Key,
                                 const std::string& Default) const
{
  const std::shared_ptr<const TParsed> P = Parsed();
  const TParsed& F = *P;
  const int K = FindKey(F.Lines, FindSection(F.Lines, Section), Key);
  if (K < 0 || !F.Lines[static_cast<size_t>(K)].HasValue)
    return Default;
  return ValueOf(F.Text, F.Lines[static_cast<size_t>(K)]);
}

int TIniFile::ReadInteger(const std::string& Section, const std::string& Key, int Default) const
{
  int Result = Default;
  if (!ParseInteger(ReadString(Section, Key, std::string()), Result))
    return Default;
  return Result;
}

bool TIniFile::ReadBool(const std::string& Section, const std::string& Key, bool Default) const
{
  return ReadInteger(Section, Key, Default ? 1 : 0) != 0;
}

bool TIniFile::WriteString(const std::string& Section, const std::string& Key,
                           const std::string& Value)
{
  const std::string SectionName = Trimmed(Section);
  const std::string KeyName = Trimmed(Key);
  if (!IsWritableIniSectionName(Section) || KeyName.empty() || HasLineBreak(KeyName) ||
      KeyName.find('=') != std::string::npos || KeyName.front() == ';' || KeyName.front() == '[')
    return false;

  std::string SafeValue = Value.substr(0, Value.find('\0'));
  for (char& C : SafeValue)
    if (C == '\r' || C == '\n')
      C = ' ';

  const std::string Target = WriteTarget(FFileName);
  struct stat St;
  const bool Existed = ::stat(Target.c_str(), &St) == 0;
  std::string Text;
  if (Existed) {
    // A file we cannot read back or may not write is left alone: rewriting it would lose
    // its content or override the owner's protection. A file without any write permission
    // counts as read-only also for the superuser, as a read-only file does elsewhere.
    if (!S_ISREG(St.st_mode) || (St.st_mode & 0222) == 0 || ::access(Target.c_str(), W_OK) != 0 ||
        !LoadFile(Target, Text)) {
      ReportRefusal(FFileName);
      return false;
    }
  }

  const std::vector<TLine> Lines = ParseLines(Text);
  const int S = FindSection(Lines, SectionName);
  const int K = FindKey(Lines, S, KeyName);
  std::string NewText;
  if (K >= 0) {
    const TLine& L = Lines[static_cast<size_t>(K)];
    // Keep the key as it is spelled in the file and the line's own line end.
    NewText = Text.substr(0, L.Begin) + L.Name + "=" + SafeValue + Text.substr(L.ContentEnd);
  } else if (S >= 0) {
    // After the last non-blank line of the section (so blank lines before the next section
    // stay between the sections).
    size_t After = static_cast<size_t>(S);
    for (size_t I = static_cast<size_t>(S) + 1; I < Lines.size() && Lines[I].Section == S; ++I)
      if (Trimmed(Text, Lines[I].Begin, Lines[I].ContentEnd).size() > 0)
        After = I;
    const TLine& L = Lines[After];
    std::string Head = Text.substr(0, L.Next);
    // The last line of the file had no line end, or only its CR: without one the new key
    // would join that line (a section header would swallow it).
    if (Head.back() != '\n')
      Head += Head.back() == '\r' ? "\n" : "\r\n";
    NewText = Head + KeyName + "=" + SafeValue + "\r\n" + Text.substr(L.Next);
  } else {
    NewText = Text;
    if (!NewText.empty()) {
      if (NewText.back() != '\n')
        NewText += "\r\n";
      NewText += "\r\n";
    }
    NewText += "[" + SectionName + "]\r\n" + KeyName + "=" + SafeValue + "\r\n";
  }

  int CreateError = 0;
  bool Written = ReplaceFile(Target, NewText, Existed ? &St : nullptr, CreateError);
  if (!Written && Existed && (CreateError == EACCES || CreateError == EPERM))
    Written = RewriteInPlace(Target, Text, NewText);
  if (!Written) {
    ReportRefusal(FFileName);
    return false;
  }
  if (FHoldDepth > 0) {
    // The operation reads on from what it wrote, not from the file as it was before.
    auto F = std::make_shared<TParsed>();
    F->Text = std::move(NewText);
    F->Lines = ParseLines(F->Text);
    FHeld = std::move(F);
  }
  return true;
}

bool TIniFile::WriteInteger(const std::string& Section, const std::string& Key, int Value)
{
  return WriteString(Section, Key, std::to_string(Value));
}

bool TIniFile::WriteBool(const std::string& Section, const std::string& Key, bool Value)
{
  return WriteString(Section, Key, Value ? "1" : "0");
}

std::vector<std::string> TIniFile::ReadSections() const
{
  std::vector<std::string> Result;
  const std::shared_ptr<const TParsed> F = Parsed();
  for (const TLine& L : F->Lines)
    if (L.Kind == TLineKind::Section && !L.Name.empty())
      Result.push_back(L.Name);
  return Result;
}

std::vector<std::string> TIniFile::ReadSection(const std::string& Section) const
{
  const std::shared_ptr<const TParsed> P = Parsed();
  const TParsed& F = *P;
  std::vector<std::string> Result;
  for (const TLine* L : KeyLines(F.Lines, FindSection(F.Lines, Section)))
    Result.push_back(L->Name);
  return Result;
}

std::vector<std::string> TIniFile::ReadSectionValues(const std::string& Section) const
{
  // One read of the file serves the whole section, so the lines belong together even when
  // another program writes the file meanwhile.
  const std::shared_ptr<const TParsed> P = Parsed();
  const TParsed& F = *P;
  const std::vector<const TLine*> Keys = KeyLines(F.Lines, FindSection(F.Lines, Section));
  // The first line of each name, found by hashing its folded spelling: a long section is read
  // in one pass, not once per key.
  std::unordered_map<const std::string*, const TLine*, TFoldedHash, TFoldedEqual> First;
  First.reserve(Keys.size());
  for (const TLine* L : Keys)
    First.emplace(&L->Name, L);
  std::vector<std::string> Result;
  Result.reserve(Keys.size());
  for (const TLine* L : Keys) {
    const TLine& F1 = *First.at(&L->Name);
    Result.push_back(L->Name + "=" + (F1.HasValue ? ValueOf(F.Text, F1) : std::string()));
  }
  return Result;
}

bool TIniFile::SectionExists(const std::string& Section) const
{
  return FindSection(Parsed()->Lines, Section) >= 0;
}

bool TIniFile::ValueExists(const std::string& Section, const std::string& Key) const
{
  const std::shared_ptr<const TParsed> P = Parsed();
  const TParsed& F = *P;
  return FindKey(F.Lines, FindSection(F.Lines, Section), Key) >= 0;
}
