#pragma once
// The platform's own message text for a system error number (errno), as the C library
// words it. The transports store such numbers + 10000 in their status records.

#include <string>

// The C library's text for AErrno; never empty (unknown numbers get the library's
// "Unknown error N").
std::string SystemErrorText(int AErrno);
