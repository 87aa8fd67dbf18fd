#pragma once
// Cuts the byte stream of one line into telegrams STX .. ETX. Bytes outside a telegram are
// line noise and dropped; a new STX inside a telegram starts it afresh; a telegram that grows
// beyond the limit is reported once as over-long and skipped up to its ETX.

#include <string>
#include <vector>

struct TSimFramed
{
  bool Overlong = false; // True: an over-long telegram was dropped (Raw holds its first bytes)
  std::string Raw;       // STX .. ETX as received
  std::string Inner;     // the text between STX and ETX
};

class TSimFramer
{
public:
  static constexpr size_t MaxTelegram = 4096;

  // Takes the next bytes and appends every telegram they complete to Out.
  void Feed(const char* Data, size_t Count, std::vector<TSimFramed>& Out);
  void Reset();

private:
  bool FIn = false;
  bool FSkipping = false;
  std::string FBuffer;
};
