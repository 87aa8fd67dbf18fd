/*
 * Reads a typed date and time back into a TDateTime. The text is trimmed and split at its first
 * blank into a date part and an optional time part. Each part is split at its separator into short
 * decimal fields, and the date and time are both checked for existence before encoding.
 * InvalidDateTimeMessage builds the text shown when an entry is rejected.
 */
#include "foundation/date_time_text.h"

#include "foundation/latin1_text.h"
#include "foundation/string_helpers.h"

#include <vector>

namespace {

// Splits S at Sep into fields of 1 to 4 decimal digits; False when a field is anything else.
bool NumberFields(const std::string& S, char Sep, std::vector<int>& AFields)
{
  AFields.clear();
  std::string Rest = S;
  for (;;) {
    const size_t At = Rest.find(Sep);
    const std::string Field = Rest.substr(0, At);
    int V = 0;
    // A field longer than four characters, or one that is not all digits, makes the whole text
    // invalid.
    if (Field.size() > 4 || !IsDecimalDigits(Field) || !ParseDecimalInteger(Field, V))
      return false;
    AFields.push_back(V);
    if (At == std::string::npos)
      return true;
    Rest.erase(0, At + 1);
  }
}

} // namespace

bool TryDisplayStrToDateTime(const std::string& S, TDateTime& DT)
{
  const std::string Text = TrimBlanksAndControls(S);
  const size_t Blank = Text.find(' ');
  const std::string DatePart = Text.substr(0, Blank);
  // The time part is trimmed again, so several blanks between the date and the time are accepted.
  const std::string TimePart = Blank == std::string::npos ? std::string() : TrimBlanksAndControls(Text.substr(Blank));
  std::vector<int> D, T;
  if (!NumberFields(DatePart, DateSeparator, D) || D.size() != 3)
    return false;
  int Year = D[2];
  // The year counts as two-digit when at most two characters follow the last date separator. With
  // '.', "1.2.24" gives 2024 and "1.2.99" gives 1999, while "1.2.024" stays year 24.
  if (DatePart.size() - DatePart.rfind(DateSeparator) - 1 <= 2)
    Year += Year < 50 ? 2000 : 1900;
  int Hour = 0, Min = 0, Sec = 0;
  if (!TimePart.empty()) {
    if (!NumberFields(TimePart, TimeSeparator, T) || T.size() < 2 || T.size() > 3)
      return false;
    Hour = T[0];
    Min = T[1];
    Sec = T.size() == 3 ? T[2] : 0;
  }
  // Both Try calls only validate, so Check is scratch space. EncodeDateTime, which gives 0 for a
  // date that does not exist, is reached only with fields already known to be valid.
  TDateTime Check = 0;
  if (!TryEncodeDate(Year, D[1], D[0], Check) || !TryEncodeTime(Hour, Min, Sec, 0, Check))
    return false;
  DT = EncodeDateTime(Year, D[1], D[0], Hour, Min, Sec, 0);
  return true;
}

std::string InvalidDateTimeMessage(const std::string& S)
{
  return "'" + S + Latin1("' ist keine gültige Datums- und Uhrzeitangabe");
}
