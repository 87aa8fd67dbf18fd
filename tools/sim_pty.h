#pragma once
// Pseudo-terminals as the simulator's serial lines, and the comN links of the port folder
// through which a test says "COM3 is this pseudo-terminal".

#include <string>

// Opens a new pair: the master (non-blocking, kept by the simulator) and the slave's path.
// The slave is left closed so that the master sees the program close its side (POLLHUP).
bool OpenSimPty(int& MasterFd, std::string& SlavePath, std::string& Error);

// The line settings the program set on the slave, read through the master (Linux shares
// them). A pseudo-terminal keeps rate and stop bits; data bits and parity it always forces
// to 8 and none, so those cannot be seen.
bool ReadSimPtyLine(int MasterFd, int& Baud, int& StopBits);

// The port folder: $PENDRIX_PORT_DIR, else ~/.config/pendrix/ports.
std::string SimPortDir(const std::string& Given);
// Makes (or replaces) the link comN in Folder pointing to Target; its path or empty.
std::string LinkSimPort(const std::string& Folder, int Com, const std::string& Target, std::string& Error);
// Removes the link again when it still points to Target.
void UnlinkSimPort(const std::string& LinkPath, const std::string& Target);
