#include "tests/support/sim_long_answer.h"

void SimArmLongAnswer(TUnitSimulator& ASim, size_t ABurstBytes, int ATrickleMs)
{
  TSimKnobs K = ASim.Knobs();
  K.Fault = TSimFault::Endless;
  K.FaultAt = 1;
  K.EndlessByte = '0';
  K.EndlessBurstBytes = static_cast<int>(ABurstBytes);
  K.EndlessPieceBytes = 500;
  K.EndlessGapMs = 10;
  K.EndlessForMs = ATrickleMs;
  ASim.SetKnobs(K);
}
