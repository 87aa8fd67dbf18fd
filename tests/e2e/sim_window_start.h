#pragma once
// Starts the simulated unit for a window test: over the direct line, its pseudo-terminal linked
// as COM3 of the shared port folder, or over TCP/IP on loopback; gives the window's command
// line that preselects it (empty, with the reason in AError, when the unit did not start).

#include "tests/support/shared_port_folder.h"
#include "tools/unit_simulator.h"

#include <QStringList>
#include <string>

inline QStringList StartSimForWindow(TUnitSimulator& ASim, bool ASerial, std::string& AError)
{
  if (!ASim.Start(AError))
    return {};
  if (!ASerial)
    return {"I", "Simulator", QString::fromStdString("127.0.0.1:" + std::to_string(ASim.TcpPort())),
            "1234567890123456"};
  if (!SharedPortFolder().Link(3, ASim.SerialPath()))
  {
    AError = "COM3 cannot be linked to " + ASim.SerialPath();
    return {};
  }
  return {"S", "3"};
}
