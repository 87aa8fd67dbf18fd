#include "tests/support/sim_long_answer.h"

namespace
{
struct TEndless
{
  char Byte;
  int BurstBytes;
  int PieceBytes;
  int GapMs;
  int ForMs;
};

void ArmEndless(TUnitSimulator& ASim, int AAt, const TEndless& AEndless)
{
  TSimKnobs K = ASim.Knobs();
  K.Fault = TSimFault::Endless;
  K.FaultAt = AAt;
  K.EndlessByte = AEndless.Byte;
  K.EndlessBurstBytes = AEndless.BurstBytes;
  K.EndlessPieceBytes = AEndless.PieceBytes;
  K.EndlessGapMs = AEndless.GapMs;
  K.EndlessForMs = AEndless.ForMs;
  ASim.SetKnobs(K);
}
} // namespace

void SimArmLongAnswer(TUnitSimulator& ASim, size_t ABurstBytes, int ATrickleMs)
{
  ArmEndless(ASim, 1, {'0', static_cast<int>(ABurstBytes), 500, 10, ATrickleMs});
}

void SimArmCutAnswer(TUnitSimulator& ASim, int AAt, const std::string& AEcho, char AValue)
{
  constexpr int AnHourMs = 3600 * 1000;
  ArmEndless(ASim, AAt, {AValue, static_cast<int>(AEcho.size()) + 2, 1, AnHourMs, 0});
}

void SimArmAnswerThenFlood(TUnitSimulator& ASim, int AAt, size_t AFloodBytes)
{
  // The flood is the answer's burst: its first ETX ends the answer, and one millisecond after
  // the burst is out the answer's own end follows, a last ETX.
  ArmEndless(ASim, AAt, {'\x03', static_cast<int>(AFloodBytes), 1, 1, 1});
}
