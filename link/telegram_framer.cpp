/*
 * Splits arriving pieces into answer and non-answer bytes: StartIn finds the STX once, EndIn
 * counts ETXs, and Restart clears both.
 */
#include "link/telegram_framer.h"

#include "foundation/control_chars.h"

#include <algorithm>

// A count of 0 or less becomes 1.
TTelegramFramer::TTelegramFramer(int32_t AEndCount) : FEndCount(std::max<int32_t>(1, AEndCount))
{
}

size_t TTelegramFramer::StartIn(const std::string& APiece)
{
  if (FStarted)
    return 0;
  const size_t Stx = APiece.find(STX);
  FStarted = Stx != std::string::npos;
  return FStarted ? Stx : APiece.size();
}

size_t TTelegramFramer::EndIn(const std::string& APiece, size_t AFrom)
{
  size_t At = AFrom;
  while (!Complete())
  {
    const size_t Etx = APiece.find(ETX, At);
    if (Etx == std::string::npos)
      return APiece.size();
    // The count carries across pieces, so the ETXs may arrive in separate pieces.
    ++FEtxSeen;
    At = Etx + 1;
  }
  return At;
}

void TTelegramFramer::Restart()
{
  FEtxSeen = 0;
  FStarted = false;
}
