/*
 * Converts parameter values between the unit's device form and the text the user reads and types,
 * and tests whether a device-form text is valid. Small helpers read digits, reading a fixed number
 * of digits or up to a maximum. Input is trimmed of blanks, then read as day, month and year with
 * an optional "h:n[:s]" time. Two-digit years map through a single pivot at 81. A conversion
 * toward the device form first checks that the year range fits what the device form can hold. On
 * any failure it returns its input unchanged.
 */
#include "ui/dialogs/para_value_format.h"

#include "foundation/string_helpers.h"

#include <cstdio>

namespace
{
// Years a two-digit "D" value stands for: 81..99 -> 1981..1999, 00..80 -> 2000..2080.
constexpr int FirstDateYear = 1981;
constexpr int LastDateYear = 2080;
// Years the unit's Unix time holds (its years count by their last two digits).
constexpr int FirstUnixYear = 1970;
constexpr int LastUnixYear = 2069;

bool IsDigit(char C)
{
  return C >= '0' && C <= '9';
}

bool AllDigits(const std::string& S, size_t AFrom, size_t ACount)
{
  // The length check comes first, so the digit test never reads past the end.
  if (S.size() < AFrom + ACount)
    return false;
  for (size_t I = AFrom; I < AFrom + ACount; ++I)
    if (!IsDigit(S[I]))
      return false;
  return true;
}

int TwoDigits(const std::string& S, size_t At)
{
  // Callers first make sure both positions hold digits: for "240315", position 2 gives 3*10+4 = 3.
  return (S[At] - '0') * 10 + (S[At + 1] - '0');
}

std::string Two(int AValue)
{
  char Buffer[16];
  // "%.2d" pads to at least two digits: 7 gives "07", while 123 stays "123". Sixteen bytes hold
  // any int.
  std::snprintf(Buffer, sizeof(Buffer), "%.2d", AValue);
  return Buffer;
}

std::string Trimmed(const std::string& S)
{
  return TrimLeftChar(TrimRightChar(S, ' '), ' ');
}

// Reads one to AMaxDigits decimal digits at APos.
bool ReadNumber(const std::string& S, size_t& APos, size_t AMaxDigits, int& AValue, size_t* ACount = nullptr)
{
  const size_t Start = APos;
  AValue = 0;
  // Reads at most AMaxDigits digits. If a further digit follows, the read fails: "123" with a
  // maximum of 2 reads 12, then finds '3' and returns false.
  while (APos < S.size() && IsDigit(S[APos]) && APos - Start < AMaxDigits)
    AValue = AValue * 10 + (S[APos++] - '0');
  // The count is reported even when the read fails.
  if (ACount != nullptr)
    *ACount = APos - Start;
  return APos > Start && (APos >= S.size() || !IsDigit(S[APos]));
}

bool Expect(const std::string& S, size_t& APos, char C)
{
  if (APos >= S.size() || S[APos] != C)
    return false;
  ++APos;
  return true;
}

// "h:n[:s]" from APos to the end of S.
bool ReadTime(const std::string& S, size_t APos, TDateTime& ATime)
{
  int H = 0, N = 0, Sec = 0;
  // Hour and minutes are required; the seconds default to 0, so "8:5" reads as 8, 5, 0.
  if (!ReadNumber(S, APos, 2, H) || !Expect(S, APos, TimeSeparator) || !ReadNumber(S, APos, 2, N))
    return false;
  // Text after the minutes must be a separator followed by digits: "8:05:" fails, because no digit
  // follows the second colon.
  if (APos < S.size() && (!Expect(S, APos, TimeSeparator) || !ReadNumber(S, APos, 2, Sec)))
    return false;
  // The whole rest of the text must be used up, and TryEncodeTime must accept the fields.
  return APos == S.size() && TryEncodeTime(H, N, Sec, 0, ATime);
}

int YearOfTwoDigits(int AYY)
{
  // The pivot is 81: a value of 80 gives 2080 and 81 gives 1981.
  return AYY < 81 ? 2000 + AYY : 1900 + AYY;
}

bool YearWithin(TDateTime ADateTime, int AFirst, int ALast)
{
  const int Year = DecodeDateTime(ADateTime).Year;
  return Year >= AFirst && Year <= ALast;
}
} // namespace

std::string DisplayDate(TDateTime ADate)
{
  return FormatDateTime("dd/mm/yyyy", ADate);
}

