/*
 * Starts the simulator first and relaxes its knobs, then opens the program's own line object to
 * it. The simulator and line are handed back through ASim and AObj even when a later step fails.
 */
#include "tests/support/sim_route.h"

#include "foundation/control_chars.h"
#include "link/com_log_file.h"
#include "link/serial_comm_obj.h"
#include "link/socket_comm_obj.h"

bool StartSimRoute(const TSimLineRoute& ARoute, TSimFollowedClock& AClock, TComLogFile& ALog,
                   std::unique_ptr<TUnitSimulator>& ASim, std::unique_ptr<TDSfGCommObj>& AObj, std::string& AError)
{
  TSimOptions O;
  O.Tcp = ARoute.Tcp;
  O.Serial = !ARoute.Tcp;
  // The direct line is always com3, which the simulator links in the given port folder.
  O.SerialCom = O.Serial ? 3 : 0;
  O.PortDir = ARoute.PortDir;
  O.ProfilePath = ARoute.ProfilePath;
  ASim = std::make_unique<TUnitSimulator>(O);
  ASim->FollowClock(&AClock);
  if (!ASim->Start(AError))
    return false;
  TSimKnobs K = ASim->Knobs();
  K.RequireLogin = false;
  // The error list holds one entry, with its two fields joined by the unit separator.
  K.Service.ErrorList = std::string("Ab") + US + "0001";
  ASim->SetKnobs(K);
  if (ARoute.Tcp)
  {
    auto* S = new TDSfGClientSocketCommObj(".", &ALog);
    // AObj takes ownership before connecting, so a failed connect still leaves the object with the
    // caller.
    AObj.reset(S);
    int32_t Group = 0, Code = 0;
    if (!S->Connect("127.0.0.1", ASim->TcpPort(), 5000, Group, Code))
    {
      AError = "no connection to the unit: (" + std::to_string(Group) + ", " + std::to_string(Code) + ")";
      return false;
    }
    return true;
  }
  auto* S = new TDSfGSerialCommObj(".", &ALog);
  AObj.reset(S);
  const int Result = S->OpenPort(3, ARoute.Baud, db_8, none, sb_1);
  if (Result != 0)
  {
    AError = "com3 did not open: " + std::to_string(Result);
    return false;
  }
  return true;
}
