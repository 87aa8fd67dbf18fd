#pragma once
// Pure helpers that cut, pad and trim byte strings: the unit's answers (STX .. ETX, records
// split by US, fields by RS), settings-file lines and user input. Texts are bytes: NUL and
// bytes above 127 pass through. Positions count from 1. A NUL delimiter means "none".
// Nothing here raises or reads outside its text; out-of-range cases give the empty text,
// the unchanged text or False.

#include "foundation/answer_fields.h"
#include "foundation/control_char_names.h"
#include "foundation/ip_address.h"
#include "platform/decimal_integer.h"

#include <cstdint>
#include <string>
#include <string_view>

// The field after the (Index+1)-th LeftDelim up to the next RightDelim (to the end when
// RightDelim is NUL or not found). A NUL LeftDelim or a negative Index starts at the
// beginning. Fewer occurrences, or the one found is the last byte: empty.
std::string ExtractString(const std::string& S, char LeftDelim, char RightDelim, int32_t Index);
// Takes the token before the first Sep off the front of S; S keeps the text after that Sep
// (becomes empty when it holds no Sep).
std::string CutString(std::string& S, char Sep);

// Takes a text apart token by token exactly as repeated CutString calls on a copy of it would,
// but walks an index instead of erasing from the front: a token costs its own length, so a
// text of many tokens is split in one pass. The text must outlive the cursor.
class TFieldCursor
{
public:
  // The text from its 0-based position From on (nothing when From is beyond it).
  explicit TFieldCursor(std::string_view S, size_t From = 0);
  // True when the copy CutString works on would now be empty.
  bool AtEnd() const { return FPos >= FText.size(); }
  // What CutString(copy, Sep) would return.
  std::string Cut(char Sep) { return std::string(CutView(Sep)); }
  std::string_view CutView(char Sep)
  {
    // Inline: a long answer is cut into many short fields, and the call would cost more
    // than the search of one of them.
    const size_t Begin = FPos;
    const size_t Pos = FText.find(Sep, Begin);
    const size_t End = Pos == std::string_view::npos ? FText.size() : Pos;
    FPos = Pos == std::string_view::npos ? FText.size() : Pos + 1;
    return FText.substr(Begin, End - Begin);
  }
  // What the copy would hold now.
  std::string Rest() const { return std::string(FText.substr(AtEnd() ? FText.size() : FPos)); }

private:
  std::string_view FText;
  size_t FPos;
};
// Appends (prepends) FillChar while the length is below Len; never shortens.
std::string PadRight(const std::string& S, char FillChar, uint8_t Len);
std::string PadLeft(const std::string& S, char FillChar, uint8_t Len);
// Removes the trailing (leading) run of Ch.
std::string TrimRightChar(const std::string& S, char Ch);
std::string TrimLeftChar(const std::string& S, char Ch);
// Removes blanks and control characters (every byte up to 32) at both ends.
std::string TrimBlanksAndControls(const std::string& S);
// S with every Ch deleted.
std::string RemoveChar(const std::string& S, char Ch);
// "-007.5" -> "-7.5", "+000" -> "0", ".5" -> "0.5"; no check that the rest is numeric.
std::string NormalizeNumberString(const std::string& S);
// True when S is not empty and holds only decimal digits ('0'..'9').
bool IsDecimalDigits(const std::string& S);
// True when S is not empty and holds only hexadecimal digits ('0'..'9', 'A'..'F', 'a'..'f').
bool IsHexDigits(std::string_view S);
// Same length and every byte of A occurs somewhere in B (case-sensitive).
bool SameCharSet(const std::string& A, const std::string& B);
// Exclusive-or of all bytes, from 0.
uint8_t XorChecksum(const std::string& S);
// The lowest Digits hexadecimal digits of Value, upper case, with leading zeros.
std::string UpperHex(uint32_t Value, int Digits);
