#include "foundation/error_catalog.h"

#include "foundation/error_catalog_tables.h"
#include "foundation/latin1_text.h"
#include "platform/system_error_text.h"

#include <algorithm>

const char* const UndocumentedGroupText = "Nicht dokumentierte Fehlergruppe";
const char* const UndocumentedCodeText = "Nicht dokumentierter Fehler";

namespace {

using namespace ErrorCatalog;

constexpr size_t MaxTextLen = 255;
constexpr int32_t ComErrorSelector = 3;

// Texts are handed out as Latin-1 and never longer than the catalogue's 255 characters.
std::string HandOut(const std::string& AUtf8) { return Latin1(AUtf8).substr(0, MaxTextLen); }

const TCodeTable* FindCodeTable(int32_t Selector)
{
  const auto Tables = CodeTableSelectors();
  const auto It = std::find_if(Tables.begin(), Tables.end(),
                               [Selector](const TCodeTable& T) { return T.Selector == Selector; });
  return It == Tables.end() ? nullptr : &*It;
}

struct TFound
{
  int32_t Severity = ErrorClassUnknown;
  std::string Text = UndocumentedCodeText;
};

// An ordinary table: the first row with this code.
TFound FindErrorRecord(std::span<const TError> Rows, int32_t Code)
{
  TFound Found;
  const auto It = std::find_if(Rows.begin(), Rows.end(), [Code](const TError& R) { return R.Code == Code; });
  if (It != Rows.end())
    Found = {It->Severity, HandOut(It->Text)};
  return Found;
}

// The platform's message without the trailing blanks, line ends and full stops.
std::string SystemErrorMessage(int32_t AErrno)
{
  std::string Text = SystemErrorText(AErrno);
  while (!Text.empty() && (Text.back() == ' ' || Text.back() == '\r' || Text.back() == '\n' || Text.back() == '.'))
    Text.pop_back();
  return Text.substr(0, MaxTextLen);
}

// The serial interface's table. A code made only of known line-error flags is read as flags,
// however large: flag 32768 alone, or 32768 + 1, must not pass for a system error. Other codes
// from 10000 on carry a system error number + 10000.
TFound FindComErrorRecord(std::span<const TError> Rows, int32_t Code)
{
  int32_t KnownFlags = 0;
  for (const TError& R : Rows)
    KnownFlags |= R.Code;
  TFound Found;
  if (Code >= SystemErrorCodeBase && (Code & ~KnownFlags) != 0) {
    Found = {ErrorClassError, SystemErrorMessage(Code - SystemErrorCodeBase)};
    return Found;
  }
  const auto It = std::find_if(Rows.begin(), Rows.end(), [Code](const TError& R) { return (R.Code & Code) != 0; });
  if (It != Rows.end())
    Found = {It->Severity, HandOut(It->Text)};
  return Found;
}

TFound FindCode(int32_t Group, int32_t Code)
{
  const int32_t Selector = ErrorSubGroup(Group);
  const TCodeTable* Table = FindCodeTable(Selector);
  if (Table == nullptr)
    return TFound();
  return Selector == ComErrorSelector ? FindComErrorRecord(Table->Rows, Code) : FindErrorRecord(Table->Rows, Code);
}

} // namespace

int32_t ErrorGroupBase(int32_t Group)
{
  if (Group < 1000)
    return Group;
  if (Group < 100000)
    return Group - Group % 1000;
  return Group - Group % 100000;
}

int32_t ErrorSubGroup(int32_t Group)
{
  if (Group % 1000 != 0)
    return Group % 1000;
  if (Group % 100000 != 0)
    return Group % 100000;
  return Group;
}

void GetErrorGroupText(int32_t Group, std::string& Text)
{
  Text = UndocumentedGroupText;
  const int32_t Base = ErrorGroupBase(Group);
  for (const TStatus& S : ErrorGroupTable())
    if (S.Group == Base) {
      Text = HandOut(S.Title);
      return;
    }
}

void GetErrorCodeText(int32_t Group, int32_t Code, std::string& Text) { Text = FindCode(Group, Code).Text; }

int32_t GetErrorCodeClass(int32_t Group, int32_t Code) { return FindCode(Group, Code).Severity; }

std::string ErrorGroupText(int32_t Group)
{
  std::string Text;
  GetErrorGroupText(Group, Text);
  return Text;
}

std::string ErrorCodeText(int32_t Group, int32_t Code)
{
  std::string Text;
  GetErrorCodeText(Group, Code, Text);
  return Text;
}
