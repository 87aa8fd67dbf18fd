#pragma once
// File streams whose open is retried for a while instead of failing: up to 40 attempts,
// each failure followed by a random wait of 0..999 ms with Delay (the window keeps working,
// and a test clock makes the wait free). They never throw from the constructor: Success
// tells whether the file is open; an object whose open failed has no file and is freed by
// its creator.

#include "foundation/file_stream.h"
#include "foundation/text_file_stream.h"

#include <functional>
#include <string>

constexpr int FileOpenRetries = 40;

class TFileStreamExt : public TFileStream
{
public:
  TFileStreamExt(const std::string& FileName, TFileMode Mode, bool& Success);
};

// The retry loop both classes share: Open is one attempt; after each failed one a random
// wait of 0..999 ms follows (also after the last). Returns whether an attempt succeeded.
bool RetryFileOpenLoop(const std::function<bool()>& Open);

class TTextFileStreamExt : public TTextFileStream
{
public:
  TTextFileStreamExt(const std::string& FileName, TFileMode Mode, bool& Success);
};
