/*
 * Feed keeps its state across calls: FIn marks being inside a telegram whose bytes, from its STX
 * on, collect in FBuffer, and FSkipping marks dropping the tail of an over-long one.
 */
#include "tools/sim_framer.h"

#include "foundation/control_chars.h"

void TSimFramer::Reset()
{
  FIn = false;
  FSkipping = false;
  FBuffer.clear();
}

void TSimFramer::Feed(const char* Data, size_t Count, std::vector<TSimFramed>& Out)
{
  for (size_t I = 0; I < Count; ++I)
  {
    const char C = Data[I];
    if (FSkipping)
    {
      // The rest of an over-long telegram: wait for its end (or a fresh start).
      if (C == ETX)
        FSkipping = false;
      else if (C == STX)
      {
        FSkipping = false;
        FIn = true;
        FBuffer.assign(1, STX);
      }
      continue;
    }
    if (C == STX)
    {
      FIn = true;
      FBuffer.assign(1, STX);
      continue;
    }
    if (!FIn)
      continue;
    FBuffer += C;
    if (C == ETX)
    {
      TSimFramed F;
      F.Raw = FBuffer;
      // FBuffer always starts with STX and ends with this ETX, so it holds at least two bytes; STX
      // ETX alone gives an empty Inner.
      F.Inner = FBuffer.substr(1, FBuffer.size() - 2);
      Out.push_back(std::move(F));
      FIn = false;
      FBuffer.clear();
    }
    else if (FBuffer.size() >= MaxTelegram)
    {
      TSimFramed F;
      F.Overlong = true;
      // Only a 64-byte sample is kept for the report.
      F.Raw = FBuffer.substr(0, 64);
      Out.push_back(std::move(F));
      FIn = false;
      FSkipping = true;
      FBuffer.clear();
    }
  }
}
