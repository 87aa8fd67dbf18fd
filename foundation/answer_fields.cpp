#include "foundation/answer_fields.h"

#include "foundation/control_chars.h"
#include "foundation/string_helpers.h"

#include <string_view>

bool FindAnswerValue(const std::string& Key, const std::string& Expected, const std::string& Telegram,
                     std::string& Value)
{
  Value.clear();
  const std::string body = ExtractString(Telegram, STX, ETX, 0);
  if (body.size() < 2)
    return false;

  // Candidates: after the first "A" up to US, then record by record between the US
  // characters, up to the first empty one. The walk goes on from the US that ended the last
  // candidate, so an answer of many records is looked through once.
  auto Matches = [&](std::string_view Candidate) {
    const size_t Slash = Candidate.find('/');
    if (Slash == std::string_view::npos || Candidate.substr(Slash + 1) != Key)
      return false;
    Value = std::string(Candidate.substr(0, Slash));
    return true;
  };
  const std::string first = ExtractString(body, 'A', US, 0);
  if (first.empty())
    return false;
  if (Matches(first))
    return SameCharSet(Expected, Value);
  const std::string_view text(body);
  for (size_t us = text.find(US); us != std::string_view::npos;)
  {
    const size_t next = text.find(US, us + 1);
    const std::string_view candidate =
        text.substr(us + 1, (next == std::string_view::npos ? text.size() : next) - (us + 1));
    if (candidate.empty())
      break;
    if (Matches(candidate))
      return SameCharSet(Expected, Value);
    us = next;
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