std::string DisplayTime(TDateTime ATime)
{
  return FormatDateTime("hh:nn:ss", ATime);
}

std::string DisplayDateTime(TDateTime ADateTime)
{
  return DisplayDate(ADateTime) + " " + DisplayTime(ADateTime);
}

bool ParseDisplayTime(const std::string& AText, TDateTime& ATime)
{
  return ReadTime(Trimmed(AText), 0, ATime);
}

bool ParseDisplayDateTime(const std::string& AText, bool AWithTime, TDateTime& ADateTime)
{
  const std::string S = Trimmed(AText);
  size_t Pos = 0;
  int Day = 0, Month = 0, Year = 0;
  size_t YearDigits = 0;
  // The year may have up to four digits, and their count decides its meaning: "1.2.24" reads as
  // 2024, "1.2.1999" as written, while "1.2.199" and five digits are refused.
  if (!ReadNumber(S, Pos, 2, Day) || !Expect(S, Pos, DateSeparator) || !ReadNumber(S, Pos, 2, Month) ||
      !Expect(S, Pos, DateSeparator) || !ReadNumber(S, Pos, 4, Year, &YearDigits))
    return false;
  if (YearDigits == 2)
    Year = YearOfTwoDigits(Year);
  else if (YearDigits != 4)
    return false;
  TDateTime Date = 0;
  if (!TryEncodeDate(Year, Month, Day, Date))
    return false;
  TDateTime Time = 0;
  if (Pos < S.size())
  {
    // A time is accepted only when AWithTime allows it and a blank separates it from the date.
    // Further blanks are skipped.
    if (!AWithTime || S[Pos] != ' ')
      return false;
    while (Pos < S.size() && S[Pos] == ' ')
      ++Pos;
    if (!ReadTime(S, Pos, Time))
      return false;
  }
  ADateTime = Date + Time;
  return true;
}

std::string ParaWertToDisplay(const std::string& AWert, const std::string& ATyp)
{
  if (ATyp == "D")
  {
    // A value that is not a valid device date is shown as it stands.
    if (!IsValidParaDate(AWert))
      return AWert;
    TDateTime Date = 0;
    // "240315M" gives 15 March 2024, shown with the "M" after it.
    TryEncodeDate(YearOfTwoDigits(TwoDigits(AWert, 0)), TwoDigits(AWert, 2), TwoDigits(AWert, 4), Date);
    // The suffix letter stays in view, so an untouched field converts back to the same value.
    return DisplayDate(Date) + AWert.substr(6);
  }
  if (ATyp == "Z")
  {
    TDateTime Time = 0;
    if (!IsValidParaTime(AWert))
      return AWert;
    TryEncodeTime(TwoDigits(AWert, 0), TwoDigits(AWert, 2), TwoDigits(AWert, 4), 0, Time);
    return DisplayTime(Time);
  }
  if (ATyp == "U" || ATyp == "u")
  {
    TDateTime DT = 0;
    if (!UnixHexToDateTime(AWert, DT))
      return AWert;
    // This pairs with UnixToParaWert, which turns the empty text of type "u" back into the epoch.
    if (ATyp == "u" && DT <= EncodeDateTime(1970, 1, 1, 0, 0, 0, 0))
      return {};
    return DisplayDateTime(DT);
  }
  return AWert;
}

std::string DatumToParaWert(const std::string& AText)
{
  std::string Rest = AText;
  std::string Suffix;
  // A trailing M or S is set aside while the date is read, then appended again.
  if (!Rest.empty() && (Rest.back() == 'M' || Rest.back() == 'S'))
  {
    Suffix = Rest.substr(Rest.size() - 1);
    Rest.pop_back();
  }
  TDateTime Date = 0;
  // The year range keeps the two digits unambiguous: a date in 1975 would be stored as "75", which
  // reads back as 2075, so it is refused.
  if (!ParseDisplayDateTime(Rest, true, Date) || !YearWithin(Date, FirstDateYear, LastDateYear))
    return AText;
  const TDateTimeFields F = DecodeDateTime(Date);
  // 15 March 2024 gives "240315".
  return Two(F.Year % 100) + Two(F.Month) + Two(F.Day) + Suffix;
}

