/*
 * Turns sent and received data and connection messages into display text for the communication
 * log. Each data block sent or first received gets a heading with the time stamp and the PC's
 * memory line. Control characters are written by name, one per line, and messages are framed
 * between "***" marks. Every write returns at once when there is no receiver. Each write swallows
 * any exception, so a failing log never reaches the exchange.
 */
#include "link/com_log_file.h"

#include "foundation/control_char_names.h"
#include "foundation/date_time.h"
#include "platform/clock.h"
#include "platform/memory_status.h"

#include <initializer_list>
#include <utility>

namespace {

const char* const CRLF = "\r\n";

std::string MB(uint64_t Bytes)
{
  // Whole mebibytes, rounded down: 3221225472 bytes gives "3".
  return std::to_string(Bytes / 1048576u);
}

// The first line of a message entry: CR LF, "*** ", the text, the time stamp, " ***", CR LF.
std::string MsgHead(const std::string& Text)
{
  // The three spaces separate the text from the time stamp, so "Verbunden" becomes "*** Verbunden
  // <stamp> ***" between two line breaks.
  return std::string(CRLF) + "*** " + Text + "   " + ComLogTimeStamp(Clock().Now()) + " ***" + CRLF;
}

} // namespace

std::string ComLogTimeStamp(double DateTime)
{
  return FormatDateTime("dd.mm.yyyy  hh:nn:ss,zzz", DateTime);
}

std::string ComLogMemoryLine()
{
  // "ML: <load> %" and then each amount as "  <label>: <MB>".
  auto Line = [](uint32_t Load, std::initializer_list<std::pair<const char*, uint64_t>> Amounts) {
    std::string L = "ML: " + std::to_string(Load) + " %";
    for (const auto& [Label, Bytes] : Amounts)
      L += std::string("  ") + Label + ": " + MB(Bytes);
    return L;
  };
  TMemoryStatusEx Ex;
  // The extended query is preferred; when it fails, the older one still gives every figure except
  // AEV.
  if (GetMemoryStatusEx(Ex))
    return Line(Ex.dwMemoryLoad, {{"TP", Ex.ullTotalPhys}, {"AP", Ex.ullAvailPhys}, {"TPF", Ex.ullTotalPageFile},
                                  {"APF", Ex.ullAvailPageFile}, {"TV", Ex.ullTotalVirtual},
                                  {"AV", Ex.ullAvailVirtual}, {"AEV", Ex.ullAvailExtendedVirtual}});
  // The older query, without the extended figure.
  TMemoryStatus Old;
  GlobalMemoryStatus(Old);
  return Line(Old.dwMemoryLoad, {{"TP", Old.dwTotalPhys}, {"AP", Old.dwAvailPhys}, {"TPF", Old.dwTotalPageFile},
                                 {"APF", Old.dwAvailPageFile}, {"TV", Old.dwTotalVirtual},
                                 {"AV", Old.dwAvailVirtual}});
}

TComLogFile::TComLogFile(TTextReceiver OnText) : OnText(std::move(OnText))
{
}

void TComLogFile::WriteData(char Dir, const std::string& Data)
{
  // Without a receiver nothing is built, so neither the clock nor the memory status is queried.
  if (!OnText)
    return;
  // Logging never disturbs an exchange: whatever goes wrong in here stays in here.
  try
  {
    // Any other direction gets no label, so a further piece of an answer goes out as bare data
    // text.
    const char* Label = Dir == 'S' ? "*** Sendedaten:     " : Dir == 'E' ? "*** Empfangsdaten:  " : nullptr;
    if (Label)
    {
      std::string Head;
      Head.reserve(256);
      Head += CRLF;
      Head += CRLF;
      Head += Label;
      Head += ComLogTimeStamp(Clock().Now());
      Head += " ***";
      Head += CRLF;
      Head += "*** ";
      Head += ComLogMemoryLine();
      Head += " [MB] ***";
      Head += CRLF;
      Head += CRLF;
      OnText(Head);
    }
    if (!Data.empty())
    {
      // Every control character by name, followed by a line break.
      std::string Text;
      // The reserve is only a starting size, since every name and line break makes the text grow
      // further.
      Text.reserve(Data.size() + 16);
      for (char C : Data)
      {
        const unsigned char B = static_cast<unsigned char>(C);
        // Only bytes 0..31 index the 32 names; bytes 127 and above are copied unchanged. For
        // example, STX "AB" ETX becomes the STX name and a line break, then "AB", then the ETX
        // name and a line break.
        if (B < 32)
        {
          Text += CtrlCharNames[B];
          Text += CRLF;
        }
        else
          Text += C;
      }
      OnText(Text);
    }
  }
  catch (...)
  {
  }
}

void TComLogFile::WriteMsg(const std::string& Text)
{
  if (!OnText)
    return;
  try
  {
    // The extra CRLF leaves a blank line after the entry.
    OnText(MsgHead(Text) + CRLF);
  }
  catch (...)
  {
  }
}

void TComLogFile::WriteAddressMsg(const std::string& Text, const std::string& Address, int32_t Port)
{
  if (!OnText)
    return;
  try
  {
    // The address line is framed like the head and ends with a blank line, the port written as a
    // decimal number.
    OnText(MsgHead(Text) + "*** Adresse: " + Address + "  Port: " + std::to_string(Port) + " ***" + CRLF + CRLF);
  }
  catch (...)
  {
  }
}
