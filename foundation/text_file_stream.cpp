#include "foundation/text_file_stream.h"

#include "foundation/control_chars.h"

namespace
{
constexpr int64_t BlockSize = 512;
} // namespace

void TTextFileStream::ReadLn(std::string& Line)
{
  Line.clear();
  char buf[BlockSize];
  int64_t len = Read(buf, BlockSize);
  int64_t i = 0;
  while (true)
  {
    if (i >= len)
    {
      // Block used up: the line goes on in the next one, or ends with the data.
      len = Read(buf, BlockSize);
      i = 0;
      if (len <= 0)
        return; // at the end of the data nothing was read ahead: the position is right
      continue;
    }
    const char c = buf[i++];
    if (c != CR && c != LF)
    {
      Line += c;
      continue;
    }
    // A line end. Its partner byte (LF after CR, CR after LF) belongs to it too.
    char next;
    bool haveNext;
    if (i < len)
    {
      next = buf[i];
      haveNext = true;
    }
    else
    {
      // The line end's first byte closed the block: look at the first byte of the next one.
      len = Read(buf, 1);
      i = 0;
      haveNext = len > 0;
      next = haveNext ? buf[0] : '\0';
    }
    if (haveNext && next != c && (next == CR || next == LF))
      ++i;
    // Give back what was read beyond the line end.
    const int64_t ahead = len - i;
    if (ahead > 0)
      Seek(-ahead, SEEK_CUR);
    return;
  }
}

void TTextFileStream::WriteLn(const std::string& Line)
{
  std::string block;
  block.reserve(Line.size() + 2);
  block += Line;
  block += CR;
  block += LF;
  Write(block);
}
