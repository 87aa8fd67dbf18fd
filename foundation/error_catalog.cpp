#include "foundation/error_catalog.h"

const char* const UndocumentedGroupText = "Nicht dokumentierte Fehlergruppe";
const char* const UndocumentedCodeText = "Nicht dokumentierter Fehler";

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

void GetErrorGroupText(int32_t, std::string& Text) { Text = UndocumentedGroupText; }
void GetErrorCodeText(int32_t, int32_t, std::string& Text) { Text = UndocumentedCodeText; }
int32_t GetErrorCodeClass(int32_t, int32_t) { return ErrorClassUnknown; }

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
