/*
 * Judges the unit's and the boot loader's answers by writing a group and code pair and returning
 * True only when that pair ends up (0, 0). It also computes the XOR block check of a telegram and
 * its two printable characters. Each judge sets its error group first, so every failing path
 * carries it, and clears the pair only on the accepting path. SendReceive appends
 * ByteToCheckChars(CalcBlockCheck(0, T)) to a framed telegram, and CheckBCC compares these two
 * characters against the two that follow the received ETX.
 */
#include "link/answer_checks.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"

bool ValidDSfGDfueAnswer(bool DfueMode, const std::string& Answer, int32_t& Group, int32_t& Code)
{
  Group = 15;
  if (Answer.size() < 3)
  {
    Code = 1;
    return false;
  }
  // Index 1 exists because the size is at least 3 here; the unit puts its refusal mark where the
  // command's letter would be.
  const char second = Answer[1];
  if (DfueMode)
  {
    switch (second)
    {
    case '?':
      Code = 21;
      return false;
    case '#':
      Code = 22;
      return false;
    case '!':
      Code = 23;
      return false;
    case '=':
      Code = 24;
      return false;
    default:
      break;
    }
  }
  else if (Answer.size() == 3)
  {
    // Outside DfueMode only an answer of exactly 3 characters is refused: a 4-character answer
    // with "?" in second place passes as valid.
    if (second == '?')
    {
      Code = 11;
      return false;
    }
    if (second == '!')
    {
      Code = 12;
      return false;
    }
  }
  Group = 0;
  Code = 0;
  return true;
}

bool CheckFirmwareStartAnswer(const std::string& Answer, int32_t& Group, int32_t& Code, std::string& BaudChar)
{
  BaudChar.clear();
  Group = 10000;
  const std::string s = ExtractString(Answer, STX, ETX, 0);
  // Also fails a body shorter than 2 characters: "1" compares unequal to "1F" and gives code 5.
  if (s.compare(0, 2, "1F") != 0)
  {
    Code = 5;
    return false;
  }
  if (s.size() < 4)
  {
    Code = 6;
    return false;
  }
  // For example, "1F#5" gives True and BaudChar "5", while "1F!1" gives code 2 and "1F!9" gives
  // code 4.
  if (s[2] != '!')
  {
    Group = 0;
    Code = 0;
    BaudChar = s.substr(3, 1);
    return true;
  }
  switch (s[3])
  {
  case '0':
    Code = 1;
    break;
  case '1':
    Code = 2;
    break;
  case '2':
    Code = 3;
    break;
  default:
    Code = 4;
    break;
  }
  return false;
}

bool CheckFirmwareRecordAnswer(const std::string& Answer, int32_t& Group, int32_t& Code)
{
  Group = 10000;
  // Only a one-character answer can be accepted: a doubled ACK falls through to code 33.
  if (Answer.size() == 1)
  {
    switch (Answer[0])
    {
    case ACK:
      Group = 0;
      Code = 0;
      return true;
    case NAK:
      Code = 30;
      return false;
    case CAN:
      Code = 31;
      return false;
    case ENQ:
      Code = 32;
      return false;
    case 'X':
      Code = 34;
      return false;
    default:
      break;
    }
  }
  Code = 33;
  return false;
}

bool CheckFirmwareEndAnswer(const std::string& Answer, int32_t& Group, int32_t& Code)
{
  Group = 10000;
  // An empty answer becomes NUL and so lands on the default, code 42.
  const char last = Answer.empty() ? '\0' : Answer.back();
  switch (last)
  {
  case 'r':
    Group = 0;
    Code = 0;
    return true;
  case 'E':
    Code = 40;
    return false;
  case 'P':
    Code = 41;
    return false;
  default:
    Code = 42;
    return false;
  }
}

bool AnswerBodyBeginsWith(const std::string& Answer, char ALetter)
{
  return AnswerBodyBeginsWith(Answer, std::string(1, ALetter));
}

bool AnswerBodyBeginsWith(const std::string& Answer, const std::string& AEcho)
{
  const std::string Body = ExtractString(Answer, STX, ETX, 0);
  return !AEcho.empty() && Body.compare(0, AEcho.size(), AEcho) == 0;
}

uint8_t CalcBlockCheck(uint8_t Start, const std::string& Text)
{
  uint8_t b = Start;
  for (char c : Text)
  {
    // STX is never XORed, but it still reaches the end test below.
    if (c != STX)
      b ^= static_cast<uint8_t>(c);
    // The end character has already been XORed in before the loop stops.
    if (c == ETX || c == ETB)
      break;
  }
  return b;
}

std::string ByteToCheckChars(uint8_t B)
{
  std::string s(2, ' ');
  // Each nibble lands in 32..47, which is printable. For example, 0xA7 gives '*' (10 + 32) and
  // '\'' (7 + 32).
  s[0] = static_cast<char>((B >> 4) + 32);
  s[1] = static_cast<char>((B & 0x0F) + 32);
  return s;
}
