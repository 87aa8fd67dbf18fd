#pragma once
// One port folder of comN links for the whole test process: the serial layer scans the folder
// named by PENDRIX_PORT_DIR on first use, so every test of a program must share it.

#include <string>

const std::string& TestPortDir();