std::string ZeitToParaWert(const std::string& AText)
{
  TDateTime Time = 0;
  if (!ParseDisplayTime(AText, Time))
    return AText;
  const TDateTimeFields F = DecodeDateTime(Time);
  // "8:5" gives "080500".
  return Two(F.Hour) + Two(F.Min) + Two(F.Sec);
}

std::string UnixToParaWert(const std::string& AText, const std::string& ATyp)
{
  if (ATyp == "u" && AText.empty())
    return DateTimeToUnixHex(EncodeDateTime(1970, 1, 1, 0, 0, 0, 0));
  TDateTime DT = 0;
  if (!ParseDisplayDateTime(AText, true, DT) || !YearWithin(DT, FirstUnixYear, LastUnixYear))
    return AText;
  return DateTimeToUnixHex(DT);
}

bool IsValidParaInteger(const std::string& AWert, int64_t* AValue)
{
  size_t Pos = 0;
  bool Negative = false;
  // Takes an optional sign; a sign with no digits after it fails at the next check.
  if (!AWert.empty() && (AWert[0] == '+' || AWert[0] == '-'))
  {
    Negative = AWert[0] == '-';
    Pos = 1;
  }
  if (Pos >= AWert.size())
    return false;
  int64_t Value = 0;
  for (; Pos < AWert.size(); ++Pos)
  {
    if (!IsDigit(AWert[Pos]))
      return false;
    // Refuses the next digit once Value*10+9 could exceed INT64_MAX. Leading zeros are accepted.
    if (Value > (INT64_MAX - 9) / 10)
      return false;
    Value = Value * 10 + (AWert[Pos] - '0');
  }
  if (AValue != nullptr)
    *AValue = Negative ? -Value : Value;
  return true;
}

bool IsValidParaDate(const std::string& AWert)
{
  // Six digits, optionally followed by one suffix letter M or S.
  if (!AllDigits(AWert, 0, 6))
    return false;
  // Seven characters need M or S in last place; otherwise the length must be exactly six.
  if (AWert.size() == 7 ? AWert[6] != 'M' && AWert[6] != 'S' : AWert.size() != 6)
    return false;
  TDateTime Date = 0;
  return TryEncodeDate(YearOfTwoDigits(TwoDigits(AWert, 0)), TwoDigits(AWert, 2), TwoDigits(AWert, 4), Date);
}

bool IsValidParaTime(const std::string& AWert)
{
  TDateTime Time = 0;
  return AWert.size() == 6 && AllDigits(AWert, 0, 6) &&
         TryEncodeTime(TwoDigits(AWert, 0), TwoDigits(AWert, 2), TwoDigits(AWert, 4), 0, Time);
}

bool IsValidParaUnixTime(const std::string& AWert)
{
  // Exactly eight hexadecimal digits, and the year they decode to must lie in 1970..2069.
  if (AWert.size() != 8 || !IsHexDigits(AWert))
    return false;
  TDateTime DT = 0;
  return UnixHexToDateTime(AWert, DT) && YearWithin(DT, FirstUnixYear, LastUnixYear);
}

std::string IntegerToParaWert(const std::string& ATyped, const std::string& AOld)
{
  std::string Digits = ATyped;
  // With a signed old value, the typed sign is kept, or "+" is used when none was typed, and the
  // digits fill the old width minus the sign. Old "+0042" and typed "7" give "+0007"; typed "-12"
  // gives "-0012".
  if (!AOld.empty() && (AOld[0] == '+' || AOld[0] == '-'))
  {
    std::string Sign = "+";
    if (!Digits.empty() && (Digits[0] == '+' || Digits[0] == '-'))
    {
      Sign = Digits.substr(0, 1);
      Digits.erase(0, 1);
    }
    return Sign + PadLeft(Digits, '0', static_cast<uint8_t>(std::min<size_t>(AOld.size() - 1, 255)));
  }
  // An unsigned old value "0100" with typed "5" gives "0005". The width is capped at 255 to fit
  // PadLeft's byte count.
  return PadLeft(Digits, '0', static_cast<uint8_t>(std::min<size_t>(AOld.size(), 255)));
}

std::vector<std::string> SplitChoiceList(const std::string& AList)
{
  std::vector<std::string> Items;
  for (TFieldCursor Rest(AList); !Rest.AtEnd();)
  {
    const std::string Item = Rest.Cut(';');
    // "a;b;;c" yields "a" and "b", because reading stops at the empty item.
    if (Item.empty())
      break;
    Items.push_back(Item);
  }
  return Items;
}
