#include "foundation/answer_fields.h"

bool FindAnswerValue(const std::string&, const std::string&, const std::string&, std::string& Value)
{
  Value.clear();
  return false;
}
bool SplitAndCompare(int32_t, const std::string&, std::string& OldValue, std::string& NewValue)
{
  OldValue.clear();
  NewValue.clear();
  return false;
}
