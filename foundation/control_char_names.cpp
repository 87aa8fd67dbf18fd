/*
 * Holds the bracketed names of the bytes 0..31 and renders a text for the log with them.
 */
#include "foundation/control_char_names.h"

const char* const CtrlCharNames[32] = {"<NUL>", "<SOH>", "<STX>", "<ETX>", "<EOT>", "<ENQ>", "<ACK>", "<BEL>",
                                       "<BS>",  "<HT>",  "<LF>",  "<VT>",  "<FF>",  "<CR>",  "<SO>",  "<SI>",
                                       "<DLE>", "<DC1>", "<DC2>", "<DC3>", "<DC4>", "<NAK>", "<SYN>", "<ETB>",
                                       "<CAN>", "<EM>",  "<SUB>", "<ESC>", "<FS>",  "<GS>",  "<RS>",  "<US>"};

std::string MakeControlCharsReadable(const std::string& S)
{
  std::string result;
  result.reserve(S.size());
  for (char c : S)
  {
    // The cast to unsigned char keeps bytes of 128 and above out of the table index; they are
    // copied as they stand.
    const auto code = static_cast<unsigned char>(c);
    if (code < 32)
      result += CtrlCharNames[code];
    else
      result += c;
  }
  return result;
}
