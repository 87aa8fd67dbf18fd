#pragma once
// One port folder for the whole test process ($PENDRIX_PORT_DIR): the serial layer scans the
// folder on first use, so every test of a process must link its ports into the same one.

#include <string>

const std::string& TestPortDir();
