/*
 * Both constructors start without a file through the protected default constructor. They run the
 * protected TryOpen inside RetryFileOpenLoop, each attempt overwriting the same error text, which
 * is then dropped.
 */
#include "foundation/file_stream_ext.h"

#include "foundation/delay.h"
#include "platform/clock.h"

#include <random>

bool RetryFileOpenLoop(const std::function<bool()>& Open)
{
  // Seeded from the clock each time, so two programs that failed together do not retry in
  // step.
  std::minstd_rand random(static_cast<std::minstd_rand::result_type>(Clock().MonotonicMs() * 2654435761u + 1u));
  std::uniform_int_distribution<uint32_t> wait(0, 999);
  for (int attempt = 0; attempt < FileOpenRetries; ++attempt)
  {
    if (Open())
      return true;
    // The wait follows even the last failure, so a total failure costs 40 attempts plus up to 40 ×
    // 999 ms.
    Delay(wait(random));
  }
  return false;
}

TFileStreamExt::TFileStreamExt(const std::string& FileName, TFileMode Mode, bool& Success)
{
  Success = false;
  std::string error;
  Success = RetryFileOpenLoop([&] { return TryOpen(FileName, Mode, error); });
}

TTextFileStreamExt::TTextFileStreamExt(const std::string& FileName, TFileMode Mode, bool& Success)
{
  Success = false;
  std::string error;
  Success = RetryFileOpenLoop([&] { return TryOpen(FileName, Mode, error); });
}
