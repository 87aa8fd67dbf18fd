#pragma once
// The data files the build puts beside every test program (DDfuPara.dat, the simulated
// unit's profiles, ...), copied into a test's own folder where the code under test wants them.

#include <string>

// Copies the data file AName from the test program's folder into AFolder (ends with '/').
void CopyDataFile(const std::string& AName, const std::string& AFolder);
