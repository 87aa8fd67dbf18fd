#include "foundation/text_file_stream.h"

void TTextFileStream::ReadLn(std::string& Line) { Line.clear(); }
void TTextFileStream::WriteLn(const std::string&) {}
