/*
 * Both read the simulator's telegram records, and SimCommands builds on SimInners.
 */
#include "tests/support/sim_commands.h"

std::vector<std::string> SimInners(const TUnitSimulator& ASim)
{
  std::vector<std::string> Result;
  for (const TSimTelegram& Telegram : ASim.Telegrams())
    Result.push_back(Telegram.Inner);
  return Result;
}

std::vector<std::string> SimCommands(const TUnitSimulator& ASim)
{
  std::vector<std::string> Result;
  for (const std::string& Inner : SimInners(ASim))
    Result.push_back(Inner.rfind("YW", 0) == 0 ? Inner.substr(2) : Inner);
  return Result;
}
