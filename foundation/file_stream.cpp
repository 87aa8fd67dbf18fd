#include "foundation/file_stream.h"

TFileStream::TFileStream(const std::string& FileName, TFileMode) : FFileName(FileName) {}
TFileStream::~TFileStream() {}
int64_t TFileStream::Read(void*, int64_t) { return 0; }
void TFileStream::Write(const void*, int64_t) {}
int64_t TFileStream::Seek(int64_t, int) { return -1; }
int64_t TFileStream::Position() const { return -1; }
int64_t TFileStream::Size() const { return -1; }
bool TFileStream::TryOpen(const std::string&, TFileMode, std::string&) { return false; }
void TFileStream::Close() {}
