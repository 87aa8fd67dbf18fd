#pragma once
// A file stream that reads and writes lines of single-byte text. A line read may end with
// CR, LF, CR LF or LF CR; a line written ends with CR LF. Readers loop
//   while (Stream.Position() < Stream.Size()) { Stream.ReadLn(Line); ... }
// because ReadLn itself gives no end-of-data signal.

#include "foundation/file_stream.h"

#include <string>

class TTextFileStream : public TFileStream
{
public:
  using TFileStream::TFileStream;

  // Line becomes the bytes up to the next line end (NUL included); the position moves just
  // past the line end. At the end of the data: empty Line, position unchanged.
  void ReadLn(std::string& Line);
  // Line + CR LF as one block at the position.
  void WriteLn(const std::string& Line);

protected:
  TTextFileStream() = default;
};
