#include "tools/sim_modem.h"

#include <cctype>

namespace
{
const std::string CRLF = "\r\n";

std::string Upper(std::string S)
{
  for (char& C : S)
    C = static_cast<char>(std::toupper(static_cast<unsigned char>(C)));
  return S;
}

std::string Result(const std::string& Word)
{
  return CRLF + Word + CRLF;
}
} // namespace

std::string TSimModem::DialResult(const TSimModemKnobs& Knobs, bool& Connected)
{
  Connected = Upper(Knobs.DialResult).find("CONNECT") != std::string::npos;
  return Result(Knobs.DialResult);
}

std::string TSimModem::PinStatus(const TSimModemKnobs& Knobs) const
{
  const std::string S = Upper(Knobs.PinStatus);
  if (S == "SIM PIN")
  {
    if (FPinGiven)
      return "READY";
    if (FWrongPins >= 3)
      return "SIM PUK";
  }
  return S;
}

TSimModem::TResult TSimModem::Feed(const char* Data, size_t Count, const TSimModemKnobs& Knobs)
{
  TResult R;
  for (size_t I = 0; I < Count; ++I)
  {
    const char C = Data[I];
    if (!Knobs.Responsive)
      continue; // a dead modem neither echoes nor answers
    if (FEcho)
      R.Reply += C;
    if (C == '\n')
      continue;
    if (C != '\r')
    {
      if (FLine.size() < MaxLine)
        FLine += C;
      else
        FOverlong = true;
      continue;
    }
    std::string Line;
    Line.swap(FLine);
    if (FOverlong)
    {
      FOverlong = false;
      R.Lines.push_back(Line);
      R.Reply += Result("ERROR");
      continue;
    }
    // Leading blanks and noise before "AT" are ignored as a modem does.
    const size_t At = Upper(Line).find("AT");
    if (At == std::string::npos)
      continue;
    Line.erase(0, At);
    R.Lines.push_back(Line);
    R.Reply += Execute(Line, Knobs, R);
  }
  return R;
}

std::string TSimModem::Execute(const std::string& Line, const TSimModemKnobs& Knobs, TResult& R)
{
  const std::string U = Upper(Line);
  if (!Knobs.ErrorFor.empty() && U.find(Upper(Knobs.ErrorFor)) != std::string::npos)
    return Result("ERROR");
  const std::string Body = Line.substr(2);
  const std::string UB = U.substr(2);
  size_t I = 0;
  while (I < UB.size())
  {
    const char C = UB[I];
    if (C == ' ')
    {
      ++I;
      continue;
    }
    if (C == '+')
    {
      // Extended commands take the rest of the line.
      if (UB.compare(I, 6, "+CPIN?") == 0)
      {
        const std::string S = PinStatus(Knobs);
        if (S == "ERROR")
          return Result("ERROR");
        return Result("+CPIN: " + S) + Result("OK");
      }
      if (UB.compare(I, 6, "+CPIN=") == 0)
      {
        std::string Pin = Body.substr(I + 6);
        if (Pin.size() >= 2 && Pin.front() == '"' && Pin.back() == '"')
          Pin = Pin.substr(1, Pin.size() - 2);
        if (PinStatus(Knobs) != "SIM PIN")
          return Result("+CME ERROR: 3") ; // operation not allowed
        if (Pin == Knobs.Pin)
        {
          FPinGiven = true;
          return Result("OK");
        }
        ++FWrongPins;
        return Result("+CME ERROR: 16");
      }
      return Result("OK");
    }
    if (C == 'D')
    {
      // Blanks and the dial mode (T or P) before the number; a dial without a number fails.
      size_t P = I + 1;
      while (P < UB.size() && UB[P] == ' ')
        ++P;
      if (P < UB.size() && (UB[P] == 'T' || UB[P] == 'P'))
        ++P;
      if (P >= UB.size())
        return Result("ERROR");
      R.Dial = true;
      return std::string();
    }
    if (C == '&')
    {
      // "&" commands ("&F", "&D2", "&C1") take a letter and a number: never a dial.
      I += 2;
    }
    else if (C == 'E')
    {
      // A basic command without its number means 0: "ATE" switches the echo off.
      ++I;
      FEcho = I < UB.size() && UB[I] >= '1' && UB[I] <= '9';
    }
    else if (C == 'Z')
    {
      FEcho = true;
      ++I;
    }
    else
      ++I;
    // Skip the numeric or '&' argument of a basic command.
    while (I < UB.size() && (std::isdigit(static_cast<unsigned char>(UB[I])) || UB[I] == '='))
      ++I;
  }
  return Result("OK");
}
