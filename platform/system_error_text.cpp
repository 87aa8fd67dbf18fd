#include "platform/system_error_text.h"

#include <cstring>

std::string SystemErrorText(int AErrno)
{
  // The GNU form (g++ defines _GNU_SOURCE): it returns the text, in Buf or a static string.
  char Buf[256] = {};
  const char* Text = ::strerror_r(AErrno, Buf, sizeof Buf);
  return Text != nullptr ? std::string(Text) : std::string(Buf);
}
