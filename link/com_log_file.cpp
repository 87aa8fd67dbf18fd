#include "link/com_log_file.h"

#include "foundation/control_char_names.h"
#include "foundation/date_time.h"
#include "platform/clock.h"
#include "platform/memory_status.h"

#include <cstdio>

namespace {

const char* const CRLF = "\r\n";

std::string MB(uint64_t Bytes)
{
  return std::to_string(Bytes / 1048576u);
}

} // namespace

std::string ComLogTimeStamp(double DateTime)
{
  const TDateTimeFields F = DecodeDateTime(DateTime);
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%02d.%02d.%04d  %02d:%02d:%02d,%03d", F.Day, F.Month, F.Year, F.Hour, F.Min,
                F.Sec, F.MSec);
  return Buf;
}

std::string ComLogMemoryLine()
{
  TMemoryStatusEx Ex;
  if (GetMemoryStatusEx(Ex))
    return "ML: " + std::to_string(Ex.dwMemoryLoad) + " %  " + "TP: " + MB(Ex.ullTotalPhys) + "  " +
           "AP: " + MB(Ex.ullAvailPhys) + "  " + "TPF: " + MB(Ex.ullTotalPageFile) + "  " +
           "APF: " + MB(Ex.ullAvailPageFile) + "  " + "TV: " + MB(Ex.ullTotalVirtual) + "  " +
           "AV: " + MB(Ex.ullAvailVirtual) + "  " + "AEV: " + MB(Ex.ullAvailExtendedVirtual);
  // The older query, without the extended figure.
  TMemoryStatus Old;
  GlobalMemoryStatus(Old);
  return "ML: " + std::to_string(Old.dwMemoryLoad) + " %  " + "TP: " + MB(Old.dwTotalPhys) + "  " +
         "AP: " + MB(Old.dwAvailPhys) + "  " + "TPF: " + MB(Old.dwTotalPageFile) + "  " +
         "APF: " + MB(Old.dwAvailPageFile) + "  " + "TV: " + MB(Old.dwTotalVirtual) + "  " +
         "AV: " + MB(Old.dwAvailVirtual);
}

TComLogFile::TComLogFile(TTextReceiver OnText) : OnText(std::move(OnText))
{
}

void TComLogFile::Deliver(const std::string& Text)
{
  if (OnText)
    OnText(Text);
}

void TComLogFile::WriteData(char Dir, const std::string& Data)
{
  if (!OnText)
    return;
  // Logging never disturbs an exchange: whatever goes wrong in here stays in here.
  try
  {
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
      Deliver(Head);
    }
    if (!Data.empty())
    {
      // Every control character by name, followed by a line break.
      std::string Text;
      Text.reserve(Data.size() + 16);
      for (char C : Data)
      {
        const unsigned char B = static_cast<unsigned char>(C);
        if (B < 32)
        {
          Text += CtrlCharNames[B];
          Text += CRLF;
        }
        else
          Text += C;
      }
      Deliver(Text);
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
    Deliver(std::string(CRLF) + "*** " + Text + "   " + ComLogTimeStamp(Clock().Now()) + " ***" + CRLF + CRLF);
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
    Deliver(std::string(CRLF) + "*** " + Text + "   " + ComLogTimeStamp(Clock().Now()) + " ***" + CRLF +
            "*** Adresse: " + Address + "  Port: " + std::to_string(Port) + " ***" + CRLF + CRLF);
  }
  catch (...)
  {
  }
}
