/*
 * Byte-string helpers that find, cut, pad and trim fields without touching the bytes outside them.
 * ExtractString and CutString locate fields by delimiter, and TFieldCursor clamps its start so
 * later cuts never read past the text. The other helpers are independent transformations and
 * checks that work byte by byte and treat bytes above 127 as unsigned codes.
 */
#include "foundation/string_helpers.h"

#include <algorithm>
#include <bitset>

std::string ExtractString(const std::string& S, char LeftDelim, char RightDelim, int32_t Index)
{
  if (S.empty())
    return {};

  // Start: 0-based index of the field's first byte.
  size_t start = 0;
  if (LeftDelim != '\0' && Index >= 0)
  {
    size_t pos = std::string::npos;
    size_t from = 0;
    // The loop runs Index+1 times; the int64_t counter cannot overflow even for Index = INT32_MAX.
    // For "a;b;c" with Index 1, the second ';' is found at 3, so the field starts at 4 and is "c".
    for (int64_t n = 0; n <= static_cast<int64_t>(Index); ++n)
    {
      pos = S.find(LeftDelim, from);
      if (pos == std::string::npos)
        return {};
      from = pos + 1;
    }
    if (pos + 1 >= S.size())
      return {}; // the delimiter found is the last byte
    start = pos + 1;
  }

  size_t end = S.size();
  if (RightDelim != '\0')
  {
    const size_t pos = S.find(RightDelim, start);
    if (pos != std::string::npos)
      end = pos;
  }
  return S.substr(start, end - start);
}

std::string CutString(std::string& S, char Sep)
{
  const size_t pos = S.find(Sep);
  if (pos == std::string::npos)
  {
    std::string token;
    // Swap hands the whole text out and leaves S empty, without copying it.
    token.swap(S);
    return token;
  }
  std::string token = S.substr(0, pos);
  S.erase(0, pos + 1);
  return token;
}

TFieldCursor::TFieldCursor(std::string_view S, size_t From)
    : FText(S)
    , FPos(std::min(From, S.size()))
{
}

std::string PadRight(const std::string& S, char FillChar, uint8_t Len)
{
  if (S.size() >= Len)
    return S;
  return S + std::string(Len - S.size(), FillChar);
}

std::string PadLeft(const std::string& S, char FillChar, uint8_t Len)
{
  if (S.size() >= Len)
    return S;
  return std::string(Len - S.size(), FillChar) + S;
}

std::string TrimRightChar(const std::string& S, char Ch)
{
  const size_t last = S.find_last_not_of(Ch);
  return last == std::string::npos ? std::string() : S.substr(0, last + 1);
}

std::string TrimLeftChar(const std::string& S, char Ch)
{
  const size_t first = S.find_first_not_of(Ch);
  return first == std::string::npos ? std::string() : S.substr(first);
}

std::string TrimBlanksAndControls(const std::string& S)
{
  size_t first = 0, end = S.size();
  // The cast makes bytes above 127 count as text; as a plain char they could be negative and would
  // then be trimmed.
  while (first < end && static_cast<unsigned char>(S[first]) <= ' ')
    ++first;
  while (end > first && static_cast<unsigned char>(S[end - 1]) <= ' ')
    --end;
  return S.substr(first, end - first);
}

std::string RemoveChar(const std::string& S, char Ch)
{
  std::string result;
  result.reserve(S.size());
  for (char c : S)
    if (c != Ch)
      result += c;
  return result;
}

std::string NormalizeNumberString(const std::string& S)
{
  if (S.empty())
    return {};
  std::string sign;
  std::string rest = S;
  if (rest[0] == '+' || rest[0] == '-')
  {
    sign = rest.substr(0, 1);
    rest.erase(0, 1);
  }
  // "-007.5" loses its sign, becomes "7.5" and gets the "-" back; "0,5" becomes ",5" here and
  // "0,5" again below.
  rest = TrimLeftChar(rest, '0');
  if (rest.empty())
    return "0";
  if (rest[0] == ',' || rest[0] == '.')
    rest.insert(0, 1, '0');
  return sign + rest;
}

bool SameCharSet(const std::string& A, const std::string& B)
{
  if (A.size() != B.size())
    return false;
  // A set of bytes, so repeats count once: "aab" and "abb" match.
  std::bitset<256> inB;
  for (char c : B)
    inB.set(static_cast<unsigned char>(c));
  for (char c : A)
    if (!inB.test(static_cast<unsigned char>(c)))
      return false;
  return true;
}

uint8_t XorChecksum(const std::string& S)
{
  uint8_t sum = 0;
  for (char c : S)
    sum ^= static_cast<uint8_t>(c);
  return sum;
}

std::string UpperHex(uint32_t Value, int Digits)
{
  static const char hex[] = "0123456789ABCDEF";
  std::string s(Digits > 0 ? static_cast<size_t>(Digits) : 0, '0');
  // At most eight digits are filled, the width of a 32-bit value, and any further positions stay
  // '0'; UpperHex(0x1A, 4) gives "001A".
  for (size_t i = 0; i < s.size() && i < 8; ++i)
    s[s.size() - 1 - i] = hex[(Value >> (4 * i)) & 0xF];
  return s;
}

bool IsDecimalDigits(const std::string& S)
{
  return !S.empty() && std::all_of(S.begin(), S.end(), [](char C) { return C >= '0' && C <= '9'; });
}

bool IsHexDigits(std::string_view S)
{
  return !S.empty() && std::all_of(S.begin(), S.end(), [](char C) {
    return (C >= '0' && C <= '9') || (C >= 'A' && C <= 'F') || (C >= 'a' && C <= 'f');
  });
}
