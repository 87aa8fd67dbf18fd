#include "foundation/answer_fields.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"

bool FindAnswerValue(const std::string& Key, const std::string& Expected, const std::string& Telegram,
                     std::string& Value)
{
  Value.clear();
  const std::string body = ExtractString(Telegram, STX, ETX, 0);
  if (body.size() < 2)
    return false;

  // Candidates: after the first "A" up to US, then record by record between the US
  // characters. Each index step finds a later US, so the loop ends with the body.
  std::string candidate = ExtractString(body, 'A', US, 0);
  for (int32_t n = 0; !candidate.empty(); ++n)
  {
    const size_t slash = candidate.find('/');
    const std::string name = slash == std::string::npos ? std::string() : candidate.substr(slash + 1);
    if (slash != std::string::npos && name == Key)
    {
      Value = candidate.substr(0, slash);
      return SameCharSet(Expected, Value);
    }
    candidate = ExtractString(body, US, US, n);
  }
  return false;
}

bool SplitAndCompare(int32_t Start, const std::string& Answer, std::string& OldValue, std::string& NewValue)
{
  OldValue.clear();
  NewValue.clear();
  // R: from position Start (1-based) up to, not including, the last byte. A Start below 1
  // is taken as 1 and one beyond the text gives an empty R.
  const int64_t first = Start < 1 ? 0 : static_cast<int64_t>(Start) - 1;
  const int64_t endExcl = static_cast<int64_t>(Answer.size()) - 1;
  if (endExcl - first < 2)
    return false;
  const std::string r = Answer.substr(static_cast<size_t>(first), static_cast<size_t>(endExcl - first));
  const size_t us = r.find(US);
  if (us == std::string::npos)
    OldValue = r;
  else
  {
    OldValue = r.substr(0, us);
    NewValue = r.substr(us + 1);
  }
  return OldValue != NewValue;
}
