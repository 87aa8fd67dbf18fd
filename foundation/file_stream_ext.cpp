#include "foundation/file_stream_ext.h"

TFileStreamExt::TFileStreamExt(const std::string&, TFileMode, bool& Success) { Success = false; }
TTextFileStreamExt::TTextFileStreamExt(const std::string&, TFileMode, bool& Success) { Success = false; }
